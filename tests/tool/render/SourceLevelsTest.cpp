// The levels of whole sources: measured by the analysis on the audio it decodes anyway, kept with its results,
// and read back by the render's report instead of decoding every file again.
#include "render/SourceLevels.h"
#include "../support/ToolRun.h"
#include "OutsideMeter.h"
#include "analysis/AnalysisCache.h"
#include "analysis/SourceMeter.h"
#include "analysis/TrackAnalysis.h"
#include "audio/LoudnessMeter.h"
#include "audio/Oversampler.h"
#include "audio_support/AudioFixture.h"
#include "core/Json.h"

#include <algorithm>
#include <cmath>
#include <ebur128.h>
#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;
namespace fs = std::filesystem;

namespace
{
struct Signal
{
    const char* name;
    int rate, channels;
    std::vector<float> audio;
};

/** Loud and quiet stretches (both gates at work), silence, a mono file, another rate, and audio too short for
    a single block. */
std::vector<Signal> signals()
{
    std::vector<Signal> out;
    out.push_back ({ "verse and chorus, 44.1 kHz stereo",
                     44100,
                     2,
                     stereoOf (9.0,
                               44100,
                               [] (double t, int c, double n)
                               {
                                   const double level = t < 4 ? 0.05 : t < 5 ? 0.0 : 0.5;
                                   return level * (std::sin (2 * M_PI * (220 + 110 * c) * t) + 0.3 * n);
                               }) });
    out.push_back ({ "a tone that fades, 48 kHz mono", 48000, 1, sineTone (1000, 7.0, 48000, 1, 0.4f) });
    for (size_t i = 0; i < out.back().audio.size(); ++i)
        out.back().audio[i] *= static_cast<float> (1.0 - static_cast<double> (i) / out.back().audio.size());
    out.push_back ({ "silence", 44100, 2, std::vector<float> (44100 * 2 * 2, 0.0f) });
    out.push_back ({ "a quarter second", 44100, 2, sineTone (440, 0.25, 44100, 2) });
    return out;
}

/** What libebur128 reads of the same audio: integrated loudness and loudness range. */
std::pair<double, double> libebur128Reads (const Signal& s)
{
    ebur128_state* st = ebur128_init (
        static_cast<unsigned> (s.channels), static_cast<unsigned long> (s.rate), EBUR128_MODE_I | EBUR128_MODE_LRA);
    ebur128_add_frames_float (st, s.audio.data(), s.audio.size() / static_cast<size_t> (s.channels));
    double i = -HUGE_VAL, r = 0;
    ebur128_loudness_global (st, &i);
    ebur128_loudness_range (st, &r);
    ebur128_destroy (&st);
    return { i, r };
}

/** Feeds the audio in chunks of uneven sizes, so steps and blocks fall across the chunks' ends. */
template <typename Meter>
void feed (Meter& m, const std::vector<float>& audio, int channels)
{
    const long frames = static_cast<long> (audio.size()) / channels;
    long at = 0;
    for (long size = 997; at < frames; size = size * 3 % 7919 + 1)
    {
        const long n = std::min (size, frames - at);
        m.add (audio.data() + at * channels, n);
        at += n;
    }
}

void expectSameLevel (double ours, double theirs, double within, const char* what)
{
    if (!std::isfinite (theirs))
        EXPECT_FALSE (std::isfinite (ours)) << what << ": " << ours;
    else
        EXPECT_NEAR (ours, theirs, within) << what;
}
} // namespace

// The meter that replaces libebur128 beside every decode must read what it reads, gates and all.
TEST (LoudnessMeter, ReadsWhatLibebur128Reads)
{
    for (const auto& s : signals())
    {
        SCOPED_TRACE (s.name);
        LoudnessMeter ours (s.rate, s.channels);
        feed (ours, s.audio, s.channels);
        const auto [lufs, range] = libebur128Reads (s);
        expectSameLevel (ours.integrated(), lufs, 0.01, "integrated");
        EXPECT_NEAR (ours.range(), range, 0.01);
    }
}

