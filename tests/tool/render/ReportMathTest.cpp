// The pieces of the render's chapters and report that are plain arithmetic: chapter spans, cue times, where a
// start stands among its candidates, what the limiter did to each section, and which tracks get a warning.
#include "../support/ToolRun.h"
#include "audio/ClipCounter.h"
#include "render/Chapters.h"
#include "render/CueSheet.h"
#include "render/DemoWriter.h"
#include "render/LimiterTally.h"
#include "render/RenderReport.h"

#include <cmath>
#include <gtest/gtest.h>

using elvane::ClipCounter;
using namespace elvane::render;

namespace
{
Plan planOf (std::vector<double> changes, double length)
{
    Plan p;
    for (size_t i = 0; i < changes.size(); ++i)
    {
        Section s;
        s.track = i;
        s.number = static_cast<int> (i) + 1;
        s.chapter = changes[i];
        p.sections.push_back (s);
    }
    p.length = length;
    return p;
}

std::vector<TrackInput> inputs (size_t n)
{
    std::vector<TrackInput> t (n);
    for (size_t i = 0; i < n; ++i)
    {
        t[i].title = "Song " + std::to_string (i + 1);
        t[i].artist = i == 1 ? "Guest" : "Band";
    }
    return t;
}
} // namespace

TEST (Chapters, EachSectionRunsToTheNextAndTheFirstStartsAtZero)
{
    // The first section's change lies inside its fade-in; the chapter still opens the file.
    const auto c = demoChapters (planOf ({ 0.25, 31.75, 64.25 }, 98.5), inputs (3), 98.5);
    ASSERT_EQ (c.size(), 3u);
    const double starts[] = { 0.0, 31.75, 64.25 }, ends[] = { 31.75, 64.25, 98.5 };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_DOUBLE_EQ (c[i].start, starts[i]);
        EXPECT_DOUBLE_EQ (c[i].end, ends[i]);
        EXPECT_EQ (c[i].number, static_cast<int> (i) + 1);
    }
    EXPECT_EQ (chapterName (c[1]), "02. Song 2");
    EXPECT_EQ (c[1].artist, "Guest");

    // In a video that opens with 9.5 s of cards the first chapter takes them in; the others move on.
    const auto v = shiftedChapters (c, 9.5, 98.5 + 9.5 + 20);
    EXPECT_DOUBLE_EQ (v[0].start, 0.0);
    EXPECT_DOUBLE_EQ (v[0].end, 41.25);
    EXPECT_DOUBLE_EQ (v[1].start, 41.25);
    EXPECT_DOUBLE_EQ (v[2].start, 73.75);
    EXPECT_DOUBLE_EQ (v[2].end, 128.0) << "the last runs over the outro to the end of the video";

    const auto back = chaptersFromJson (chaptersJson (c));
    ASSERT_EQ (back.size(), 3u);
    EXPECT_EQ (back[1].title, "Song 2");
    EXPECT_DOUBLE_EQ (back[2].start, 64.25);
    EXPECT_TRUE (chaptersFromJson (elvane::Json ("junk")).empty());
}

