#include "ImageFixtures.h"
#include "VideoFixtures.h"

#include "video/CoverFit.h"
#include "video/ImageFile.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using elvane::Json;
using namespace videotest;
namespace imagefile = elvane::video::imagefile;

namespace
{
const Rgb orange { 230, 120, 40 };

/** One cover file as users bring them, and what decoding it must give. */
struct Cover
{
    std::string name;
    std::function<void (const fs::path&)> make;
    int w = 0, h = 0;             // 0: not a usable image
    Rgb colour = orange;          // everywhere, or in the right half of a half-transparent one
    bool halfTransparent = false; // the left half is fully transparent
    int tolerance = 6;            // per channel, for the lossy codings
};

std::vector<Cover> covers()
{
    const auto jpeg = [] (int w, int h, JpegKind k)
    { return [=] (const fs::path& f) { writeJpeg (f, w, h, k, orange); }; };
    const auto png = [] (int w, int h, PngKind k)
    { return [=] (const fs::path& f) { writePng (f, w, h, k, orange); }; };
    const int grey = (int) std::lround (0.299 * orange.r + 0.587 * orange.g + 0.114 * orange.b);
    return {
        { "yuv420_600x600.jpg", jpeg (600, 600, JpegKind::yuv420), 600, 600 },
        { "yuv420_601x599.jpg", jpeg (601, 599, JpegKind::yuv420), 601, 599 },
        { "yuv422_1000x1000.jpg", jpeg (1000, 1000, JpegKind::yuv422), 1000, 1000 },
        { "yuv422_601x599.jpg", jpeg (601, 599, JpegKind::yuv422), 601, 599 },
        { "yuv444_601x599.jpg", jpeg (601, 599, JpegKind::yuv444), 601, 599 },
        { "grey_333x201.jpg", jpeg (333, 201, JpegKind::grey), 333, 201, { grey, grey, grey } },
        { "cmyk_301x203.jpg", jpeg (301, 203, JpegKind::cmyk), 301, 203 },
        { "progressive_601x599.jpg", jpeg (601, 599, JpegKind::progressive), 601, 599 },
        { "alpha16_301x203.png", png (301, 203, PngKind::rgba16), 301, 203, orange, true, 1 },
        { "palette_301x203.png", png (301, 203, PngKind::palette), 301, 203, orange, true, 0 },
        { "lossy_301x203.webp", [] (const fs::path& f) { writeWebp (f, 301, 203, orange); }, 301, 203 },
        { "one_pixel.jpg", jpeg (1, 1, JpegKind::yuv420), 1, 1 },
        { "camera_4001x3000.jpg", jpeg (4001, 3000, JpegKind::yuv420), 4001, 3000 },
        { "truncated.jpg",
          [] (const fs::path& f)
          {
              writeJpeg (f, 601, 599, JpegKind::yuv420, orange);
              fs::resize_file (f, fs::file_size (f) / 2);
          } },
        { "text.jpg", [] (const fs::path& f) { std::ofstream (f) << "a note, not a picture\n"; } },
    };
}

/** A pixel of an ARGB32 surface as r, g, b, a. */
std::array<int, 4> pixel (cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush (s);
    const unsigned char* p =
        cairo_image_surface_get_data (s) + (size_t) y * cairo_image_surface_get_stride (s) + (size_t) x * 4;
    return { p[2], p[1], p[0], p[3] };
}

void expectColour (const std::array<int, 4>& px, const Rgb& c, int tolerance, const std::string& where)
{
    EXPECT_NEAR (px[0], c.r, tolerance) << where;
    EXPECT_NEAR (px[1], c.g, tolerance) << where;
    EXPECT_NEAR (px[2], c.b, tolerance) << where;
    EXPECT_EQ (px[3], 255) << where;
}

/** The environment for a run of the tool with glibc's heap checker, which aborts on a corrupted heap. An
    AddressSanitizer build watches the heap itself and must not get a second allocator. */
std::string heapCheckedEnv()
{
#if defined(__SANITIZE_ADDRESS__)
    return "ELVANE_HW=off";
#else
    return fs::exists ("/usr/lib/x86_64-linux-gnu/libc_malloc_debug.so.0")
               ? "ELVANE_HW=off LD_PRELOAD=libc_malloc_debug.so.0 MALLOC_CHECK_=3"
               : "ELVANE_HW=off";
#endif
}

/** The pixels of a PNG, by cairo. */
std::string pngPixels (const fs::path& file)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png (file.c_str());
    std::string out;
    if (cairo_surface_status (s) == CAIRO_STATUS_SUCCESS)
        out.assign ((const char*) cairo_image_surface_get_data (s),
                    (size_t) cairo_image_surface_get_stride (s) * cairo_image_surface_get_height (s));
    cairo_surface_destroy (s);
    return out;
}
} // namespace