// The detector skips what cannot raise the peak found so far; what it skips must never be the peak. The
// programs are hottest at their end, at their start, and in one short burst in the middle of quiet.
TEST (TruePeakMeter, SkippingChangesNoPeak)
{
    struct Case
    {
        const char* name;
        std::function<double (double t, int c, double n)> sample;
    };
    const Case cases[] = {
        { "rising noise", [] (double t, int, double n) { return std::min (1.0, t / 3) * n; } },
        { "falling square",
          [] (double t, int c, double)
          { return (1 - t / 3) * (std::sin (2 * M_PI * (c ? 5512.0 : 3000.0) * t) >= 0 ? 0.7 : -0.7); } },
        { "one burst in quiet",
          [] (double t, int c, double n)
          { return std::fabs (t - 1.7) < 0.001 ? (c ? -0.9 : 0.9) * (n > 0 ? 1 : -1) : 0.01 * n; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto audio = stereoOf (3.0, 44100, c.sample);
        TruePeakMeter meter (2);
        feed (meter, audio, 2);

        // Every frame's peak worked out, with nothing skipped.
        Oversampler whole (2);
        std::vector<float> zeros (Oversampler::tapsPerPhase * 2, 0.0f), all = audio, peaks;
        all.insert (all.end(), zeros.begin(), zeros.end());
        whole.process (all.data(), all.size() / 2, peaks);
        const float largest = *std::max_element (peaks.begin(), peaks.end());
        EXPECT_FLOAT_EQ (static_cast<float> (meter.peak()), largest);
    }
}

// A source read at its own rate, as the analysis reads it, against ffmpeg's meter; and a file that cannot be
// read is a failure with a reason.
TEST (SourceMeter, ReadsWhatFFmpegsMeterReads)
{
    TempDir dir;
    for (const auto& s : signals())
    {
        const bool silent = std::all_of (s.audio.begin(), s.audio.end(), [] (float v) { return v == 0; });
        if (silent || s.audio.size() < static_cast<size_t> (s.rate * s.channels))
            continue; // the meter reads nothing there, and says so in its own way
        SCOPED_TRACE (s.name);
        const auto file = dir / (std::to_string (s.rate) + ".wav");
        ASSERT_TRUE (writeWav (file, s.audio, s.rate, s.channels));
        SourceLevel ours;
        std::string error;
        ASSERT_TRUE (measureSource (file, ours, error)) << error;
        const auto theirs = ffmpegMeter (file);
        EXPECT_TRUE (ours.known);
        EXPECT_NEAR (ours.lufs, theirs.lufs, 0.06);
        EXPECT_NEAR (ours.truePeakDb, theirs.truePeakDb, 0.11);
    }
    writeFile (dir / "broken.wav", "RIFF not really");
    SourceLevel l;
    std::string error;
    EXPECT_FALSE (measureSource (dir / "broken.wav", l, error));
    EXPECT_FALSE (error.empty());
}

// The analysis measures the source on its way and its cache keeps what it found; an entry written before the
// levels were kept has none, and is not taken for silence.
TEST (SourceLevels, TheAnalysisMeasuresAndKeepsThem)
{
    TempDir dir;
    const auto file = dir / "track.wav";
    auto audio = stereoOf (
        6.0, 48000, [] (double t, int c, double n) { return 0.4 * std::sin (2 * M_PI * (300 + c) * t) + 0.1 * n; });
    // a clipped run of four samples in the left channel
    for (int i = 0; i < 4; ++i)
        audio[2 * (48000 + i)] = 1.0f;
    ASSERT_TRUE (writeWav (file, audio, 48000, 2));

    TrackAnalysis a;
    std::string error;
    ASSERT_TRUE (analyseTrack (file, a, error)) << error;
    SourceLevel direct;
    ASSERT_TRUE (measureSource (file, direct, error)) << error;
    ASSERT_TRUE (a.source.known);
    EXPECT_NEAR (a.source.lufs, direct.lufs, 0.001);
    EXPECT_NEAR (a.source.truePeakDb, direct.truePeakDb, 0.001);
    EXPECT_EQ (a.source.clipRuns, 1);
    EXPECT_NEAR (a.duration, 6.0, 0.001);

    TrackAnalysis back;
    ASSERT_TRUE (TrackAnalysis::fromJson (a.toJson(), back));
    EXPECT_TRUE (back.source.known);
    EXPECT_NEAR (back.source.lufs, a.source.lufs, 0.01);
    EXPECT_NEAR (back.source.truePeakDb, a.source.truePeakDb, 0.01);
    EXPECT_EQ (back.source.clipRuns, 1);

    Json old = a.toJson();
    old.erase ("source");
    ASSERT_TRUE (TrackAnalysis::fromJson (old, back));
    EXPECT_FALSE (back.source.known);
}

// The render takes a source's levels from its analysis without decoding it; a file no analysis has seen is
// measured, and the table kept for it is read the next time.
TEST (SourceLevels, TakenFromTheAnalysisOrMeasuredOnce)
{
    TempDir dir;
    const WorkDir work (dir / "out");
    const auto analysed = dir / "analysed.wav", unseen = dir / "unseen.wav";
    ASSERT_TRUE (writeWav (analysed, sineTone (440, 2.0, 44100, 2), 44100, 2));
    ASSERT_TRUE (writeWav (unseen, sineTone (660, 2.0, 44100, 2, 0.1f), 44100, 2));

    // Levels no decoding of the file could give: read at all, they were read from the analysis.
    TrackAnalysis a;
    a.duration = 2.0;
    a.source = { true, -23.5, -7.25, 4 };
    std::string error;
    ASSERT_TRUE (AnalysisCache (work.cacheDir()).store (analysed, a, error)) << error;

    render::SourceLevels table (work);
    std::vector<SourceLevel> got;
    ASSERT_TRUE (table.measure ({ analysed, unseen }, got, 2, nullptr, error)) << error;
    ASSERT_EQ (got.size(), 2u);
    EXPECT_NEAR (got[0].lufs, -23.5, 0.01);
    EXPECT_NEAR (got[0].truePeakDb, -7.25, 0.01);
    EXPECT_EQ (got[0].clipRuns, 4);
    SourceLevel direct;
    ASSERT_TRUE (measureSource (unseen, direct, error)) << error;
    EXPECT_NEAR (got[1].lufs, direct.lufs, 0.001);
    EXPECT_NEAR (got[1].truePeakDb, direct.truePeakDb, 0.001);
    // The next render reads the table: a level written into it is what comes back.
    const auto tableFile = work.file ("source_levels.json");
    Json kept;
    ASSERT_TRUE (readJsonFile (tableFile, kept, error)) << error;
    ASSERT_EQ (kept.size(), 1u) << "only the file the analysis had not measured";
    for (auto& [key, entry] : kept.items())
        entry["lufs"] = -31.0;
    writeFile (tableFile, kept.dump());
    std::vector<SourceLevel> again;
    ASSERT_TRUE (table.measure ({ analysed, unseen }, again, 2, nullptr, error)) << error;
    EXPECT_NEAR (again[1].lufs, -31.0, 0.001);

    // A file that is gone fails the whole, by its name.
    fs::remove (unseen);
    EXPECT_FALSE (table.measure ({ analysed, unseen }, again, 2, nullptr, error));
    EXPECT_NE (error.find ("unseen.wav"), std::string::npos) << error;
}
