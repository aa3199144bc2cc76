// Measuring the written files as a listener's meter reads them.
#include "../support/AudioFixture.h"
#include "../support/ToolRun.h"
#include "OutsideMeter.h"
#include "render/FileLevels.h"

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
