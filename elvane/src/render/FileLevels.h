#pragma once

#include "audio/ClipCounter.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace elvane::render
{
/** The loudness and true peak of a written audio file, as a listener's meter reads them. */
struct FileLevels
{
    double lufs = -HUGE_VAL;       ///< integrated loudness (EBU R128)
    double truePeakDb = -HUGE_VAL; ///< dBTP
    double lra = -HUGE_VAL;        ///< loudness range (LU)
    /** Runs of at least clipRunSamples samples in a row of a channel at full scale: the marks of a
        master clipped on its way to the file. */
    long long clipRuns = 0;
};

/** The rate a true-peak meter looks at the audio at: FFmpeg's EBU R128 meter resamples to it. */
constexpr int truePeakRate = 192000;

/** Decodes the file and measures it: the integrated loudness and the loudness range with libebur128, the runs
    of full-scale samples, and the true peak the way
    FFmpeg's EBU R128 meter finds it, the audio resampled to 192 kHz by libswresample (its default filter,
    4x at 48 kHz) and the largest magnitude taken. That is the meter users check a file with; other meters
    differ by some tenths of a decibel on bright or clipped material, as their interpolators do.
    The peak is measured on up to `threads` stretches side by side. */
bool measureFile (const std::filesystem::path& file, FileLevels& out, std::string& error, int threads = 2);

/** The true peak (linear) of interleaved stereo frames as measureFile finds it. Frames before `countFrom`
    only prime the resampler; with `last` the resampler's tail is flushed, otherwise the frames near the
    end wait for what follows (the caller hands them again at the start of the next call). */
double resampledPeak (const float* frames, long count, int sampleRate, long countFrom, bool last);
} // namespace elvane::render
