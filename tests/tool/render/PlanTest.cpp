// Section planning, loudness gains and the chapter text.
#include "render/LoudnessGain.h"
#include "render/SectionPlan.h"
#include "render/Timestamps.h"
#include "settings/SettingsReader.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace elvane::render;

namespace
{
TrackInput track (const std::string& title, double duration, double start, bool skip = false)
{
    TrackInput t;
    t.file = title + ".flac";
    t.title = title;
    t.duration = duration;
    t.start = start;
    t.skip = skip;
    return t;
}

bool hasWarning (const Plan& p, const std::string& piece)
{
    for (const auto& w : p.warnings)
        if (w.find (piece) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST (SectionPlan, JoinsSectionsWithCentredCrossfades)
{
    PlanSettings s; // 30 s sections, 2.5 s crossfades, 0.5 s first fade, fade ending
    const auto p = planSections (
        { track ("A", 200, 60), track ("B", 200, 50, true), track ("C", 180, 40), track ("D", 150, 70) }, s);
    ASSERT_TRUE (p.error.empty());
    ASSERT_EQ (p.sections.size(), 3u) << "the skipped track is left out";
    const auto &a = p.sections[0], &c = p.sections[1], &d = p.sections[2];
    EXPECT_EQ (c.track, 2u);
    EXPECT_EQ (c.number, 2);

    EXPECT_DOUBLE_EQ (a.srcBegin, 59.5) << "the first section fades in over first_fade_sec before its start";
    EXPECT_DOUBLE_EQ (a.fadeIn, 0.5);
    EXPECT_DOUBLE_EQ (a.srcEnd, 92.5);
    EXPECT_DOUBLE_EQ (c.srcBegin, 37.5);
    EXPECT_DOUBLE_EQ (c.srcEnd, 72.5);
    EXPECT_TRUE (c.joinIn && c.joinOut);
    // Each join overlaps the two sections by one crossfade, and the track change sits in its middle.
    EXPECT_DOUBLE_EQ (c.demoBegin, a.demoEnd() - 2.5);
    EXPECT_DOUBLE_EQ (c.chapter, c.demoBegin + 1.25);
    EXPECT_DOUBLE_EQ (d.demoBegin, c.demoEnd() - 2.5);
    EXPECT_DOUBLE_EQ (d.fadeOut, endingFadeSec) << "the demo fades out at the end of the last section";
    EXPECT_DOUBLE_EQ (p.length, d.demoEnd());
    EXPECT_DOUBLE_EQ (p.length, 0.5 + 30 + 2.5 + 30 + 2.5 + 30 + 3.0);
}

TEST (SectionPlan, EdgesOfTracks)
{
    PlanSettings s;
    s.segSec = 20;
    s.fadeSec = 4;
    s.naturalEnding = true;
    auto first = track ("A", 120, 5);
    first.introSec = 8;
    const auto p = planSections ({ first,
                                   track ("Early", 100, 1),    // start inside the crossfade's lead-in
                                   track ("Late", 100, 95),    // section would run past the end
                                   track ("Beyond", 100, 130), // start past the end
                                   track ("Last", 60, 20) },
                                 s);
    ASSERT_TRUE (p.error.empty());
    ASSERT_EQ (p.sections.size(), 5u);
    EXPECT_DOUBLE_EQ (p.sections[0].srcBegin, 0.0) << "an intro longer than the start begins at the track's start";
    EXPECT_DOUBLE_EQ (p.sections[1].srcBegin, 0.0);
    EXPECT_DOUBLE_EQ (p.sections[1].start, 4.0) << "the start moves so the whole crossfade is heard";
    EXPECT_LE (p.sections[2].srcEnd, 100.0);
    EXPECT_GE (p.sections[2].sectionSec, minSectionSec) << "a start near the end still gets a usable section";
    EXPECT_TRUE (hasWarning (p, "Beyond"));
    EXPECT_LE (p.sections[3].srcEnd, 100.0);
    EXPECT_DOUBLE_EQ (p.sections[4].srcEnd, 60.0) << "a natural ending plays the last track to its end";
    EXPECT_DOUBLE_EQ (p.sections[4].fadeOut, 0.0);
    for (size_t i = 0; i < p.sections.size(); ++i)
    {
        const auto& x = p.sections[i];
        EXPECT_GE (x.srcBegin, 0.0);
        EXPECT_GT (x.length(), 0.0);
        if (i > 0)
        {
            EXPECT_NEAR (x.demoBegin, p.sections[i - 1].demoEnd() - x.fadeIn, 1e-9) << "no gap, no silence padding";
        }
    }
}

TEST (SectionPlan, ShortTracksShortenTheirCrossfades)
{
    PlanSettings s;
    s.fadeSec = 6;
    const auto p = planSections ({ track ("A", 100, 10), track ("Tiny", 6, 0), track ("C", 100, 10) }, s);
    ASSERT_TRUE (p.error.empty());
    const auto& t = p.sections[1];
    EXPECT_DOUBLE_EQ (t.fadeIn, 2.0);
    EXPECT_DOUBLE_EQ (t.fadeOut, 2.0);
    EXPECT_GE (t.srcBegin, 0.0);
    EXPECT_LE (t.srcEnd, 6.0);
}

TEST (SectionPlan, BadConfigurationsAreReportedNotRendered)
{
    PlanSettings zero;
    zero.segSec = 0;
    EXPECT_FALSE (planSections ({ track ("A", 100, 10) }, zero).error.empty());
    PlanSettings nan;
    nan.segSec = std::nan ("");
    EXPECT_FALSE (planSections ({ track ("A", 100, 10) }, nan).error.empty());

    EXPECT_FALSE (planSections ({ track ("A", 100, 10, true), track ("B", 100, 10, true) }, {}).error.empty());
    EXPECT_FALSE (planSections ({}, {}).error.empty());

    auto gone = track ("Gone", 100, 10);
    gone.missing = true;
    const auto p = planSections ({ gone, track ("B", 100, 10) }, {});
    EXPECT_TRUE (p.error.empty());
    EXPECT_EQ (p.sections.size(), 1u);
    EXPECT_TRUE (hasWarning (p, "Gone.flac"));

    const auto noStart = planSections ({ track ("A", 100, -1) }, {});
    EXPECT_TRUE (hasWarning (noStart, "A"));
    EXPECT_EQ (noStart.sections.at (0).start, 0.0);
}

TEST (SectionPlan, ReadsTheConfiguration)
{
    const auto cfg = elvane::Json::parse (R"({
        "defaults": {"seg_sec": 20, "fade_sec": 3, "first_fade_sec": 1},
        "ending": "natural",
        "tracks": [
            {"file": "a.flac", "title": "A", "candidates": [40, 80], "pick": 2},
            {"file": "b.flac", "title": "B", "candidates": [40], "start": 0},
            {"file": "c.flac", "candidates": [10], "pick": 3, "skip": true}
        ]})");
    const auto settings = elvane::SettingsReader::read (cfg, false);
    const auto s = planSettings (settings.audio);
    EXPECT_EQ (s.segSec, 20);
    EXPECT_EQ (s.fadeSec, 3);
    EXPECT_EQ (s.firstFadeSec, 1);
    EXPECT_TRUE (s.naturalEnding);
    const auto t = trackInputs (settings.tracks, "/nonexistent");
    ASSERT_EQ (t.size(), 3u);
    EXPECT_EQ (t[0].start, 80);
    EXPECT_EQ (t[1].start, 0) << "start 0 wins over the candidate";
    EXPECT_EQ (t[2].start, -1) << "a pick beyond the candidates gives no start";
    EXPECT_EQ (t[2].title, "c");
    EXPECT_TRUE (t[2].skip);
    EXPECT_TRUE (t[0].missing);
    EXPECT_EQ (planSettings (elvane::SettingsReader::read (elvane::Json::object(), false).audio).segSec, 30);
    EXPECT_EQ (planSettings (elvane::SettingsReader::read (elvane::Json::object(), true).audio).segSec, 45);
}

TEST (LoudnessGain, SectionModes)
{
    const double silent = -HUGE_VAL;
    const std::vector<double> lufs = { -10, -12, -14, -22, silent };
    struct Row
    {
        LevelMode mode;
        std::vector<double> gains;
    };
    // Median of the audible sections: -13.
    const Row rows[] = {
        { LevelMode::preserve, { 0, 0, 0, 0, 0 } },
        { LevelMode::match, { -3, -1, 1, 9, 0 } },
        { LevelMode::clamp, { 0, 0, 0, 5, 0 } }, // only the section more than 4 LU away moves, to the edge
    };
    for (const auto& r : rows)
    {
        const auto g = sectionGainsDb (r.mode, lufs);
        ASSERT_EQ (g.size(), r.gains.size());
        for (size_t i = 0; i < g.size(); ++i)
            EXPECT_NEAR (g[i], r.gains[i], 1e-9) << static_cast<int> (r.mode) << " section " << i;
    }
    EXPECT_EQ (sectionGainsDb (LevelMode::match, { -60, -10 })[0], maxBoostDb) << "boost is capped";
    EXPECT_EQ (elvane::protocol::values::loudnessMode.fromName ("clamp"), LevelMode::clamp);
    EXPECT_EQ (elvane::protocol::values::loudnessMode.fromName ("x"), LevelMode::preserve);
}

TEST (LoudnessGain, OutputTargets)
{
    struct Row
    {
        OutputTarget target;
        double lufs, peak;
        bool limiter;
        double gain;
    };
    const Row rows[] = {
        { OutputTarget::original, -10, -3, false, 0 },    // under the ceiling: untouched
        { OutputTarget::original, -8, 0.5, false, -1.5 }, // over: lowered until the peak sits at -1
        { OutputTarget::original, -8, 0.5, true, 0 },     // the limiter takes the peaks instead
        { OutputTarget::youtube, -20, -8, false, 6 },
        { OutputTarget::youtube, -20, -4, false, 3 }, // can only rise until the ceiling
        { OutputTarget::youtube, -20, -4, true, 6 },
        { OutputTarget::youtube, -9, -0.2, true, -5 },
    };
    for (const auto& r : rows)
        EXPECT_NEAR (outputGainDb (r.target, r.lufs, r.peak, r.limiter), r.gain, 1e-9)
            << static_cast<int> (r.target) << " " << r.lufs << " " << r.peak << " " << r.limiter;
    EXPECT_EQ (outputGainDb (OutputTarget::youtube, -HUGE_VAL, -HUGE_VAL, true), 0.0) << "silence stays silence";

    EXPECT_NEAR (combinedLufs ({ -14, -14 }, { 10, 30 }), -14, 1e-9);
    EXPECT_NEAR (combinedLufs ({ -14, -HUGE_VAL }, { 10, 10 }), -14 - 10 * std::log10 (2.0), 1e-9);
}

TEST (Timestamps, ChapterLinesFollowYouTubeRules)
{
    PlanSettings s;
    std::vector<TrackInput> t = { track ("Intro", 200, 30), track ("Song", 200, 30), track ("夜明けの街", 200, 30) };
    const auto p = planSections (t, s);
    const auto ts = timestamps (p, t);
    EXPECT_EQ (ts.text, "0:00 01. Intro\n0:32 02. Song\n1:04 03. 夜明けの街\n");
    EXPECT_TRUE (ts.warnings.empty());

    EXPECT_EQ (chapterClock (4503), "1:15:03");
    EXPECT_EQ (chapterClock (59.6), "1:00");
    EXPECT_EQ (chapterClock (-2), "0:00");

    // Two tracks: both lines are written, and the user is told YouTube will not show chapters.
    const auto two = timestamps (planSections ({ t[0], t[1] }, s), t);
    EXPECT_EQ (two.text, "0:00 01. Intro\n0:32 02. Song\n");
    EXPECT_FALSE (two.warnings.empty());

    // A section under 10 s cannot be its own chapter: its line is left out.
    PlanSettings shortSeg;
    shortSeg.segSec = 4;
    shortSeg.fadeSec = 1;
    const auto p2 = planSections (
        { track ("A", 8, 0), track ("B", 200, 30), track ("C", 200, 30), track ("D", 200, 30) }, shortSeg);
    const auto ts2 =
        timestamps (p2, { track ("A", 8, 0), track ("B", 200, 30), track ("C", 200, 30), track ("D", 200, 30) });
    EXPECT_EQ (ts2.text.rfind ("0:00 01. A\n", 0), 0u);
    EXPECT_EQ (ts2.text.find ("02. B"), std::string::npos);
    EXPECT_FALSE (ts2.warnings.empty());
}
