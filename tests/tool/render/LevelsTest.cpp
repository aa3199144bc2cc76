// Measuring the written files as a listener's meter reads them.
#include "../support/ToolRun.h"
#include "OutsideMeter.h"
#include "audio_support/AudioFixture.h"
#include "render/FileLevels.h"
#include "render/LoudnessGain.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace elvane::render;
using namespace elvane::test;
namespace fs = std::filesystem;

namespace
{
/** Twelve seconds (stretches of the measurement meet inside) of a tone and bursts of hard-clipped noise,
    whose peaks between samples lie near the Nyquist frequency; after a little silence, as a demo begins. */
std::vector<float> brightProgram (int rate)
{
    const size_t n = static_cast<size_t> (12 * rate);
    std::vector<float> v (n * 2, 0.0f);
    uint32_t seed = 99;
    for (size_t i = static_cast<size_t> (rate / 10); i < n; ++i)
    {
        const double t = static_cast<double> (i) / rate;
        seed = seed * 1664525u + 1013904223u;
        const double noise = (seed >> 8) / 8388608.0 - 1.0;
        const bool burst = std::fmod (t, 1.3) < 0.2;
        for (size_t c = 0; c < 2; ++c)
            v[2 * i + c] = static_cast<float> (0.3 * std::sin (2 * M_PI * (330 + 110 * c) * t)
                                               + (burst ? std::clamp (2.0 * noise, -0.6, 0.6) : 0.0));
    }
    return v;
}
} // namespace

// ffmpeg prints one decimal: the measurement must land within its rounding, at 44.1 and 48 kHz, on the WAV
// and on the decoded MP3.
TEST (FileLevels, ReadsWhatFFmpegsMeterReads)
{
    for (const int rate : { 44100, 48000 })
    {
        TempDir dir;
        const auto wav = dir / "bright.wav", mp3 = dir / "bright.mp3";
        ASSERT_TRUE (writeWav (wav, brightProgram (rate), rate, 2));
        ASSERT_TRUE (encodeWith (wav, mp3));
        for (const auto& file : { wav, mp3 })
        {
            SCOPED_TRACE (file.filename().string() + " at " + std::to_string (rate));
            FileLevels ours;
            std::string error;
            ASSERT_TRUE (measureFile (file, ours, error, 3)) << error;
            const auto theirs = ffmpegMeter (file);
            ASSERT_FALSE (std::isnan (theirs.lufs));
            ASSERT_FALSE (std::isnan (theirs.truePeakDb));
            EXPECT_NEAR (ours.lufs, theirs.lufs, 0.06);
            EXPECT_NEAR (ours.truePeakDb, theirs.truePeakDb, 0.06);
        }
    }
}

TEST (FileLevels, AFileThatCannotBeReadIsAFailure)
{
    TempDir dir;
    writeFile (dir / "broken.wav", "RIFF not really");
    FileLevels l;
    std::string error;
    EXPECT_FALSE (measureFile (dir / "broken.wav", l, error));
    EXPECT_FALSE (error.empty());
    EXPECT_FALSE (measureFile (dir / "missing.mp3", l, error));
}

// The search for the gain that brings the limited demo to its loudness: each step follows the slope of the
// last two tries, within what a limiter can do.
TEST (LoudnessGain, LevelSearchSteps)
{
    struct Row
    {
        const char* name;
        std::vector<LevelTry> tries;
        double firstSlope, next;
    };
    const Row rows[] = {
        { "nothing tried yet", {}, 1.0, 0.0 },
        { "a first step takes the miss whole", { { 0, -16 } }, 1.0, 2.0 },
        { "or as much more as the slope known asks", { { 0, -16 } }, 0.5, 4.0 },
        { "the slope of the last two tries", { { -3, -17 }, { 0, -16 }, { 2, -15 } }, 1.0, 4.0 },
        { "a limiter never gives more than it is given", { { 0, -16 }, { 1, -14.5 } }, 1.0, 1.5 },
        { "past the target it steps back", { { 0, -15 }, { 3, -13 } }, 1.0, 1.5 },
        { "a flat slope still moves, up to the boost cap", { { 0, -16 }, { 2, -15.98 } }, 1.0, maxBoostDb },
        { "two tries at one gain keep the slope known", { { 1, -15 }, { 1, -15 } }, 0.25, 5.0 },
    };
    for (const auto& r : rows)
        EXPECT_NEAR (nextGainDb (r.tries, -14.0, r.firstSlope), r.next, 1e-9) << r.name;
    EXPECT_NEAR (levelSlope ({ { 0, -20 }, { 10, -19.9 } }), minLevelSlope, 1e-12);
}
