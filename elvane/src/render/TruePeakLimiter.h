#pragma once

#include "audio/Oversampler.h"

#include <cstddef>
#include <vector>

namespace elvane::render
{
/** A look-ahead limiter that holds the true peak (the peak between samples, found by 8x oversampling) at or
    below a ceiling.

    For every sample the gain that would bring its true peak to the ceiling is found; a running minimum over
    the look-ahead window followed by a moving average of the same length turns that into a gain curve that
    ramps down before a peak arrives and is at or below the needed gain at the peak itself. Release is a slow
    exponential back to unity, so sustained material is not pumped. The output is delayed by latency()
    frames inside the object; finish() flushes it, so the total output has exactly as many frames as the
    input. */
class TruePeakLimiter
{
public:
    TruePeakLimiter (double sampleRate,
                     int channels,
                     double ceilingLinear,
                     double lookaheadSec = 0.005,
                     double releaseSec = 0.2);

    /** Limits frames of interleaved audio and appends the frames that are ready to out. */
    void process (const float* in, size_t frames, std::vector<float>& out);

    /** Appends the frames still held back. */
    void finish (std::vector<float>& out);

    size_t latency() const { return halfTaps + look - 1; }

    /** From now on appends the gain each output frame gets to `trace` (null: stops). */
    void traceGains (std::vector<float>* trace) { gainTrace = trace; }

    /** The lowest gain applied so far (1 = never limited). */
    double minGain() const { return lowest; }

    /** The largest true peak of an interleaved buffer, found with the same 8x oversampling (linear). */
    static double truePeak (const float* in, size_t frames, int channels);

private:
    void frame (const float* x, double intervalPeak, std::vector<float>& out);

    int channels;
    double ceiling, release;
    size_t look, halfTaps = Oversampler::delay;
    Oversampler over;
    std::vector<float> peaks;
    // Delay line of input frames, as a ring.
    std::vector<float> delay;
    size_t ringFrames;
    long long inCount = 0, outCount = 0, fedCount = 0;
    double prevInterval = 0;

    // Sliding minimum over the look-ahead window: indices and values in a ring.
    std::vector<long long> minIdx;
    std::vector<double> minVal;
    size_t minHead = 0, minSize = 0;

    // Released gain and the moving average over it.
    std::vector<double> box;
    size_t boxPos = 0;
    double boxSum, released = 1.0, lowest = 1.0;
    std::vector<float>* gainTrace = nullptr;
};
} // namespace elvane::render
