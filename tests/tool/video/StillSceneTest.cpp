// What a still builds: a still of the demo away from the cards builds none of them, and looks the same.
#include "VideoFixtures.h"

#include "core/Json.h"
#include "settings/SettingsReader.h"
#include "video/Scene.h"
#include "video/VideoJob.h"
#include "video/VideoPlan.h"
#include "video/cards/CardReel.h"

#include <cstring>
#include <gtest/gtest.h>

using elvane::Json;
using namespace videotest;
using namespace elvane::video;
using elvane::protocol::OutputKind;

namespace
{
bool samePixels (cairo_surface_t* a, cairo_surface_t* b)
{
    cairo_surface_flush (a);
    cairo_surface_flush (b);
    const int h = cairo_image_surface_get_height (a), stride = cairo_image_surface_get_stride (a);
    return h == cairo_image_surface_get_height (b) && stride == cairo_image_surface_get_stride (b)
           && std::memcmp (cairo_image_surface_get_data (a), cairo_image_surface_get_data (b), (size_t) stride * h)
                  == 0;
}
} // namespace

// The cards are most of a still's work, and a still of a track's start sees none of them; but a still in a
// transition into or out of the demo shows part of a card, and one there must keep them all.
TEST (StillScene, AStillOfTheDemoLeavesOutTheCardsItCannotShow)
{
    Project p (true, 8.0);
    p.apply (
        [] (Json& c)
        {
            c["album"] = "Still Album";
            c["defaults"]["seg_sec"] = 4;
            c["defaults"]["fade_sec"] = 1;
            c["tracks"][0]["start"] = 1.0;
            c["tracks"][1]["start"] = 1.0;
            c["video"]["style"] = "none";
            c["video"]["background"] = "none";
        });
    int code = -1;
    const auto out = p.run ("render --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    PlanSource src;
    src.settings = elvane::SettingsReader::read (p.config(), false);
    src.folder = p.source;
    src.albumName = "Still Album";
    src.demoWav = (p.out / "Still Album_ELVANE.wav").string();
    useDemoPlan (src);

    const VideoPlan planned = planVideo (OutputKind::elvane, src, 2, true);
    ASSERT_TRUE (planned.error.empty()) << planned.error;
    const auto& seq = planned.scene.cards.sequence;
    ASSERT_FALSE (seq.empty());
    const int fps = planned.scene.settings.fps;

    struct Case
    {
        const char* what;
        double at;
        bool cardsLeftOut;
    };
    const Case cases[] = {
        { "the track's own still", planned.stillAt, true },
        { "early in the demo", seq.demoStart() + 0.5, true },
        { "in the transition from the intro", seq.demoStart() + 0.1, false },
        { "at the demo's start", seq.demoStart(), false },
        { "in the intro", seq.demoStart() / 2, false },
        { "in the transition to the outro", seq.demoEnd() - 0.1, false },
        { "in the outro", seq.demoEnd() + 1.0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        VideoPlan all = planned;
        all.stillAt = c.at;
        VideoPlan lean = all;
        leaveOutUnseenCards (lean, fps);
        EXPECT_EQ (lean.scene.cards.sequence.empty(), c.cardsLeftOut);

        std::vector<std::string> warnings;
        Scene full, still;
        ASSERT_TRUE (full.build (all.scene, warnings));
        ASSERT_TRUE (still.build (lean.scene, warnings));
        EXPECT_EQ (still.reel() == nullptr, c.cardsLeftOut);
        const Surface expected = drawStill (full, all, fps), drawn = drawStill (still, lean, fps);
        ASSERT_TRUE (expected && drawn);
        EXPECT_TRUE (samePixels (expected.get(), drawn.get()));
    }
}
