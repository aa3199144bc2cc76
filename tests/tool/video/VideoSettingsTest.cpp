/*
 * Checks three inputs of the video code: settings read from JSON, colours taken from a cover image
 * and lookups on a timeline of marks. The settings test is a table whose rows pair a config with
 * the full set of expected values, defaults included. The palette test paints its one-colour
 * covers in memory, so it needs no image files.
 */
#include "settings/Settings.h"
#include "settings/SettingsReader.h"
#include "video/Palette.h"
#include "video/Surface.h"
#include "video/Timeline.h"

#include <gtest/gtest.h>

using namespace elvane::video;
using elvane::Json;

TEST (VideoSettings, ReadsTheVideoGroupWithDefaults)
{
    struct Case
    {
        const char* config;
        std::string style, background, logoBg, aspect;
        int resolution, fps;
    };
    // A wrong type or an unknown name falls back to the default: 7 as background gives terrain,
    // and the string "60" as fps gives 30. Resolution does arrive as a string, and an fps of 50
    // comes out as 60.
    const Case cases[] = {
        { R"({})", "spectrum", "terrain", "glass", "16:9", 1080, 30 },
        { R"({"video":{"style":"laser","background":7,"aspect":"4:3","fps":"60"}})",
          "spectrum",
          "terrain",
          "glass",
          "16:9",
          1080,
          30 },
        { R"({"video":{"style":"dots","background":"blobs","aspect":"1:1","resolution":"2160","fps":50}})",
          "dots",
          "blobs",
          "glass",
          "1:1",
          2160,
          60 },
        { R"({"video":{"logo_bg":"reveal"}})", "spectrum", "terrain", "reveal", "16:9", 1080, 30 },
        // Other templates have their own remembered window choice.
        { R"({"video":{"template":"cinema","logo_bg":"reveal"}})", "spectrum", "terrain", "none", "16:9", 1080, 30 },
        { R"({"video":{"template":"cinema","tpl_logo_bg":"glass"}})",
          "spectrum",
          "terrain",
          "glass",
          "16:9",
          1080,
          30 },
    };
    for (const auto& c : cases)
    {
        const auto s = elvane::SettingsReader::read (Json::parse (c.config), false).video;
        using elvane::protocol::toName;
        EXPECT_EQ (toName (s.style), c.style) << c.config;
        EXPECT_EQ (toName (s.background), c.background) << c.config;
        EXPECT_EQ (toName (s.logoBg), c.logoBg) << c.config;
        EXPECT_EQ (toName (s.aspect), c.aspect) << c.config;
        EXPECT_EQ (toName (s.resolution), std::to_string (c.resolution)) << c.config;
        EXPECT_EQ (s.fps, c.fps) << c.config;
    }
    const auto s = elvane::SettingsReader::read (
                       Json::parse (R"({"album":"A","video":{"subtitle":"  Fair  ","artist":null}})"), false)
                       .video;
    // The album is picked up from outside the video group; the subtitle loses its outer spaces and
    // a null artist reads as empty text.
    EXPECT_EQ (s.album, "A");
    EXPECT_EQ (s.subtitle, "Fair");
    EXPECT_EQ (s.artist, "");
}

TEST (VideoPalette, ColoursComeFromTheCoverOrStayMonochrome)
{
    const auto filled = [] (double r, double g, double b)
    {
        auto s = makeImageSurface (64, 64);
        cairo_t* cr = cairo_create (s.get());
        cairo_set_source_rgb (cr, r, g, b);
        cairo_paint (cr);
        cairo_destroy (cr);
        return s;
    };
    auto red = filled (0.85, 0.12, 0.10);
    const Palette pr = Palette::fromImage (red.get());
    EXPECT_TRUE (pr.fromCover);
    EXPECT_GT (pr.accent.r, pr.accent.g + 0.2);
    EXPECT_GE (contrast (pr.accent, pr.paper), 3.0); // readable on the light background

    auto grey = filled (0.5, 0.5, 0.5);
    // Plain grey offers no hue for an accent, so it counts as no cover, just like a null surface.
    EXPECT_FALSE (Palette::fromImage (grey.get()).fromCover);
    EXPECT_FALSE (Palette::fromImage (nullptr).fromCover);
    // Dark blue would vanish on the paper unless lightened or darkened for contrast.
    auto navy = filled (0.05, 0.08, 0.45);
    EXPECT_GE (contrast (Palette::fromImage (navy.get()).accent, Palette::fromImage (navy.get()).paper), 3.0);
}

TEST (VideoTimeline, MarksAndLengthText)
{
    Timeline tl;
    tl.length = 100;
    tl.marks = { { 0, 0 }, { 30, 1 }, { 60, 2 } };
    EXPECT_EQ (tl.markAt (0), 0);
    // A mark holds from its own start up to the next one: 29.99 still belongs to 0, 30 already to
    // 1.
    EXPECT_EQ (tl.markAt (29.99), 0);
    EXPECT_EQ (tl.markAt (30), 1);
    EXPECT_EQ (tl.markAt (99), 2);
    double since = 0, until = 0;
    tl.around (45, since, until);
    EXPECT_EQ (since, 30);
    EXPECT_EQ (until, 60);
    tl.around (70, since, until);
    // No mark follows 60, so the length closes the span.
    EXPECT_EQ (until, 100);

    // 1:02:03 is 3600 + 120 + 3 = 3723 seconds; the line without a time adds no entry.
    EXPECT_EQ (Timeline::parseTimestamps ("0:00 01. A\n2:05 02. B\n1:02:03 03. C\nno time\n"),
               (std::vector<double> { 0, 125, 3723 }));
    // Minutes run past 59 without an hour part: 4503 = 75 * 60 + 3. Fractions are cut, not
    // rounded.
    EXPECT_EQ (mmss (4503), "75:03");
    EXPECT_EQ (mmss (-1), "-");
    EXPECT_EQ (mmss (59.9), "0:59");
}
