#pragma once

#include <cstddef>
#include <vector>

namespace elvane::render
{
/** Finds the peaks between samples by 8x oversampling (a Kaiser-windowed sinc cut off at the input's
    Nyquist frequency, 32 taps per phase). Streaming: history is kept across calls. For every input frame n
    it gives the largest interpolated magnitude, over all channels, between frames n - delay and
    n - delay + 1.

    The interpolator reads at least as high as the usual true-peak meters (4x, or a resampling to 192 kHz)
    also on bright, clipped or square material, whose peaks between samples lie close to the Nyquist
    frequency: a coarser or shorter one reads such peaks up to a decibel low, and a limiter steered by it
    lets them through. */
class Oversampler
{
public:
    static constexpr int phases = 8, tapsPerPhase = 32;
    static constexpr size_t delay = tapsPerPhase / 2;

    explicit Oversampler (int channels);

    /** peaks gets one value per frame of the interleaved input. Where every value of a stretch would be at
        or below `floor`, the stretch may be skipped and its values come out lower (0): callers that only
        care about peaks above a level save most of the work. */
    void process (const float* in, size_t frames, std::vector<float>& peaks, float floor = 0.0f);

private:
    int channels;
    float reach = 1.0f; // no interpolated value exceeds the largest sample around it by more than this factor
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
