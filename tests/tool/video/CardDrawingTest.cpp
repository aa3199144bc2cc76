// The pieces the cards are drawn with: the logo motions, the transitions, the QR code and the pen's path.
#include "VideoFixtures.h"

#include "protocol/ConfigSchema.h"
#include "video/ImageFile.h"
#include "video/cards/LogoMotion.h"
#include "video/cards/MarkLockup.h"
#include "video/cards/PathWalk.h"
#include "video/cards/QrCode.h"
#include "video/cards/Transition.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace elvane::video;
using namespace elvane::video::cards;
namespace fs = std::filesystem;
using elvane::protocol::LogoMotion;
// The test walks this table instead of a list of its own, so a style added to the protocol is
// tested without a change here.
constexpr const auto& motions = elvane::protocol::values::logoMotion;

namespace
{
constexpr int W = 640, H = 360;

std::string pixels (cairo_surface_t* s)
{
    // Cairo may hold drawing back; the flush brings it into the memory read below. The string
    // takes whole strides, row padding included, so two pictures compare equal only if every byte
    // does.
    cairo_surface_flush (s);
    const int stride = cairo_image_surface_get_stride (s), h = cairo_image_surface_get_height (s);
    return std::string ((const char*) cairo_image_surface_get_data (s), (size_t) stride * h);
}

/** The lockup drawn by a style at u, on a light ground. */
std::string motionAt (TextRenderer& text, LogoMotion style, double u, bool inlineName = false)
{
    const MarkLockup l (text, { 0.1, 0.1, 0.1 }, inlineName, 120, W / 2.0, H / 2.0);
    auto s = makeImageSurface (W, H);
    cairo_t* cr = cairo_create (s.get());
    // This must stay the ground of the blank picture in the test below, since the two are compared
    // byte for byte.
    cairo_set_source_rgb (cr, 0.95, 0.95, 0.93);
    cairo_paint (cr);
    logomotion::draw (cr, l, style, u);
    cairo_destroy (cr);
    return pixels (s.get());
}

/** The number of dark pixels of a picture drawn on the light ground. */
int inked (const std::string& px)
{
    int n = 0;
    // Each pixel is four bytes, and the second is green on a little-endian machine. The ground's
    // 0.95 comes to about 242 and the lockup's 0.1 to about 26, so 128 parts ink from ground.
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        n += (unsigned char) px[i + 1] < 128 ? 1 : 0;
    return n;
}
} // namespace

TEST (LogoMotion, EveryStyleIsItsOwnAnimationAndEndsOnTheSettledLockup)
{
    TextRenderer text;
    // The reference for the whole test: the style without motion shows the finished lockup at 0,
    // and the other styles must end on exactly these bytes.
    const std::string settled = motionAt (text, LogoMotion::none, 0);
    const std::string blank = [&]
    {
        auto s = makeImageSurface (W, H);
        cairo_t* cr = cairo_create (s.get());
        cairo_set_source_rgb (cr, 0.95, 0.95, 0.93);
        cairo_paint (cr);
        cairo_destroy (cr);
        return pixels (s.get());
    }();
    // Proves that the reference holds real ink; matching an empty picture at the end of a motion
    // would show nothing.
    ASSERT_GT (inked (settled), 2000);
    std::map<LogoMotion, std::string> middles;
    for (size_t i = 0; i < motions.size(); ++i)
    {
        const LogoMotion style = motions.at (i);
        if (style == LogoMotion::none)
            continue; // the still lockup, drawn above
        SCOPED_TRACE (motions.name (style));
        EXPECT_TRUE (motionAt (text, style, 1.0) == settled) << "every motion ends on the same picture";
        // Past its end, here at 1.7, a motion must hold the settled picture and not run on or
        // start over.
        EXPECT_TRUE (motionAt (text, style, 1.7) == settled);
        EXPECT_TRUE (motionAt (text, style, 0.0) == blank) << "nothing shows before the motion starts";
        // On the way the picture is neither empty nor finished, and it moves.
        const auto early = motionAt (text, style, 0.25), late = motionAt (text, style, 0.6);
        EXPECT_TRUE (early != settled);
        EXPECT_TRUE (early != late);
        EXPECT_GT (inked (late), 0);
        // Two moments are joined, so styles that happen to share one frame still count as
        // different if the other differs.
        middles[style] = early + late;
    }
    // No two styles draw the same frames.
    std::set<std::string> distinct;
    // A set drops duplicates, so it comes out smaller than the map as soon as two styles have the
    // same pair of frames.
    for (const auto& [style, frames] : middles)
        distinct.insert (frames);
    EXPECT_EQ (distinct.size(), middles.size());

    // The one missing entry is the still style skipped above. The map merges equal keys, so a
    // style listed twice in the table fails here too.
    EXPECT_EQ (middles.size(), motions.size() - 1);

    // The two lockups are different pictures; the still mark is settled at once.
    EXPECT_TRUE (motionAt (text, LogoMotion::none, 0, true) != settled);
    EXPECT_TRUE (motionAt (text, LogoMotion::none, 0.3) == settled);
}

