// Emoji in the words of a picture are drawn as the colour glyphs of the emoji face, not as boxes of their code
// (or a face's monochrome symbol) in the text's own ink, in every template and kind: the yellow and orange of
// "🔥" and "⚡" are found where their runs of text land.
#include "TemplateFixtures.h"
#include "VideoFixtures.h"

#include "video/Fonts.h"
#include "video/Scene.h"
#include "video/TextRenderer.h"
#include "video/TextRuns.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

using namespace elvane::video;
using namespace videotest;

namespace
{
struct Rgb
{
    double r, g, b;
};

Rgb pixel (cairo_surface_t* s, int x, int y)
{
    const unsigned char* p =
        cairo_image_surface_get_data (s) + (size_t) y * cairo_image_surface_get_stride (s) + (size_t) x * 4;
    const double a = std::max (1, (int) p[3]) / 255.0;
    return { p[2] / 255.0 / a, p[1] / 255.0 / a, p[0] / 255.0 / a };
}

/** The flame's yellow-orange: strongly chromatic, far from any ink a template sets words in. */
bool flame (const Rgb& c, const Colour& ink)
{
    const double far = std::max ({ std::abs (c.r - ink.r), std::abs (c.g - ink.g), std::abs (c.b - ink.b) });
    return c.r > 0.8 && c.g > 0.3 && c.g < 0.92 && c.b < 0.4 && c.r - c.b > 0.5 && far > 0.3;
}

/** Pixels of the flame where a run's glyphs land on the frame, their coverage nearly whole (what is under them
    is hidden, so the pixel is the glyph's own). */
int flamePixels (cairo_surface_t* frame, const textruns::Run& run, const textruns::Placement& at)
{
    cairo_surface_t* glyphs = run.glyphs.get();
    cairo_surface_flush (glyphs);
    const int gw = cairo_image_surface_get_width (glyphs), gh = cairo_image_surface_get_height (glyphs);
    const int gs = cairo_image_surface_get_stride (glyphs);
    const unsigned char* gd = cairo_image_surface_get_data (glyphs);
    const bool a8 = cairo_image_surface_get_format (glyphs) == CAIRO_FORMAT_A8;
    cairo_matrix_t back = at.toTarget;
    if (cairo_matrix_invert (&back) != CAIRO_STATUS_SUCCESS)
        return 0;
    const int w = cairo_image_surface_get_width (frame), h = cairo_image_surface_get_height (frame);
    int found = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            double gx = x + 0.5, gy = y + 0.5;
            cairo_matrix_transform_point (&back, &gx, &gy);
            const int ix = (int) std::floor (gx) - run.glyphsX, iy = (int) std::floor (gy) - run.glyphsY;
            if (ix < 0 || iy < 0 || ix >= gw || iy >= gh || !at.shows (x + 0.5, y + 0.5))
                continue;
            const unsigned char cover = a8 ? gd[(size_t) iy * gs + ix] : gd[(size_t) iy * gs + (size_t) ix * 4 + 3];
            if (cover >= 230)
                found += flame (pixel (frame, x, y), run.ink) ? 1 : 0;
        }
    return found;
}
/** Of a sprite's nearly opaque pixels (counted into `opaque`), how many are far from the ink in colour. */
int offInk (const Sprite& s, const Colour& ink, int& opaque)
{
    cairo_surface_t* g = s.surface.get();
    cairo_surface_flush (g);
    int off = 0;
    opaque = 0;
    for (int y = 0; y < cairo_image_surface_get_height (g); ++y)
        for (int x = 0; x < cairo_image_surface_get_width (g); ++x)
        {
            const unsigned char* p =
                cairo_image_surface_get_data (g) + (size_t) y * cairo_image_surface_get_stride (g) + (size_t) x * 4;
            if (p[3] < 230)
                continue;
            ++opaque;
            const Rgb c = pixel (g, x, y);
            off += std::max ({ std::abs (c.r - ink.r), std::abs (c.g - ink.g), std::abs (c.b - ink.b) }) > 0.3 ? 1 : 0;
        }
    return off;
}
} // namespace

