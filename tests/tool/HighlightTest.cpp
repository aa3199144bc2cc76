// The highlight finder on songs of known structure, and the rules its candidates obey.
#include "analysis/BeatTracker.h"
#include "analysis/SongSynth.h"
#include "analysis/Structure.h"
#include "analysis/TrackAnalysis.h"
#include "support/AlbumFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
void expectRules (const std::vector<double>& c, double duration, double section, const std::string& what)
{
    ASSERT_FALSE (c.empty()) << what;
    EXPECT_LE ((int) c.size(), 5) << what;
    for (size_t i = 0; i < c.size(); ++i)
    {
        EXPECT_GE (c[i], 0.0) << what;
        if (duration > section)
            EXPECT_LE (c[i], duration - section + 1e-6) << what;
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE (std::fabs (c[i] - c[j]), section - 1e-6) << what;
    }
}
} // namespace

TEST (Highlight, FindsTheChorusOfStructuredSongs)
{
    struct Set
    {
        const char* name;
        SongShape shape;
    };
    SongShape hard;
    hard.hard = true; // small lifts, busy verses, choruses on the verse's chords, loose timing
    for (const Set& set : { Set { "plain", SongShape() }, Set { "hard", hard } })
    {
        int top1 = 0;
        const int songs = 5;
        for (uint32_t seed = 1; seed <= (uint32_t) songs; ++seed)
        {
            const SynthSong song = synthesiseSong (seed, 22050, set.shape);
            const TrackAnalysis a = analyseSamples (song.mono);
            const auto c = a.candidates (30.0);
            const std::string what = std::string (set.name) + " seed " + std::to_string (seed);
            expectRules (c, song.duration(), 30.0, what);
            // three fit a section apart whatever the first is, once the song is five sections long
            if (song.duration() >= 150)
                EXPECT_GE (c.size(), 3u) << what;
            bool inTop3 = false;
            for (size_t i = 0; i < c.size() && i < 3; ++i)
                inTop3 = inTop3 || song.hitsChorus (c[i]);
            EXPECT_TRUE (inTop3) << what;
            top1 += song.hitsChorus (c[0]) ? 1 : 0;
            // starts sit on the bar grid: within a tenth of a second of a bar line of the song
            const double bars = c[0] / song.barSeconds;
            EXPECT_LT (std::fabs (bars - std::round (bars)) * song.barSeconds, 0.1) << what;
        }
        EXPECT_GE (top1, songs - 1) << set.name;
    }
}

TEST (Highlight, CandidatesKeepTheirDistanceAndLeaveASection)
{
    // scored starts, best first
    const std::vector<StartCandidate> starts = { { 100, 9 }, { 110, 8 }, { 20, 7 }, { 60, 6 },
                                                 { 170, 5 }, { 140, 4 }, { 0, 3 } };
    struct Case
    {
        double duration, section;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        { 200, 30, { 100, 20, 60, 170, 140 } }, // 110 is too close to 100; five at most
        { 120, 30, { 20, 60 } },                // 100 and 110 would leave less than a section
        { 200, 50, { 100, 20 } },               // a longer section spreads them further
        { 85, 30, { 20 } },                     // 0 is too close to 20, 60 too late
        { 25, 30, { 0 } },                      // shorter than a section: one start at 0
    };
    for (const auto& c : cases)
    {
        const auto got = chooseCandidates (starts, c.duration, c.section);
        EXPECT_EQ (got, c.expected) << c.duration << "/" << c.section;
        expectRules (got, c.duration, c.section, "table");
    }
    EXPECT_EQ (chooseCandidates ({}, 80, 30), (std::vector<double> { 0 }));
}

TEST (Highlight, BeatsOfAClickTrack)
{
    for (double bpm : { 96.0, 128.0 })
    {
        const int rate = FrameFeatures::sampleRate;
        std::vector<float> x ((size_t) (30 * rate), 0.0f);
        const double period = 60.0 / bpm;
        for (double t = 0.5; t < 29.5; t += period)
            for (int i = 0; i < 400; ++i)
                x[(size_t) (t * rate) + (size_t) i] += (float) (0.8 * std::exp (-i / 60.0) * std::sin (i * 0.9));
        FeatureExtractor fx;
        fx.add (x.data(), (long) x.size());
        const auto f = fx.finish();
        const Beats b = trackBeats (f.onset, FrameFeatures::frameSeconds());
        EXPECT_NEAR (b.bpm (FrameFeatures::frameSeconds()), bpm, bpm * 0.02) << bpm;
        ASSERT_GT (b.frames.size(), 20u);
        // every tracked beat sits on a click
        int onClick = 0;
        for (double fr : b.frames)
        {
            const double t = FrameFeatures::onsetTimeOf (fr);
            const double k = std::round ((t - 0.5) / period);
            onClick += std::fabs (t - (0.5 + k * period)) < 0.035 ? 1 : 0;
        }
        EXPECT_GE (onClick, (int) b.frames.size() - 2) << bpm;
    }
}

TEST (Highlight, TheToolProposesTheChorusOfASongFile)
{
    TempDir dir;
    const SynthSong song = synthesiseSong (3, 22050, { 80, 150, 130 });
    ASSERT_FALSE (song.chorusStarts.empty());
    ASSERT_TRUE (writeWav (dir / "song.wav", song.mono, song.sampleRate, 1));
    ASSERT_TRUE (encodeWith (dir / "song.wav", dir / "Song.flac"));
    ASSERT_EQ (runTool (common ("analyze", dir / "Song.flac", dir / "out")).code, 0);
    const Json s = stateOf (dir / "Song.flac", dir / "out");
    const Json& c = s["config"]["tracks"][0]["candidates"];
    ASSERT_FALSE (c.empty());
    const auto cand = c.get<std::vector<double>>();
    expectRules (cand, song.duration(), 45.0, "single file");
    EXPECT_TRUE (song.hitsChorus (cand[0])) << cand[0];
}
