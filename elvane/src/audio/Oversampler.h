#pragma once

#include <cstddef>
#include <vector>

namespace elvane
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

    /** peaks gets one value per frame of the interleaved input. Where every value of a stretch of a few dozen
        frames would be at or below `floor`, the stretch may be skipped and its values come out lower (0):
        callers that only care about peaks above a level save most of the work. */
    void process (const float* in, size_t frames, std::vector<float>& peaks, float floor = 0.0f);

    /** The largest magnitude over the frames and channels, of the samples and between them. Where it would be at
        or below `floor`, the result may be lower (never below the largest sample): what cannot reach the floor,
        or the largest sample, is skipped. */
    float peak (const float* in, size_t frames, float floor = 0.0f);

private:
    /** Both of the above: per frame into perFrame when given; the largest is returned either way. */
    float run (const float* in, size_t frames, float floor, float* perFrame);

    int channels;
    float reach = 1.0f; // no interpolated value exceeds the largest sample around it by more than this factor
    std::vector<std::vector<float>> work;      // per channel: history then the block
    std::vector<std::vector<float>> groupMost; // per channel: the largest magnitude of each group of the block
    std::vector<unsigned char> needed;         // the groups of a channel's block to work out
    std::vector<float> taps;                   // phase-major: taps[p * tapsPerPhase + j]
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
} // namespace elvane
