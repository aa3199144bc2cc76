/*
 * Checks layout geometry as plain numbers, without drawing anything. layoutFor turns a format and
 * a logo aspect into rectangles, which are tested for staying inside the frame, keeping apart and
 * sitting in their corners. The other tests follow an output kind to its format and pixel size,
 * and check how fitInto places a shape in a box. The tests share only a constant table, so they
 * can run in any order.
 */
#include "../support/ProtocolPrint.h"
#include "video/BrandMark.h"
#include "video/Layout.h"

#include <gtest/gtest.h>
#include <vector>

using namespace elvane::video;

namespace
{
// The canvas size and corner placement expected of one format; only the vertical one has its
// corner logo at the top.
struct FormatCase
{
    Format format;
    int width, height;
    bool cornerTop;
};

const FormatCase formats[] = {
    { Format::landscape, 1920, 1080, false },
    { Format::square, 1080, 1080, false },
    { Format::vertical, 1080, 1920, true },
    { Format::thumbnail, 1280, 720, false },
};
} // namespace

TEST (VideoLayout, EveryFormatKeepsItsPartsOnCanvasAndApart)
{
    for (const auto& c : formats)
        for (double aspect : { brandmark::aspect, 0.5, 1.0, 2.5 })
        {
            SCOPED_TRACE (testing::Message() << "format " << (int) c.format << " logo aspect " << aspect);
            const Layout l = layoutFor (c.format, aspect);
            EXPECT_EQ (l.width, c.width);
            EXPECT_EQ (l.height, c.height);
            const Rect canvas { 0, 0, (double) l.width, (double) l.height };
            // Inside the margins, not just the canvas: nothing touches the frame's edge.
            const Rect safe { l.margin * 0.5, l.margin * 0.5, l.width - l.margin, l.height - l.margin };
            std::vector<std::pair<const char*, Rect>> parts = { { "window", l.window },
                                                                { "album", l.album },
                                                                { "track", l.track },
                                                                { "date", l.date },
                                                                { "corner", l.corner } };
            // A width of zero means the format has no band. It is left out because the size checks
            // below would fail for it.
            if (l.band.w > 0)
                parts.push_back ({ "band", l.band });
            for (const auto& [name, r] : parts)
            {
                EXPECT_TRUE (canvas.contains (r)) << name;
                EXPECT_TRUE (safe.contains (r)) << name;
                EXPECT_GT (r.w, 0) << name;
                EXPECT_GT (r.h, 0) << name;
            }
            // The window never covers a text or the band.
            for (const auto& [name, r] : parts)
                if (std::string (name) != "window")
                {
                    EXPECT_FALSE (l.window.intersects (r)) << "window overlaps " << name;
                }
            EXPECT_FALSE (l.album.intersects (l.track)) << "album overlaps track";
            if (l.band.w > 0)
            {
                EXPECT_FALSE (l.band.intersects (l.track));
                EXPECT_FALSE (l.band.intersects (l.date));
                EXPECT_FALSE (l.band.intersects (l.corner));
            }
            // The window keeps the logo's shape (within the clamped range).
            const double a = std::clamp (aspect, 0.25, 4.0);
            EXPECT_NEAR (l.window.w / l.window.h, a, 1e-9);
            EXPECT_EQ (l.cornerTop, c.cornerTop);
        }
}