TEST (CoverImage, DecodesEveryCommonKindOfFileAndRefusesBrokenOnes)
{
    TempDir dir;
    for (const auto& c : covers())
    {
        SCOPED_TRACE (c.name);
        const fs::path file = dir.path / c.name;
        c.make (file);
        std::string err;
        const auto s = imagefile::load (file.string(), err);
        if (c.w == 0)
        {
            EXPECT_FALSE (s);
            EXPECT_FALSE (err.empty());
            continue;
        }
        ASSERT_TRUE (s) << err;
        EXPECT_EQ (elvane::video::surfaceWidth (s), c.w);
        EXPECT_EQ (elvane::video::surfaceHeight (s), c.h);
        // The last row and column are where odd sizes and subsampled chroma go wrong.
        expectColour (pixel (s.get(), c.w - 1, c.h - 1), c.colour, c.tolerance, "bottom right");
        expectColour (pixel (s.get(), c.w - 1, 0), c.colour, c.tolerance, "top right");
        if (c.halfTransparent)
        {
            const std::array<int, 4> clear { 0, 0, 0, 0 }; // premultiplied
            EXPECT_EQ (pixel (s.get(), 0, c.h - 1), clear);
        }
        else
            expectColour (pixel (s.get(), 0, c.h / 2), c.colour, c.tolerance, "left");
    }
}

TEST (CoverImage, EveryCoverGivesAPictureAndBrokenOnesOneWarning)
{
    Project p (false, 2.0);
    const Json config = p.config();
    const auto still = [&] (const std::string& cover, const fs::path& png, int& code)
    {
        Json c = config;
        c["video"]["cover"] = cover;
        const fs::path side = p.dir.path / "side.json";
        std::ofstream (side) << elvane::dumpPretty (Json { { "config", c } });
        return p.run ("still --kind thumb_single --json " + quote (side.string()) + " --png " + quote (png.string()),
                      code,
                      heapCheckedEnv());
    };
    int code = -1;
    const fs::path blankPng = p.dir.path / "no_cover.png";
    auto out = still ("", blankPng, code);
    ASSERT_EQ (code, 0) << out;
    const std::string blank = pngPixels (blankPng);
    ASSERT_FALSE (blank.empty());

    for (const auto& c : covers())
    {
        SCOPED_TRACE (c.name);
        const fs::path file = p.dir.path / c.name, png = p.dir.path / (c.name + ".png");
        c.make (file);
        out = still (file.string(), png, code);
        EXPECT_EQ (code, 0) << out;
        EXPECT_EQ (lastJson (out).value ("event", ""), "done") << out;
        const auto warnings = events (out, "warning");
        const std::string picture = pngPixels (png);
        if (c.w == 0)
        {
            // The picture made without a cover, and one warning that names the file.
            ASSERT_EQ (warnings.size(), 1u) << out;
            EXPECT_NE (warnings[0].value ("msg", "").find (c.name), std::string::npos) << out;
            EXPECT_TRUE (picture == blank);
        }
        else
        {
            // A cover that decodes is used; the only thing said of it is that a small one is blown up.
            const bool small = c.w < 400;
            ASSERT_EQ (warnings.size(), small ? 1u : 0u) << out;
            if (small)
            {
                EXPECT_NE (warnings[0].value ("msg", "").find ("enlarged"), std::string::npos) << out;
            }
            EXPECT_EQ (picture.size(), blank.size());
            EXPECT_FALSE (picture == blank);
        }
    }

    // A whole video with a subsampled cover of odd size, to its thumbnail written after the last frame.
    const fs::path cover = p.dir.path / "yuv420_600x600.jpg";
    p.apply ([&] (Json& c) { c["video"]["cover"] = cover.string(); });
    out = p.run ("single --if-exists overwrite", code, heapCheckedEnv());
    ASSERT_EQ (code, 0) << out;
    const Json done = lastJson (out);
    EXPECT_EQ (done.value ("event", ""), "done") << out;
    EXPECT_TRUE (fs::is_regular_file (done.value ("file", "")));
    EXPECT_TRUE (fs::is_regular_file (done.value ("thumbnail", "")));
}

