// Every word of every picture reads on what is behind it: the contrast rule's arithmetic, and every template in
// every kind of picture over a light, a dark and a busy cover, each run of text measured against the ground
// drawn without the words.
#include "TemplateFixtures.h"
#include "VideoFixtures.h"

#include "video/Legibility.h"
#include "video/Mask.h"
#include "video/Scene.h"
#include "video/TextRuns.h"
#include "video/cards/CardReel.h"
#include "video/cards/CardTexts.h"
#include "video/cards/CardTimes.h"
#include "video/templates/Template.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace elvane::video;
using namespace videotest;
namespace protocol = elvane::protocol;

namespace
{
const Colour white { 1, 1, 1 }, black { 0, 0, 0 };

std::vector<Colour> groundOf (std::initializer_list<std::pair<Colour, int>> parts)
{
    std::vector<Colour> g;
    for (const auto& [c, n] : parts)
        g.insert (g.end(), (size_t) n, c);
    return g;
}
} // namespace

TEST (Legibility, ContrastFollowsWcagAndTheShareOfTheGroundThatReadsCounts)
{
    struct Case
    {
        const char* what;
        Colour ink;
        std::vector<Colour> ground;
        double low, high;
    };
    const Colour grey77 { 0x77 / 255.0, 0x77 / 255.0, 0x77 / 255.0 };
    const Case cases[] = {
        { "black on white", black, groundOf ({ { white, 100 } }), 20.9, 21.0 },
        { "an ink on itself", grey77, groundOf ({ { grey77, 100 } }), 1.0, 1.0 },
        { "#777 on white, just under body text's 4.5", grey77, groundOf ({ { white, 100 } }), 4.47, 4.49 },
        { "white at half alpha over black", white.withAlpha (0.5), groundOf ({ { black, 100 } }), 5.0, 5.5 },
        { "4 % of the ground as dark as the ink does not fail it",
          black,
          groundOf ({ { white, 96 }, { black, 4 } }),
          20.9,
          21.0 },
        { "a tenth of it does", black, groundOf ({ { white, 90 }, { black, 10 } }), 1.0, 1.0 },
        { "mid grey on a ground of black and white: worst on either side",
          grey77,
          groundOf ({ { white, 50 }, { black, 50 } }),
          4.4,
          4.7 },
        { "no ground at all", black, {}, 21.0, 21.0 },
    };
    for (const auto& c : cases)
    {
        const double r = legibility::reach (c.ink, c.ground);
        EXPECT_GE (r, c.low) << c.what;
        EXPECT_LE (r, c.high) << c.what;
    }
}

