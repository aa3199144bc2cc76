#pragma once

#include <cstddef>
#include <vector>

namespace elvane::render
{
/** Finds the peaks between samples by 4x oversampling (a windowed-sinc interpolator, 16 taps per phase),
    as true-peak meters do. Streaming: history is kept across calls. For every input frame n it gives the
    largest interpolated magnitude, over all channels, between frames n - delay and n - delay + 1. */
class Oversampler
{
public:
    static constexpr int phases = 4, tapsPerPhase = 16;
    static constexpr size_t delay = tapsPerPhase / 2;

    explicit Oversampler (int channels);

    /** peaks gets one value per frame of the interleaved input. */
    void process (const float* in, size_t frames, std::vector<float>& peaks);

private:
    int channels;
    std::vector<std::vector<float>> work; // per channel: history then the block
    std::vector<float> taps;              // phase-major: taps[p * tapsPerPhase + j]
};

/** Streaming true-peak meter over the same interpolator. */
class TruePeakMeter
{
public:
    explicit TruePeakMeter (int channels) : channels (channels), over (channels) { }
    void add (const float* in, size_t frames);
    /** Flushes the interpolator's tail and returns the peak (linear). */
    double peak();

private:
    int channels;
    Oversampler over;
    std::vector<float> peaks;
    double best = 0;
};
} // namespace elvane::render