// In every face a user can choose, emoji are the colour face's glyphs, and the words around them (digits and
// spaces too, which that face also covers) keep the text's own face and ink.
TEST (Emoji, EveryFaceDrawsEmojiInColourAndItsOwnWordsInItsInk)
{
    ASSERT_FALSE (fonts::emojiFace().empty()) << "no colour emoji face is installed (fonts-noto-color-emoji)";
    struct Case
    {
        const char* text;
        bool colour;
    };
    const Case cases[] = {
        { "🔥", true },   { "⚡", true },           { "🎨", true },
        { "01", false }, { "2026.12.30", false }, { "Run 04 夜明け", false },
    };
    const Colour blue { 0.1, 0.2, 0.9 };
    TextRenderer text;
    for (auto font : { elvane::protocol::VideoFont::outfit,
                       elvane::protocol::VideoFont::grotesk,
                       elvane::protocol::VideoFont::serif,
                       elvane::protocol::VideoFont::system })
        for (const auto& c : cases)
        {
            TextStyle st;
            st.families = fonts::familiesFor (font);
            st.size = 60;
            st.bold = true;
            st.colour = blue;
            const Sprite s = text.render (c.text, st, 0, 0);
            ASSERT_TRUE (s) << c.text;
            int opaque = 0;
            const int off = offInk (s, blue, opaque);
            ASSERT_GT (opaque, 20) << st.families << ": " << c.text;
            if (c.colour)
                EXPECT_GT (off, opaque / 3) << st.families << ": " << c.text << " is drawn in the ink";
            else
                EXPECT_EQ (off, 0) << st.families << ": " << c.text << " is not drawn in the ink";
        }
}

namespace
{
class EmojiInEveryPicture : public testing::TestWithParam<std::string>
{
};
} // namespace

// Every picture kind of a template with emoji in its album title, subtitle and first track title: somewhere a
// run holding them lands, their colours are there.
TEST_P (EmojiInEveryPicture, IsDrawnInColour)
{
    const std::string templ = GetParam();
    std::ostringstream missing;
    for (const auto& kind : kindCases())
    {
        if (kind.square)
            continue;
        SceneInput in = templateInput (templ, kind, {});
        in.settings.album = "Midnight 🔥 Atlas";
        in.settings.subtitle = "Autumn ⚡ Fair";
        in.tracks[0].title = "Frantic 🔥 ⚡ Run";
        const textruns::Recording words (false);
        Scene scene;
        std::vector<std::string> warnings;
        ASSERT_TRUE (scene.build (in, warnings)) << templ << " " << kind.label();
        const Timeline tl = timelineFor (in);
        const double t = kind.video() ? settleSec + 0.3 : 0.0;
        const Surface frame = drawAt (scene, t, busySound(), tl);
        int best = 0, runs = 0;
        for (const auto& at : textruns::Recording::placementsOn (frame.get()))
        {
            const textruns::Run* run = words.run (at.run);
            if (run == nullptr || !run->glyphs || at.alpha < 0.5
                || (run->text.find ("🔥") == std::string::npos && run->text.find ("⚡") == std::string::npos))
                continue;
            ++runs;
            best = std::max (best, flamePixels (frame.get(), *run, at));
        }
        if (runs == 0 || best < 12)
            missing << templ << " " << kind.label() << ": " << runs << " runs with the emoji, at most " << best
                    << " flame pixels\n";
    }
    EXPECT_TRUE (missing.str().empty()) << missing.str();
}

INSTANTIATE_TEST_SUITE_P (EveryTemplate,
                          EmojiInEveryPicture,
                          testing::ValuesIn (templateNames()),
                          [] (const testing::TestParamInfo<std::string>& i) { return i.param; });
