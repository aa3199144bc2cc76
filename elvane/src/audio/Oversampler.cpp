// The interpolator is the hot loop of metering and limiting; let the compiler vectorise it.
#pragma GCC optimize("O3")

#include "audio/Oversampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace elvane
{
namespace
{
double besselI0 (double x)
{
    double sum = 1.0, term = 1.0;
    for (int k = 1; k < 40; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }
    return sum;
}
/** Eight floats worked on as one (two SSE registers, or one AVX register where there is AVX). */
using Vec = float __attribute__ ((vector_size (32)));
constexpr size_t vecFloats = sizeof (Vec) / sizeof (float);
/** Vectors of frames worked out side by side: enough independent sums to keep the multipliers busy, few
    enough to stay in registers. */
constexpr size_t sums = 8;
constexpr size_t lanes = sums * vecFloats;

/** Every phase of the interpolator over a block, y_p[i] = sum_j h_p[j] * x[i + hist - j], for the groups of
    `lanes` frames marked needed, and the largest magnitude over the phases: folded into pk[i] for each frame,
    or into `largest` for the block. xs holds hist samples of history, the block, and room up to a whole number
    of lanes. */
template <bool eachFrame>
__attribute__ ((always_inline)) inline void phasePeaks (const float* h,
                                                        const float* xs,
                                                        size_t hist,
                                                        size_t frames,
                                                        const unsigned char* needed,
                                                        float* pk,
                                                        float& largest)
{
    constexpr int P = Oversampler::phases, T = Oversampler::tapsPerPhase;
    for (size_t i0 = 0, g = 0; i0 < frames; i0 += lanes, ++g)
    {
        if (needed[g] == 0)
            continue;
        Vec most[sums] = {};
        for (int p = 0; p < P; ++p)
        {
            Vec acc[sums] = {};
            for (int j = 0; j < T; ++j)
            {
                const float hj = h[p * T + j];
                const float* src = xs + hist - static_cast<size_t> (j) + i0;
#pragma GCC unroll 8
                for (size_t v = 0; v < sums; ++v)
                {
                    Vec x;
                    std::memcpy (&x, src + v * vecFloats, sizeof (x));
                    acc[v] += hj * x;
                }
            }
#pragma GCC unroll 8
            for (size_t v = 0; v < sums; ++v)
            {
                const Vec a = acc[v] < 0 ? -acc[v] : acc[v];
                most[v] = a > most[v] ? a : most[v];
            }
        }
        float out[lanes];
        std::memcpy (out, most, sizeof (out));
        const size_t n = std::min (lanes, frames - i0);
        for (size_t k = 0; k < n; ++k)
        {
            if constexpr (eachFrame)
                pk[i0 + k] = std::max (pk[i0 + k], out[k]);
            else
                largest = std::max (largest, out[k]);
        }
    }
}

/** The largest magnitude of lanes samples. */
float groupMagnitude (const float* x)
{
    Vec m = {};
    for (size_t v = 0; v < sums; ++v)
    {
        Vec a;
        std::memcpy (&a, x + v * vecFloats, sizeof (a));
        a = a < 0 ? -a : a;
        m = a > m ? a : m;
    }
    float out = 0;
    for (size_t k = 0; k < vecFloats; ++k)
        out = std::max (out, m[k]);
    return out;
}

// Built for AVX2 and FMA as well where the compiler can, picked at load time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__ ((target_clones ("arch=x86-64-v3", "default")))
#endif
void framePeaks (const float* h, const float* xs, size_t hist, size_t frames, const unsigned char* needed, float* pk)
{
    float unused = 0;
    phasePeaks<true> (h, xs, hist, frames, needed, pk, unused);
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__ ((target_clones ("arch=x86-64-v3", "default")))
#endif
float blockPeak (const float* h, const float* xs, size_t hist, size_t frames, const unsigned char* needed)
{
    float largest = 0;
    phasePeaks<false> (h, xs, hist, frames, needed, nullptr, largest);
    return largest;
}
} // namespace

Oversampler::Oversampler (int numChannels)
    : channels (numChannels), work (static_cast<size_t> (numChannels), std::vector<float> (tapsPerPhase - 1, 0.0f)),
      groupMost (static_cast<size_t> (numChannels)), taps (phases * tapsPerPhase)
{
    // Windowed sinc cut off at the input's Nyquist frequency (Kaiser window); each phase sums to one.
    const int n = phases * tapsPerPhase;
    const double beta = 6.0, mid = (n - 1) / 2.0;
    std::vector<double> c (static_cast<size_t> (n));
    for (int k = 0; k < n; ++k)
    {
        const double t = (k - mid) / phases;
        const double sinc = std::abs (t) < 1e-12 ? 1.0 : std::sin (M_PI * t) / (M_PI * t);
        const double r = (k - mid) / mid;
        c[static_cast<size_t> (k)] = sinc * besselI0 (beta * std::sqrt (std::max (0.0, 1.0 - r * r))) / besselI0 (beta);
    }
    for (int p = 0; p < phases; ++p)
    {
        double s = 0;
        for (int j = 0; j < tapsPerPhase; ++j)
            s += c[static_cast<size_t> (p + phases * j)];
        double sum = 0;
        for (int j = 0; j < tapsPerPhase; ++j)
        {
            const double h = c[static_cast<size_t> (p + phases * j)] / s;
            taps[static_cast<size_t> (p * tapsPerPhase + j)] = static_cast<float> (h);
            sum += std::abs (h);
        }
        reach = std::max (reach, static_cast<float> (sum * 1.001));
    }
}

void Oversampler::process (const float* in, size_t frames, std::vector<float>& peaks, float floor)
{
    peaks.assign (frames, 0.0f);
    run (in, frames, floor, peaks.data());
}

float Oversampler::peak (const float* in, size_t frames, float floor) { return run (in, frames, floor, nullptr); }

// The bounds over every group cost a good part of a pass where most groups are skipped: built for AVX2 as well.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__ ((target_clones ("arch=x86-64-v3", "default")))
#endif
float Oversampler::run (const float* in, size_t frames, float floor, float* perFrame)
{
    // Blocks small enough for the cache.
    constexpr size_t block = 4096;
    const size_t ch = static_cast<size_t> (channels), hist = tapsPerPhase - 1;
    float largest = 0;
    for (size_t b = 0; b < frames; b += block)
    {
        const size_t n = std::min (block, frames - b), padded = (n + lanes - 1) / lanes * lanes;
        const size_t groups = padded / lanes;
        // Each channel: the last hist samples, then this block, then silence up to a whole group; and the largest
        // magnitude of each group of lanes samples (the last one short), which bounds what it can reach.
        float samples = 0;
        for (auto& x : work)
            x.resize (hist + padded);
        if (ch == 2)
        {
            float* left = work[0].data() + hist;
            float* right = work[1].data() + hist;
            const float* from = in + 2 * b;
            for (size_t i = 0; i < n; ++i)
            {
                left[i] = from[2 * i];
                right[i] = from[2 * i + 1];
            }
        }
        else
            for (size_t c = 0; c < ch; ++c)
                for (size_t i = 0; i < n; ++i)
                    work[c][hist + i] = in[(b + i) * ch + c];
        for (size_t c = 0; c < ch; ++c)
        {
            auto& x = work[c];
            std::fill (x.begin() + static_cast<long> (hist + n), x.end(), 0.0f);
            auto& g = groupMost[c];
            g.resize (groups + 1);
            for (size_t k = 0; k < groups; ++k)
                g[k] = groupMagnitude (x.data() + k * lanes);
            float tail = 0;
            for (size_t i = groups * lanes; i < hist + padded; ++i)
                tail = std::max (tail, std::abs (x[i]));
            g[groups] = tail;
            // The history is the samples of the block before: counted again, they change no peak.
            samples = std::max ({ samples, tail, *std::max_element (g.begin(), g.end()) });
        }
        // A peak is never below the largest sample: only what could top that, or the floor, needs working out.
        const float enough = perFrame != nullptr ? floor : std::max ({ floor, largest, samples });
        largest = std::max (largest, samples);
        for (size_t c = 0; c < ch; ++c)
        {
            // A group's values reach back hist samples, into the group before: the two together bound them.
            const auto& g = groupMost[c];
            needed.resize (groups);
            bool any = false;
            for (size_t k = 0; k < groups; ++k)
                any |= (needed[k] = std::max (g[k], g[k + 1]) * reach > enough) != 0;
            if (any && perFrame != nullptr)
                framePeaks (taps.data(), work[c].data(), hist, n, needed.data(), perFrame + b);
            else if (any)
                largest = std::max (largest, blockPeak (taps.data(), work[c].data(), hist, n, needed.data()));
            // The history for the next block; the buffer keeps its size, so the next block needs no clearing.
            auto& x = work[c];
            std::copy (x.begin() + static_cast<long> (n), x.begin() + static_cast<long> (n + hist), x.begin());
        }
    }
    return largest;
}

void TruePeakMeter::add (const float* in, size_t frames)
{
    // Only what could top the peak so far needs working out.
    best = std::max (best, static_cast<double> (over.peak (in, frames, static_cast<float> (best))));
}

double TruePeakMeter::peak()
{
    std::vector<float> zeros (static_cast<size_t> (Oversampler::tapsPerPhase) * static_cast<size_t> (channels), 0.0f);
    add (zeros.data(), Oversampler::tapsPerPhase);
    return best;
}
} // namespace elvane