TEST (CueSheet, IndexTimesAreMinutesSecondsAndSeventyFifths)
{
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {
        { 0.0, "00:00:00" },    { 1.0 / 75, "00:00:01" }, { 59.99, "00:59:74" },
        { 59.995, "01:00:00" }, { 31.75, "00:31:56" },    { 600.0, "10:00:00" },
        { 3600.0, "60:00:00" }, { 3725.52, "62:05:39" },  { 6000.0 + 1.0 / 3, "100:00:25" },
        { -3.0, "00:00:00" },   { NAN, "00:00:00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (cueTime (c.seconds), c.text) << c.seconds;
}

TEST (CueSheet, OneTrackPerChapterWithItsNamesQuoted)
{
    auto chapters = demoChapters (planOf ({ 0, 31.75, 3725.52 }, 3800), inputs (3), 3800);
    // A cue sheet has no escapes: the quotes become single ones, the backslash stays, the line break goes.
    chapters[0].title = "Say \"Hi\" \\ Bye\nnow";
    const auto sheet = cueSheet ("Blue_ELVANE.wav", "Blue", "Band", chapters);
    EXPECT_EQ (sheet,
               "PERFORMER \"Band\"\n"
               "TITLE \"Blue\"\n"
               "FILE \"Blue_ELVANE.wav\" WAVE\n"
               "  TRACK 01 AUDIO\n"
               "    TITLE \"Say 'Hi' \\ Bye now\"\n"
               "    PERFORMER \"Band\"\n"
               "    INDEX 01 00:00:00\n"
               "  TRACK 02 AUDIO\n"
               "    TITLE \"Song 2\"\n"
               "    PERFORMER \"Guest\"\n"
               "    INDEX 01 00:31:56\n"
               "  TRACK 03 AUDIO\n"
               "    TITLE \"Song 3\"\n"
               "    PERFORMER \"Band\"\n"
               "    INDEX 01 62:05:39\n");
    EXPECT_NE (static_cast<unsigned char> (sheet[0]), 0xEF) << "no byte-order mark";
}

TEST (RenderReport, WhereTheStartUsedStandsAmongItsCandidates)
{
    const std::vector<elvane::StartCandidate> scored = { { 10.0, 0.9 }, { 40.0, 1.2 }, { 70.0, 0.6 }, { 95.0, 0.3 } };
    const struct
    {
        std::vector<double> candidates;
        double used;
        double score, best;
        int rank, count;
    } cases[] = {
        { { 40, 10, 70 }, 40.0, 1.2, 1.2, 1, 3 }, // the best candidate
        { { 40, 10, 70 }, 70.0, 0.6, 1.2, 3, 3 }, // the third of three
        { { 40, 10 }, 95.2, 0.3, 1.2, 3, 3 },     // set by hand near a bar start: compared with the candidates
        { { 40 }, 55.0, NAN, NAN, 0, 0 },         // by hand, away from every scored start: unknown
    };
    for (const auto& c : cases)
    {
        const auto s = candidateStanding (scored, c.candidates, c.used);
        SCOPED_TRACE (c.used);
        if (std::isnan (c.score))
            EXPECT_TRUE (std::isnan (s.score));
        else
        {
            EXPECT_DOUBLE_EQ (s.score, c.score);
            EXPECT_DOUBLE_EQ (s.bestScore, c.best);
        }
        EXPECT_EQ (s.rank, c.rank);
        EXPECT_EQ (s.count, c.count);
    }
    EXPECT_EQ (candidateStanding ({}, { 40 }, 40).rank, 0) << "no analysis: no standing";
}

TEST (RenderReport, WarnsOfClippingHardLimitingAndAStrayLevel)
{
    const struct
    {
        long long clips;
        double limiterDb, lufs;
        const char* expected; // a piece of the warning, or "" for none
    } cases[] = {
        { 0, 0.0, -14.0, "" },
        { 3, 0.0, -14.0, "clips (3 runs" },
        { 0, 3.4, -14.0, "pressed the section by 3.4 dB" },
        { 0, 2.9, -14.0, "" },
        { 0, 0.0, -18.5, "-4.5 LU from the album's median" },
        { 0, 0.0, -10.0, "" }, // 4 LU exactly is still the album's
        { 0, 0.0, -HUGE_VAL, "" },
    };
    for (const auto& c : cases)
    {
        RenderReport r;
        for (int i = 0; i < 4; ++i)
        {
            TrackReport t;
            t.number = i + 1;
            t.title = "Song " + std::to_string (i + 1);
            t.sectionLufs = -14.0;
            r.tracks.push_back (t);
        }
        auto& odd = r.tracks[2];
        odd.clipRuns = c.clips;
        odd.limiter.peakReductionDb = c.limiterDb;
        odd.sectionLufs = c.lufs;
        const auto w = reportWarnings (r);
        SCOPED_TRACE (c.expected);
        if (*c.expected == 0)
            EXPECT_TRUE (w.empty()) << w.front();
        else
        {
            ASSERT_EQ (w.size(), 1u);
            EXPECT_EQ (w[0].rfind ("03. Song 3: ", 0), 0u) << w[0];
            EXPECT_NE (w[0].find (c.expected), std::string::npos) << w[0];
        }
    }
}

TEST (RenderReport, TheLimitersGainIsTalliedBySection)
{
    constexpr int rate = 1000;
    LimiterTally tally ({ 0, 1000, 2500 }, rate);
    // Two stretches from different threads, the second first; the first crosses a section border.
    std::vector<float> late (1000, 1.0f), early (1500, 1.0f);
    for (int i = 0; i < 300; ++i)
        late[static_cast<size_t> (i)] = 0.5f; // frames 2000..2299 of section 2: -6 dB
    for (int i = 900; i < 1100; ++i)
        early[static_cast<size_t> (i)] = 0.85f; // frames 900..1099: -1.4 dB, across sections 1 and 2
    tally.add (1500, late.data(), static_cast<long> (late.size()));
    tally.add (0, early.data(), static_cast<long> (early.size()));
    const auto r = tally.result();
    ASSERT_EQ (r.size(), 3u);
    EXPECT_NEAR (r[0].peakReductionDb, 1.41, 0.01);
    EXPECT_NEAR (r[0].secondsPressed, 0.1, 1e-9);
    EXPECT_NEAR (r[1].peakReductionDb, 6.02, 0.01);
    EXPECT_NEAR (r[1].secondsPressed, 0.4, 1e-9);
    EXPECT_EQ (r[2].peakReductionDb, 0.0);
    EXPECT_EQ (r[2].secondsPressed, 0.0);
}

TEST (RenderReport, ClipsAreRunsOfFullScaleSamplesInOneChannel)
{
    const struct
    {
        std::vector<float> left, right;
        long long runs;
    } cases[] = {
        { { 0.5f, 1.0f, 1.0f, 0.5f }, { 0, 0, 0, 0 }, 0 },             // two in a row: a peak that reached it
        { { 1.0f, 1.0f, 1.0f, 0.2f }, { 0, 0, 0, 0 }, 1 },             // three: a clip
        { { -1.0f, -0.9995f, -1.0f, -1.0f }, { 0, 0, 0, 0 }, 1 },      // negative, just under 1 counts
        { { 1.0f, 0.0f, 1.0f, 0.0f }, { 0.0f, 1.0f, 0.0f, 1.0f }, 0 }, // alternating channels do not add up
        { { 1.0f, 1.0f, 1.0f, 0.0f }, { 1.0f, 1.0f, 1.0f, 1.0f }, 2 },
    };
    for (const auto& c : cases)
    {
        std::vector<float> frames;
        for (size_t i = 0; i < c.left.size(); ++i)
        {
            frames.push_back (c.left[i]);
            frames.push_back (c.right[i]);
        }
        ClipCounter counter;
        // Handed over in two pieces: a run across the border counts once.
        counter.add (frames.data(), 2);
        counter.add (frames.data() + 4, static_cast<long> (c.left.size()) - 2);
        EXPECT_EQ (counter.runs(), c.runs);
    }
}

// The tally is fed by the pass that writes the WAV: a quiet section and one whose full-scale bursts the
// limiter has to bring under the ceiling.
TEST (RenderReport, TheLimitersWorkIsTalliedAsTheWavIsWritten)
{
    constexpr int rate = 44100;
    constexpr long half = 6 * rate;
    std::vector<float> mix (static_cast<size_t> (2 * half) * 2);
    for (long i = 0; i < 2 * half; ++i)
    {
        const double t = static_cast<double> (i) / rate;
        const bool burst = i >= half && std::fmod (t, 0.5) >= 0.25 && std::fmod (t, 0.5) < 0.3;
        const float v = static_cast<float> ((burst ? 1.0 : 0.2) * std::sin (2 * M_PI * 440 * t));
        mix[2 * static_cast<size_t> (i)] = mix[2 * static_cast<size_t> (i) + 1] = v;
    }
    DemoWriter::Input in;
    in.mix = [&mix] (long from, long count, std::vector<float>& out)
    {
        out.assign (mix.begin() + 2 * from, mix.begin() + 2 * (from + count));
        return true;
    };
    in.frames = 2 * half;
    in.sampleRate = rate;
    in.limiter = true;
    in.threads = 3;
    in.sectionStarts = { 0, half };
    elvane::test::TempDir dir;
    DemoFiles files;
    files.wav = dir / "demo.wav";
    RenderResult result;
    std::string error;
    ASSERT_TRUE (DemoWriter (in, nullptr, nullptr).write (files, result, error)) << error;
    ASSERT_EQ (result.limiting.size(), 2u);
    EXPECT_EQ (result.limiting[0].peakReductionDb, 0.0);
    EXPECT_EQ (result.limiting[0].secondsPressed, 0.0);
    // 0 dBFS bursts under a ceiling 1.3 dB below: about that much, for about a tenth of each half second.
    EXPECT_GT (result.limiting[1].peakReductionDb, 1.2);
    EXPECT_LT (result.limiting[1].peakReductionDb, 2.5);
    EXPECT_GT (result.limiting[1].secondsPressed, 0.3);
    EXPECT_LT (result.limiting[1].secondsPressed, 3.0);
}