TEST (CardTransition, EachKindStartsOnTheOldScreenAndEndsOnTheNew)
{
    // A card's content leaves the edges to the background.
    const auto fill = [] (double r, double g, double b)
    {
        // The colours are captured by value because paint runs after fill has returned. The alpha
        // comes from the transition, so the screen has to pass it on to its drawing.
        return TransitionScreen { [=] (cairo_t* cr, double alpha)
                                  {
                                      cairo_set_source_rgba (cr, r, g, b, alpha);
                                      cairo_rectangle (cr, 40, 40, W - 80, H - 80);
                                      cairo_fill (cr);
                                  } };
    };
    // A whole screen: a colour with light bars across and down it (something for the glitch to break up).
    const auto full = [] (double r, double g, double b, bool opaqueOnly = false)
    {
        return TransitionScreen { [=] (cairo_t* cr, double alpha)
                                  {
                                      cairo_set_source_rgba (cr, r, g, b, alpha);
                                      cairo_paint (cr);
                                      cairo_set_source_rgba (cr, 1, 1, 1, alpha);
                                      cairo_rectangle (cr, 100, 150, 200, 40);
                                      cairo_rectangle (cr, 420, 0, 30, H);
                                      cairo_fill (cr);
                                  },
                                  opaqueOnly };
    };
    // Green, so the ground can't be taken for the red card or the blue one.
    const auto ground = [&] (cairo_t* cr) { full (0, 1, 0).paint (cr, 1); };
    // shared: two cards on one background; else whole screens, the second one opaque only (the demo) or not.
    const auto draw = [&] (TransitionKind k, double u, int setup)
    {
        auto s = makeImageSurface (W, H);
        cairo_t* cr = cairo_create (s.get());
        // Setup 0 hands over a ground for the part the cards leave bare. The whole screens cover
        // the picture, so they go with an empty ground.
        if (setup == 0)
            drawTransition (cr, k, u, W, H, 7, fill (1, 0, 0), fill (0, 0, 1), ground);
        else
            drawTransition (cr, k, u, W, H, 7, full (1, 0, 0), full (0, 0, 1, setup == 2), {});
        cairo_destroy (cr);
        return pixels (s.get());
    };
    // The picture to expect at either end, painted without any transition: red for the first
    // screen, blue for the second. The opaque-only flag is left out because it does not change
    // what the screen paints at alpha 1.
    const auto plain = [&] (int setup, bool second)
    {
        auto s = makeImageSurface (W, H);
        cairo_t* cr = cairo_create (s.get());
        if (setup == 0)
        {
            ground (cr);
            fill (second ? 0 : 1, 0, second ? 1 : 0).paint (cr, 1);
        }
        else
            full (second ? 0 : 1, 0, second ? 1 : 0).paint (cr, 1);
        cairo_destroy (cr);
        return pixels (s.get());
    };
    // Three kinds in three setups make nine rounds. Both ends must match the plain screens
    // exactly, so a trace of the other screen left at 0 or 1 fails.
    for (const auto k : { TransitionKind::fade, TransitionKind::slide, TransitionKind::glitch })
        for (const int setup : { 0, 1, 2 })
        {
            SCOPED_TRACE (std::to_string ((int) k) + " setup " + std::to_string (setup));
            EXPECT_TRUE (draw (k, 0, setup) == plain (setup, false));
            EXPECT_TRUE (draw (k, 1, setup) == plain (setup, true));
            const auto mid = draw (k, 0.5, setup);
            EXPECT_TRUE (mid != plain (setup, false));
            EXPECT_TRUE (mid != plain (setup, true));
            EXPECT_TRUE (mid == draw (k, 0.5, setup)) << "the same frame is always the same picture";
        }
    EXPECT_EQ (transitionKindOf (elvane::protocol::Transition::slide), TransitionKind::slide);
    EXPECT_EQ (transitionKindOf (elvane::protocol::Transition::glitch), TransitionKind::glitch);
    EXPECT_EQ (transitionKindOf (elvane::protocol::Transition::automatic), TransitionKind::fade);
}

TEST (CardTransition, GlitchIsRepeatableAndNothingAtNoStrength)
{
    std::vector<unsigned char> a ((size_t) W * H * 4), b;
    // Repeatable noise without a random generator: bits 24 to 31 of the product give the byte, so
    // the first four are 0, 158, 60 and 218. Neighbours differ widely, which makes a moved or
    // changed stretch show up in the comparison.
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = (unsigned char) ((i * 2654435761u) >> 24);
    b = a;
    // With strength 0 the pass must leave the buffer as it was, byte for byte.
    glitchPixels (b.data(), W, H, W * 4, 0, 3);
    EXPECT_TRUE (a == b);
    auto c = a, d = a;
    glitchPixels (c.data(), W, H, W * 4, 1, 3);
    glitchPixels (d.data(), W, H, W * 4, 1, 3);
    EXPECT_TRUE (c == d);
    EXPECT_TRUE (c != a);
    glitchPixels (d.data(), W, H, W * 4, 1, 4);
    EXPECT_TRUE (c != d) << "another frame, another break-up";
}

