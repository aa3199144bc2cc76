// What every control of a tab shows, from the state of its document and jobs, decided in one place.
#include "tab/TabControls.h"
#include "base/i18n/Lang.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
using Input = TabControls::Input;

// The starting point of most cases: a loaded source with a current track whose start is known, no
// job running and nothing set by hand. The cases then change only the flag they are about.
Input loaded (bool single)
{
    Input in;
    in.hasSource = in.loaded = in.hasTrack = in.trackStartKnown = true;
    in.single = single;
    return in;
}
} // namespace

// The render button doubles as the stop button. While a job runs or waits it reads "중지" and is
// enabled, even if the source hasn't loaded yet, and the analyse button is disabled. Without a job
// it needs a loaded source, while analysing needs only a bound one.
TEST (TabControls, HeaderButtonsFollowTheSourceAndTheJobs)
{
    struct Case
    {
        const char* name;
        Input in;
        bool analyseShown, analyseEnabled, renderShown, renderEnabled;
        const char* analyseText;
        const char* renderText;
    };
    Input noSource;
    // Bound but not loaded, the state between choosing a source and having its tracks.
    Input bound;
    bound.hasSource = true;
    auto boundBusy = bound;
    boundBusy.busy = true;
    auto albumBusy = loaded (false);
    albumBusy.busy = true;
    const Case cases[] = {
        { "a new tab", noSource, false, false, false, false, "분석", "렌더" },
        { "bound, loading", bound, true, true, true, false, "분석", "렌더" },
        { "bound, its first job runs", boundBusy, true, false, true, true, "분석", "■ 중지" },
        { "an album", loaded (false), true, true, true, true, "분석", "렌더" },
        { "a single file", loaded (true), true, true, true, true, "하이라이트 찾기", "만들기" },
        { "an album while a job runs or waits", albumBusy, true, false, true, true, "분석", "■ 중지" },
    };
    for (auto& c : cases)
    {
        const auto t = TabControls::compute (c.in);
        EXPECT_EQ (t.analyse.visible, c.analyseShown) << c.name;
        EXPECT_EQ (t.analyse.enabled, c.analyseEnabled) << c.name;
        EXPECT_EQ (t.analyse.text, U (c.analyseText)) << c.name;
        EXPECT_EQ (t.render.visible, c.renderShown) << c.name;
        EXPECT_EQ (t.render.enabled, c.renderEnabled) << c.name;
        EXPECT_EQ (t.render.text, U (c.renderText)) << c.name;
        // The two ticks depend on the source alone; loading or a running job doesn't hide them.
        EXPECT_EQ (t.videoTick.visible, c.in.hasSource) << c.name;
        EXPECT_EQ (t.shortsTick.visible, c.in.hasSource) << c.name;
    }
}

// Each button has its own condition: the section needs a known start, the joins need a current
// track that isn't skipped and no job, and the way back needs a start set by hand. A job therefore
// blocks the joins but not listening to the section.
TEST (TabControls, PlaybackButtonsFollowTheCurrentTrack)
{
    struct Case
    {
        const char* name;
        // Changes a loaded album's input, so a row names only what sets it apart from the plain
        // case.
        std::function<void (Input&)> change;
        bool section, joins, back;
    } cases[] = {
        { "a track with a candidate", [] (Input&) {}, true, true, false },
        { "a start set by hand", [] (Input& in) { in.trackHasStart = true; }, true, true, true },
        { "no start known", [] (Input& in) { in.trackStartKnown = false; }, false, true, false },
        { "a skipped track has no joins", [] (Input& in) { in.trackSkipped = true; }, true, false, false },
        { "no joins while a job runs or waits", [] (Input& in) { in.busy = true; }, true, false, false },
        { "no current track", [] (Input& in) { in.hasTrack = in.trackStartKnown = false; }, false, false, false },
    };
    for (auto& c : cases)
    {
        // Made anew for each case, so one row's change can't reach the next.
        auto in = loaded (false);
        c.change (in);
        const auto t = TabControls::compute (in);
        EXPECT_EQ (t.playSection.enabled, c.section) << c.name;
        EXPECT_EQ (t.joins.enabled, c.joins) << c.name;
        EXPECT_EQ (t.back.enabled, c.back) << c.name;
    }
}

// A tab has four arrangements. While loading, all regions listed here are hidden, the start page
// too, since that page belongs to a tab without a source. Album and single file then share only
// the waveform, the volume and the output folder; list, inspector, player and joins are the
// album's, and the highlight panel, the play from start button and the video panel the single
// file's.
TEST (TabControls, BodyRegionsOfEachArrangement)
{
    struct Case
    {
        const char* name;
        Input in;
        bool startPage, list, inspector, player, joins, highlight, fromStart, videoPanel, waveform, volume;
    };
    Input bound;
    bound.hasSource = true;
    const Case cases[] = {
        { "a new tab", Input(), true, false, false, false, false, false, false, false, false, false },
        { "loading", bound, false, false, false, false, false, false, false, false, false, false },
        { "an album", loaded (false), false, true, true, true, true, false, false, false, true, true },
        { "a single file", loaded (true), false, false, false, false, false, true, true, true, true, true },
    };
    for (auto& c : cases)
    {
        const auto t = TabControls::compute (c.in);
        EXPECT_EQ (t.startPage.visible, c.startPage) << c.name;
        EXPECT_EQ (t.trackList.visible, c.list) << c.name;
        EXPECT_EQ (t.inspector.visible, c.inspector) << c.name;
        EXPECT_EQ (t.player.visible, c.player) << c.name;
        EXPECT_EQ (t.joins.visible, c.joins) << c.name;
        EXPECT_EQ (t.highlightPanel.visible, c.highlight) << c.name;
        EXPECT_EQ (t.fromStart.visible, c.fromStart) << c.name;
        EXPECT_EQ (t.videoPanel.visible, c.videoPanel) << c.name;
        EXPECT_EQ (t.waveform.visible, c.waveform) << c.name;
        EXPECT_EQ (t.volume.visible, c.volume) << c.name;
        // The output folder has no column of its own: it is shown in the same arrangements as the
        // volume.
        EXPECT_EQ (t.outFolder.visible, c.volume) << c.name;
        // The wording follows the single flag alone, so it is checked even where nothing is
        // loaded.
        EXPECT_EQ (t.playSection.text, U (c.in.single ? "▶ 하이라이트 듣기" : "▶ 구간 듣기")) << c.name;
    }

    // The intro field belongs to an album's first active track only.
    auto first = loaded (false);
    first.trackHasIntro = true;
    EXPECT_TRUE (TabControls::compute (first).intro.visible);
    EXPECT_FALSE (TabControls::compute (loaded (false)).intro.visible);
    // The same flag is set here as for the album above, so it is the single mode alone that hides
    // the field.
    auto single = loaded (true);
    single.trackHasIntro = true;
    EXPECT_FALSE (TabControls::compute (single).intro.visible);
}