TEST (Legibility, DisplaySizeIsAShareOfThePicturesShorterSide)
{
    struct Case
    {
        double size;
        int w, h;
        double need;
    };
    const Case cases[] = {
        { 44, 1920, 1080, 3.0 }, { 43.5, 1920, 1080, 3.0 }, { 43, 1920, 1080, 4.5 },  { 44, 1080, 1920, 3.0 },
        { 29, 1280, 720, 3.0 },  { 28, 1280, 720, 4.5 },    { 300, 1080, 1080, 3.0 }, { 40, 1080, 1080, 4.5 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (legibility::required (c.size, c.w, c.h), c.need) << c.size << " px in " << c.w << "x" << c.h;
}

TEST (Legibility, MendingTakesTheLeastChangeThatReads)
{
    const Colour pink { 0.86, 0.36, 0.55 }, pale { 0.96, 0.93, 0.94 }, paper { 0.95, 0.95, 0.93 },
        ink { 0.08, 0.08, 0.1 };
    const auto busy = groundOf ({ { white, 40 }, { black, 40 }, { { 0.5, 0.5, 0.5 }, 20 } });
    struct Case
    {
        const char* what;
        Colour ink;
        std::vector<Colour> ground;
        double need;
        bool changesInk, halo;
    };
    const Case cases[] = {
        { "reads already: left alone", ink, groundOf ({ { pale, 50 } }), 4.5, false, false },
        { "a pink caption on a pale ground deepens", pink, groundOf ({ { pale, 50 } }), 4.5, true, false },
        { "near-black on a dark gradient turns light",
          { 0.03, 0.02, 0.03 },
          groundOf ({ { { 0.05, 0.04, 0.05 }, 50 }, { { 0.12, 0.1, 0.1 }, 50 } }),
          4.5,
          true,
          false },
        { "a ground of black and white takes a halo", white, busy, 3.0, false, true },
        { "dark ink on the same takes a light halo", ink, busy, 4.5, false, true },
    };
    for (const auto& c : cases)
    {
        const auto m = legibility::mend (c.ink, c.ground, c.need, ink, paper);
        const bool changed = m.ink.r != c.ink.r || m.ink.g != c.ink.g || m.ink.b != c.ink.b;
        EXPECT_EQ (changed, c.changesInk) << c.what;
        EXPECT_EQ (m.halo.a > 0, c.halo) << c.what;
        // What it promises, it keeps: the mended ink over the ground as the halo leaves it.
        std::vector<Colour> seen;
        for (const auto& g : c.ground)
            seen.push_back (m.halo.a > 0 ? g.mixed (m.halo.withAlpha (1), m.halo.a) : g);
        EXPECT_GE (legibility::reach (m.ink, seen), c.need) << c.what;
        if (changed && !c.halo)
        {
            // The hue stays: the mended ink's channels keep their order.
            EXPECT_EQ (m.ink.r >= m.ink.g, c.ink.r >= c.ink.g) << c.what;
            EXPECT_EQ (m.ink.g >= m.ink.b, c.ink.g >= c.ink.b) << c.what;
        }
        if (c.halo)
        {
            // A dark halo behind light ink, a light one behind dark ink.
            EXPECT_EQ (luminance (m.halo) < 0.5, luminance (c.ink) > 0.5) << c.what;
        }
    }
}

namespace
{
/** The three grounds a cover gives: pale, deep, and a busy one of every colour and lightness in small patches
    (what no single ink reads on). */
void writeCovers (const fs::path& dir)
{
    constexpr int size = 600;
    for (const char* name : { "light", "dark", "busy" })
    {
        Surface s = makeImageSurface (size, size);
        cairo_t* cr = cairo_create (s.get());
        const std::string n = name;
        if (n == "busy")
        {
            unsigned state = 12345;
            const auto next = [&] { return (state = state * 1103515245u + 12345u) >> 8 & 0xffff; };
            constexpr int cell = 12;
            for (int y = 0; y < size; y += cell)
                for (int x = 0; x < size; x += cell)
                {
                    cairo_set_source_rgb (cr, next() / 65535.0, next() / 65535.0, next() / 65535.0);
                    cairo_rectangle (cr, x, y, cell, cell);
                    cairo_fill (cr);
                }
        }
        else
        {
            const bool light = n == "light";
            cairo_pattern_t* g = cairo_pattern_create_linear (0, 0, size, size);
            cairo_pattern_add_color_stop_rgb (g, 0, light ? 0.99 : 0.06, light ? 0.96 : 0.05, light ? 0.89 : 0.09);
            cairo_pattern_add_color_stop_rgb (g, 1, light ? 0.91 : 0.16, light ? 0.85 : 0.06, light ? 0.75 : 0.19);
            cairo_set_source (cr, g);
            cairo_paint (cr);
            cairo_pattern_destroy (g);
            cairo_set_source_rgb (cr, light ? 0.94 : 0.13, light ? 0.75 : 0.16, light ? 0.78 : 0.25);
            cairo_arc (cr, size * 0.62, size * 0.38, size * 0.19, 0, 2 * M_PI);
            cairo_fill (cr);
        }
        cairo_destroy (cr);
        cairo_surface_write_to_png (s.get(), (dir / (n + ".png")).c_str());
    }
}

const std::vector<KindCase>& everyKind()
{
    static const std::vector<KindCase> kinds {
        { "elvane" }, { "shorts" }, { "single" }, { "single_v" }, { "thumb" }, { "thumb_single" },
    };
    return kinds;
}

/** One picture of a template: its scene over a cover, with emoji and three scripts in its words, and every intro
    and outro card in the album's video. */
SceneInput pictureInput (const std::string& templ, const KindCase& kind, const fs::path& cover)
{
    SceneInput in = templateInput (templ, kind, cover);
    in.settings.album = "Midnight Atlas 🔥 夜明け";
    in.settings.subtitle = "Autumn Fair ⚡";
    in.tracks[0].title = "Frantic 🔥 ⚡ Run";
    if (in.tracks.size() > 1)
        in.tracks[1].artist = "Kenji Mori 🎨";
    if (kind.kind == "elvane")
    {
        auto& c = in.cards;
        c.settings.release.event = "Autumn Fair 2026";
        c.settings.release.catalog = "ELV-002";
        c.settings.release.price = "¥2,000";
        c.tracks = in.tracks;
        c.artist = in.artist;
        c.credits = cards::parseCredits ("Artist 🎨: Aria Vale\nMix: Kenji Mori");
        c.qrUrl = "https://example.com/shop";
        c.wording = cards::releaseWording ("", in.settings.date, cards::today());
        c.autoTransition = templateNamed (in.settings.templ).autoTransition();
        c.sequence = cards::planCards (c.settings, in.tracks.size(), 4.0 * (double) in.tracks.size(), true);
    }
    return in;
}

/** The moments a picture is looked at: every track's words settled, every card settled; a thumbnail's one. */
struct Moment
{
    double t;
    Timeline timeline;
};

std::vector<Moment> momentsOf (const Scene& scene, const SceneInput& in, const KindCase& kind)
{
    Timeline tl = timelineFor (in);
    if (!kind.video())
        return { { 0.0, tl } };
    const double start = in.cards.sequence.empty() ? 0.0 : in.cards.sequence.demoStart();
    for (auto& m : tl.marks)
        m.at += start;
    tl.length += in.cards.sequence.total();
    std::vector<Moment> out;
    for (const auto& m : tl.marks)
        out.push_back ({ m.at + settleSec + 0.3, tl });
    if (const auto* reel = scene.reel())
        for (const auto* list : { &reel->sequence().intro, &reel->sequence().outro })
            for (const auto& slot : *list)
                if (const double t = reel->stillTime (slot.kind); t >= 0 && reel->card (slot.kind) != nullptr)
                    out.push_back ({ t, tl });
    return out;
}

class EveryWordReads : public testing::TestWithParam<std::string>
{
};
} // namespace

// For each picture: the runs of text as drawn (the recording lists each with its ink and size), the ground drawn
// with the words left out (their halos and shadows stay), and for every place a run lands on at a moment the
// picture is looked at, the contrast that 95 % of the ground pixels within reach of its glyphs give its ink.
TEST_P (EveryWordReads, InEveryKindOverLightDarkAndBusyCovers)
{
    const std::string templ = GetParam();
    TempDir dir;
    writeCovers (dir.path);
    std::ostringstream failures;
    int checked = 0;
    for (const char* cover : { "light", "dark", "busy" })
        for (const auto& kind : everyKind())
        {
            const SceneInput in = pictureInput (templ, kind, dir.path / (std::string (cover) + ".png"));
            const textruns::Recording words (true);
            Scene scene;
            std::vector<std::string> warnings;
            ASSERT_TRUE (scene.build (in, warnings)) << templ << " " << kind.label();
            std::map<int, Surface> zones;
            int placedHere = 0;
            for (const auto& moment : momentsOf (scene, in, kind))
            {
                const Surface ground = drawAt (scene, moment.t, busySound(), moment.timeline);
                const auto placed = textruns::Recording::placementsOn (ground.get());
                // Where the glyphs land is covered by them: their ground is what is around them.
                const Surface glyphs = mask::makeA8 (scene.width(), scene.height());
                for (const auto& at : placed)
                    if (const textruns::Run* run = words.run (at.run); run != nullptr && at.alpha > 0)
                        legibility::markGlyphs (glyphs.get(), *run, at);
                for (const auto& at : placed)
                {
                    const textruns::Run* run = words.run (at.run);
                    if (run == nullptr || at.alpha < 0.5)
                        continue;
                    auto zone = zones.find (run->id);
                    if (zone == zones.end())
                        zone = zones.emplace (run->id, legibility::zoneOf (*run)).first;
                    std::vector<Colour> behind;
                    legibility::sampleGround (ground.get(), *run, zone->second.get(), at, behind, glyphs.get());
                    if (behind.empty())
                        continue;
                    ++placedHere;
                    ++checked;
                    const double size = legibility::placedSize (*run, at);
                    const double need = legibility::required (size, scene.width(), scene.height());
                    const double got =
                        legibility::reach (run->ink.withAlpha (run->ink.a * std::min (1.0, at.alpha)), behind);
                    if (got < need)
                        failures << templ << " " << kind.label() << " " << cover << " at " << moment.t << " s: \""
                                 << run->text << "\" " << size << " px reaches " << got << ":1, needs " << need
                                 << ":1\n";
                }
            }
            EXPECT_GT (placedHere, 0) << templ << " " << kind.label() << " " << cover << ": no words found";
        }
    EXPECT_GT (checked, 100);
    EXPECT_TRUE (failures.str().empty()) << failures.str();
}

INSTANTIATE_TEST_SUITE_P (EveryTemplate,
                          EveryWordReads,
                          testing::ValuesIn (templateNames()),
                          [] (const testing::TestParamInfo<std::string>& i) { return i.param; });