TEST (CardQr, TheCodeIsDrawnOnWholePixelsWithItsQuietZoneAndReadsBack)
{
    std::string why;
    const std::string url = "https://vantaro.booth.pm/items/1234567?lang=ja";
    const QrCode code = QrCode::encode (url, why);
    ASSERT_TRUE (code) << why;
    // No text and a text of 2000 characters are both refused, and the result then tests as false.
    EXPECT_FALSE (QrCode::encode ("", why));
    EXPECT_FALSE (QrCode::encode (std::string (2000, 'a'), why));

    const int m = qrModulePx (code, 380);
    EXPECT_GE (m, 4);
    auto s = makeImageSurface (800, 600);
    cairo_t* cr = cairo_create (s.get());
    cairo_set_source_rgb (cr, 0.2, 0.3, 0.5); // a coloured ground around the code's own light square
    cairo_paint (cr);
    // The position is off the pixel grid on purpose: 100.4 and 50.6 must snap to 100 and 51, where
    // the check below starts reading. Unsnapped edges would blend into greys.
    const int side = drawQr (cr, code, 100.4, 50.6, m, 0.07, 0.07, 0.08);
    cairo_destroy (cr);
    // The returned side counts the quiet zone on both sides as well as the code's own modules.
    EXPECT_EQ (side, (code.size + 2 * qrQuietModules) * m);
    cairo_surface_flush (s.get());
    const unsigned char* data = cairo_image_surface_get_data (s.get());
    const int stride = cairo_image_surface_get_stride (s.get());
    const auto at = [&] (int x, int y) { return data[(size_t) y * stride + (size_t) x * 4 + 1]; };
    // Every pixel is dark or light (nothing blurred), the quiet zone is light, and the modules are the code's.
    const int x0 = 100, y0 = 51;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const int v = at (x0 + x, y0 + y);
            // The code's dark 0.07 comes to about 18 in the green byte and its light is 255. The
            // coloured ground gives about 77 and fits neither, so a square drawn a pixel off fails
            // at its edge.
            ASSERT_TRUE (v < 30 || v == 255) << x << "," << y << " = " << v;
            // Whole-number division finds the module a pixel lies in, counted from the code's
            // corner. In the quiet zone the result is below 0 or at least the size, and code.at
            // has to answer light there.
            const int mx = x / m - qrQuietModules, my = y / m - qrQuietModules;
            ASSERT_EQ (v < 30, code.at (mx, my)) << x << "," << y;
        }
    const videotest::TempDir dir;
    const fs::path png = dir.path / "qr.png";
    ASSERT_TRUE (imagefile::savePng (s.get(), png.string(), why)) << why;
    // The round trip through a PNG and a reader shows that the drawn picture decodes to the
    // address, which comparing modules with the same code object can't.
    EXPECT_EQ (videotest::readQr (png), url);
}

TEST (CardPathWalk, ThePenWalksTheOutlineByLength)
{
    PathWalk w;
    // The closed square counts its closing side: 4 x 10 = 40. With the open line of 5 that gives
    // the 45 expected below.
    w.addPolyline ({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, true);
    w.addPolyline ({ { 20, 0 }, { 20, 5 } }, false);
    EXPECT_DOUBLE_EQ (w.length(), 45);
    EXPECT_EQ (w.pieces(), 2u);
    EXPECT_DOUBLE_EQ (w.pieceLength (0), 40);
    // A distance of 15 from the first corner is 10 along the first side and 5 down the second,
    // hence (10, 5).
    const auto p = w.pointAt (0, 15);
    EXPECT_DOUBLE_EQ (p.x, 10);
    EXPECT_DOUBLE_EQ (p.y, 5);
    const auto q = w.pointAt (1, 100); // past the end: the end
    EXPECT_DOUBLE_EQ (q.y, 5);

    // The surface can be smaller than the path because nothing is painted: only the path and its
    // current point are read.
    auto s = makeImageSurface (4, 4);
    cairo_t* cr = cairo_create (s.get());
    // 42 less the square's 40 leaves 2 on the line from (20, 0), so the pen stops at (20, 2).
    w.addPrefix (cr, 42); // the whole square and 2 of the line
    double x = 0, y = 0;
    cairo_get_current_point (cr, &x, &y);
    EXPECT_DOUBLE_EQ (x, 20);
    EXPECT_DOUBLE_EQ (y, 2);
    // Clears the prefix, so that only the rectangle is measured: 2 x (30 + 20) = 100.
    cairo_new_path (cr);
    cairo_rectangle (cr, 0, 0, 30, 20);
    const auto flat = PathWalk::fromCurrentPath (cr);
    EXPECT_NEAR (flat.length(), 100, 1e-9);
    cairo_destroy (cr);
}
