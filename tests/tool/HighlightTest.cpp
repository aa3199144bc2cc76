// The highlight finder on songs of known structure, and the rules its candidates obey.
#include "analysis/BeatTracker.h"
#include "analysis/ClosingFade.h"
#include "analysis/Loudness.h"
#include "analysis/Structure.h"
#include "analysis/TrackAnalysis.h"
#include "audio_support/SongSynth.h"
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
        {
            EXPECT_LE (c[i], duration - section + 1e-6) << what;
        }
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
            {
                EXPECT_GE (c.size(), 3u) << what;
            }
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
        const auto got = chooseCandidates (starts, c.duration, c.section, {});
        EXPECT_EQ (got, c.expected) << c.duration << "/" << c.section;
        expectRules (got, c.duration, c.section, "table");
    }
    EXPECT_EQ (chooseCandidates ({}, 80, 30, {}), (std::vector<double> { 0 }));
}

TEST (Highlight, CandidatesStayOutOfTheClosingFade)
{
    // scored starts, best first; a section is 30 s
    const std::vector<StartCandidate> starts = { { 160, 9 }, { 150, 8.5 }, { 40, 7 }, { 100, 6 }, { 0, 1 } };
    const StructureWeights w; // a second's grace, full penalty four seconds in
    struct Case
    {
        const char* what;
        ClosingFade fade;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        { "no fade", {}, { 160, 40, 100, 0 } },
        { "160 and 150 end deep in the fade", { 170, 180 }, { 40, 100, 160, 0 } },
        { "160 ends within the grace", { 189.5, 195 }, { 160, 40, 100, 0 } },
        { "160 ends half way down the ramp, 150 before the fade", { 187, 200 }, { 150, 40, 100, 0 } },
        { "the whole track is fading", { 0, 5 }, { 160, 40, 100, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (chooseCandidates (starts, 200, 30, c.fade, w), c.expected) << c.what;

    // a short track: the best pair would leave no room for a third choice, which fits elsewhere
    const std::vector<StartCandidate> tight = { { 0, 9 }, { 60, 8 }, { 40, 7 }, { 85, 6 } };
    EXPECT_EQ (chooseCandidates (tight, 115, 30, {}), (std::vector<double> { 0, 40, 85 }));
    // without 85 nothing leaves room for three: the best two
    EXPECT_EQ (chooseCandidates (tight, 110, 30, {}), (std::vector<double> { 0, 60 }));
}

TEST (Highlight, ClosingFadeOfALoudnessCurve)
{
    // loudness blocks of 0.1 s: `loud` seconds at -12 LUFS, then an ending
    struct Case
    {
        const char* what;
        double loud;
        double fallDbPerSecond; // 0: the track stops
        double floorDb;         // where the fall ends, held to the end
        double floorSeconds;
        bool exists;
        double begin; // expected, within half a second
    };
    const std::vector<Case> cases = {
        { "stops at full level", 120, 0, -12, 0, false, 0 },
        { "ends a little quieter", 120, 2, -18, 20, false, 0 },
        { "fades out over ten seconds", 120, 5, -70, 1, true, 120 },
        { "a last chord dies away", 120, 30, -120, 3, true, 120 },
        { "falls to a quiet coda", 100, 40, -30, 30, true, 100 },
    };
    for (const auto& c : cases)
    {
        std::vector<float> db ((size_t) (c.loud * 10), -12.0f);
        if (c.fallDbPerSecond > 0)
            for (double v = -12; v > c.floorDb; v -= c.fallDbPerSecond / 10)
                db.push_back ((float) v);
        for (int i = 0; i < (int) (c.floorSeconds * 10); ++i)
            db.push_back ((float) c.floorDb);
        const ClosingFade f = findClosingFade (db, 0.1, 0.05, {});
        ASSERT_EQ (f.exists(), c.exists) << c.what;
        if (!c.exists)
            continue;
        EXPECT_NEAR (f.begin, c.begin, 0.5) << c.what;
        EXPECT_GT (f.quiet, f.begin) << c.what;
        EXPECT_LE (f.quiet, db.size() * 0.1) << c.what;
    }
    // a quiet passage in the middle of a loud track is no ending
    std::vector<float> middle (1200, -12.0f);
    std::fill (middle.begin() + 500, middle.begin() + 700, -40.0f);
    EXPECT_FALSE (findClosingFade (middle, 0.1, 0.05, {}).exists());
    EXPECT_FALSE (findClosingFade ({}, 0.1, 0.05, {}).exists());

    // how far a section's end runs in: nothing before, in step over the ramp, all beyond
    const ClosingFade f { 100, 110 };
    const std::vector<std::pair<double, double>> depths = {
        { 90, 0 }, { 100, 0 }, { 102, 0.5 }, { 104, 1 }, { 150, 1 }
    };
    for (const auto& [t, depth] : depths)
        EXPECT_DOUBLE_EQ (f.depthAt (t, 4), depth) << t;
    EXPECT_DOUBLE_EQ ((ClosingFade { 100, 102 }).depthAt (101, 4), 0.5) << "quiet before the ramp ends";
    EXPECT_DOUBLE_EQ (ClosingFade().depthAt (1e9, 4), 0.0);
}

TEST (Highlight, TopSectionEndsBeforeTheSongFadesOrRingsOut)
{
    // songs whose loudest, last chorus runs into the ending: a fade-out or a ringing last chord
    struct Case
    {
        SongEnding ending;
        uint32_t seed;
    };
    const std::vector<Case> cases = {
        { SongEnding::FadeOut, 1 }, { SongEnding::FadeOut, 6 }, { SongEnding::FadeOut, 13 },
        { SongEnding::Decay, 8 },   { SongEnding::Decay, 25 },
    };
    for (const auto& c : cases)
    {
        SongShape shape;
        shape.ending = c.ending;
        const SynthSong song = synthesiseSong (c.seed, 22050, shape);
        const std::string what =
            std::string (c.ending == SongEnding::FadeOut ? "fade-out" : "decay") + " seed " + std::to_string (c.seed);
        const TrackAnalysis a = analyseSamples (song.mono);
        ASSERT_TRUE (a.fade.exists()) << what;
        EXPECT_GT (a.fade.begin, song.endingStart - 2.0) << what;
        EXPECT_LT (a.fade.begin, song.endingStart + 3.0) << what;
        const auto c30 = a.candidates (30.0);
        expectRules (c30, song.duration(), 30.0, what);
        // no more than the first few dB of the fade, or the strike of the last chord
        EXPECT_LE (song.endingDropDb (c30[0] + 30.0), 3.0) << what << " top " << c30[0];
        if (song.duration() >= 150)
        {
            EXPECT_GE (c30.size(), 3u) << what;
        }
        bool inTop3 = false;
        for (size_t i = 0; i < c30.size() && i < 3; ++i)
            inTop3 = inTop3 || song.hitsChorus (c30[i]);
        EXPECT_TRUE (inTop3) << what;

        // the cached analysis knows the fade too
        TrackAnalysis cached;
        ASSERT_TRUE (TrackAnalysis::fromJson (Json::parse (a.toJson().dump()), cached)) << what;
        EXPECT_EQ (cached.candidates (30.0), c30) << what;
    }
}

TEST (Highlight, LoudnessBlocksFollowTheLevel)
{
    // one second of a sine at -20 dBFS, one of silence, one at -30 dBFS, fed in odd chunks
    const int rate = 22050;
    std::vector<float> x ((size_t) (3 * rate), 0.0f);
    for (int i = 0; i < rate; ++i)
    {
        x[(size_t) i] = (float) (0.1 * std::sin (2 * M_PI * 1000.0 * i / rate));
        x[(size_t) (2 * rate + i)] = (float) (0.0316 * std::sin (2 * M_PI * 1000.0 * i / rate));
    }
    Loudness loud (rate, 1);
    for (size_t at = 0; at < x.size(); at += 777)
        loud.add (x.data() + at, (long) std::min<size_t> (777, x.size() - at));
    const auto& b = loud.blocks();
    ASSERT_EQ (b.size(), 30u);
    // a 1 kHz sine in one channel reads 3 LU below its peak level in dBFS
    EXPECT_NEAR (b[5], -23.0, 0.3);
    EXPECT_LE (b[15], -100.0f);
    EXPECT_NEAR (b[25], -33.0, 0.3);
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