TEST (VideoLayout, CornerLogoSitsInItsCorner)
{
    const Layout land = layoutFor (Format::landscape, brandmark::aspect);
    EXPECT_GT (land.corner.x, land.width / 2.0);
    // y grows downwards, so a large y is low in the picture: here the logo starts below 864 of
    // 1080.
    EXPECT_GT (land.corner.y, land.height * 0.8); // bottom right
    const Layout vert = layoutFor (Format::vertical, brandmark::aspect);
    EXPECT_GT (vert.corner.x, vert.width / 2.0);
    EXPECT_LT (vert.corner.bottom(), vert.height * 0.1); // top right in Shorts
    EXPECT_LT (vert.corner.bottom(), vert.album.y);      // above the album name
    // Nothing of ours under the player's controls in the lowest part of a vertical video.
    EXPECT_LT (vert.date.bottom(), vert.height * 0.85);
    EXPECT_LT (vert.band.bottom(), vert.height * 0.85);
    const Layout square = layoutFor (Format::square, brandmark::aspect);
    EXPECT_GT (square.corner.y, square.height * 0.8);
    // The album name starts at the top left, the date line at the bottom left.
    for (auto f : { Format::landscape, Format::square, Format::vertical })
    {
        const Layout l = layoutFor (f, brandmark::aspect);
        EXPECT_LT (l.album.x, l.width * 0.1);
        EXPECT_LT (l.album.y, l.height * 0.15);
        EXPECT_LT (l.date.x, l.width * 0.1);
        // Greater or equal lets the date line touch the band's lower edge without overlapping it.
        EXPECT_GE (l.date.y, l.band.bottom()); // the lowest line of the picture
        // The vertical format is left out because its date line must end above 85% of the height,
        // as checked earlier, while the others must start below it.
        if (f != Format::vertical)
        {
            EXPECT_GT (l.date.y, l.height * 0.85);
        }
    }
}

TEST (VideoLayout, KindsPickTheirFormatAndSize)
{
    struct Case
    {
        const char* kind;
        bool square;
        int scale;
        int w, h;
    };
    // The square flag changes the result only for "elvane" and "single"; the rows for shorts,
    // "single_v" and the thumbnails expect their own shape either way. Scale multiplies both
    // sides, so 1080x1920 at 2 is 2160x3840.
    const Case cases[] = {
        { "elvane", false, 1, 1920, 1080 },      { "elvane", true, 1, 1080, 1080 },
        { "elvane", false, 2, 3840, 2160 },      { "single", true, 2, 2160, 2160 },
        { "shorts", false, 1, 1080, 1920 },      { "shorts", true, 2, 2160, 3840 },
        { "single_v", true, 1, 1080, 1920 },     { "thumb", true, 1, 1280, 720 },
        { "thumb_single", false, 1, 1280, 720 },
    };
    for (const auto& c : cases)
    {
        // Both start at zero, so a size that outputSize leaves unset fails the comparison.
        int w = 0, h = 0;
        outputSize (
            formatForKind (elvane::protocol::named<elvane::protocol::OutputKind> (c.kind), c.square), c.scale, w, h);
        EXPECT_EQ (w, c.w) << c.kind << " square " << c.square << " scale " << c.scale;
        EXPECT_EQ (h, c.h) << c.kind << " square " << c.square << " scale " << c.scale;
    }
}

TEST (VideoLayout, FitIntoKeepsAspectAndAlignment)
{
    const Rect box { 100, 50, 400, 200 };
    // The box has aspect 2, so aspect 4 fills its width of 400 and needs only 400 / 4 = 100 in
    // height. Half of the spare 100 goes above: y = 50 + 50.
    const Rect wide = fitInto (box, 4.0, 0.5, 0.5); // limited by width
    EXPECT_DOUBLE_EQ (wide.w, 400);
    EXPECT_DOUBLE_EQ (wide.h, 100);
    EXPECT_DOUBLE_EQ (wide.y, 100);
    // Aspect 0.5 fills the height of 200 and needs a width of 100. Alignment 1.0 puts the spare
    // 300 on the left, so x is 400 and the right edge 500.
    const Rect tall = fitInto (box, 0.5, 1.0, 0.0); // limited by height, right-aligned
    EXPECT_DOUBLE_EQ (tall.h, 200);
    EXPECT_DOUBLE_EQ (tall.w, 100);
    EXPECT_DOUBLE_EQ (tall.right(), box.right());
    EXPECT_DOUBLE_EQ (fitInto (box, 0, 0.5, 0.5).w, 0); // a broken logo gives no window instead of a crash
}