TEST (CoverImage, TheFitOfACoverToItsPlaceNamesWhatGoesWrong)
{
    using elvane::video::CoverFit;
    const struct
    {
        int w, h;
        double placeW, placeH;
        bool whole;
        const char* said; // a piece of the warning; "" when the cover fits
    } cases[] = {
        { 1500, 1500, 560, 560, false, "" },
        { 600, 600, 1120, 1120, false, "" },         // twice its size is still sharp enough
        { 500, 500, 1120, 1120, false, "enlarged" }, // 2.24 times
        { 1, 1, 560, 560, false, "enlarged" },       // a flat fill
        { 1920, 1080, 560, 560, false, "" },         // a 16:9 picture in a square keeps enough of itself
        { 10000, 300, 560, 560, false, "cut away" }, // a strip, not blurred, but most of it lost
        { 10000, 300, 1000, 560, true, "strip" },    // fitted whole, it fills a sliver
        { 300, 10000, 560, 560, true, "strip" },     // standing up just as well
        { 1500, 1500, 1080, 1500, true, "" },        // whole in a tall place: bars above and below
        { 20, 600, 1000, 1000, false, "cut away" },  // both faults: its shape is named, the worse
        { 0, 0, 560, 560, false, "" },               // no cover
        { 600, 600, 0, 0, false, "" },               // none shown
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.w) + "x" + std::to_string (c.h) + " in " + std::to_string (c.placeW) + "x"
                      + std::to_string (c.placeH));
        const CoverFit fit { c.w, c.h, { 0, 0, c.placeW, c.placeH }, c.whole };
        const std::string w = fit.warning();
        if (*c.said == 0)
            EXPECT_EQ (w, "");
        else
        {
            EXPECT_NE (w.find (c.said), std::string::npos) << w;
            EXPECT_NE (w.find (std::to_string (c.w) + "\u00d7" + std::to_string (c.h)), std::string::npos) << w;
        }
    }
}

TEST (CoverImage, ACoverTooSmallOrTooNarrowForItsPictureIsSaidOnceARun)
{
    Project p (false, 2.0);
    const struct
    {
        const char* cover;
        int w, h;
        const char* templ;
        const char* said; // "" when nothing is due
    } cases[] = {
        { "big.png", 1600, 1600, "glass", "" },
        { "dot.png", 1, 1, "glass", "enlarged" },
        { "band.png", 10000, 300, "glass", "cut away" },
        { "band.png", 10000, 300, "poster", "strip" }, // the poster shows its cover whole
        { "dot.png", 1, 1, "cinema", "enlarged" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.cover) + " " + c.templ);
        const fs::path cover = p.dir.path / c.cover;
        if (!fs::exists (cover))
            writeCover (cover, c.w, c.h);
        p.apply (
            [&] (Json& j)
            {
                j["video"]["cover"] = cover.string();
                j["video"]["template"] = c.templ;
            });
        int code = -1;
        const auto out = p.run ("still --kind thumb_single --png " + quote ((p.dir.path / "t.png").string()), code);
        ASSERT_EQ (code, 0) << out;
        const auto warnings = events (out, "warning");
        if (*c.said == 0)
        {
            EXPECT_TRUE (warnings.empty()) << out;
            continue;
        }
        ASSERT_EQ (warnings.size(), 1u) << out;
        EXPECT_NE (warnings[0].value ("msg", "").find (c.said), std::string::npos) << out;
        // The file's own size, though a large cover is drawn from a smaller copy.
        const std::string size = std::to_string (c.w) + "\u00d7" + std::to_string (c.h);
        EXPECT_NE (warnings[0].value ("msg", "").find (size), std::string::npos) << out;
    }

    // A video and the thumbnail made with it: said once, for the video.
    const fs::path dot = p.dir.path / "dot.png";
    p.apply (
        [&] (Json& j)
        {
            j["video"]["cover"] = dot.string();
            j["video"]["template"] = "glass";
        });
    int code = -1;
    const auto out = p.run ("single --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    ASSERT_EQ (events (out, "warning").size(), 1u) << out;
    EXPECT_NE (events (out, "warning")[0].value ("msg", "").find ("enlarged"), std::string::npos) << out;
    EXPECT_TRUE (fs::is_regular_file (lastJson (out).value ("thumbnail", ""))) << out;
}
