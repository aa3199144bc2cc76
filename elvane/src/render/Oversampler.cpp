// The interpolator is the hot loop of metering and limiting; let the compiler vectorise it.
#pragma GCC optimize("O3")

#include "render/Oversampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace elvane::render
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

/** Every phase of the interpolator over a block, y_p[i] = sum_j h_p[j] * x[i + hist - j], and the largest
    magnitude over the phases folded into pk[i]. xs holds hist samples of history, the block, and room up to
    a whole number of lanes. Built for AVX2 and FMA as well where the compiler can, picked at load time. */
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__ ((target_clones ("arch=x86-64-v3", "default")))
#endif
void blockPeaks (const float* h, const float* xs, size_t hist, size_t frames, float* pk)
{
    constexpr int P = Oversampler::phases, T = Oversampler::tapsPerPhase;
    for (size_t i0 = 0; i0 < frames; i0 += lanes)
    {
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
            pk[i0 + k] = std::max (pk[i0 + k], out[k]);
    }
}
} // namespace

Oversampler::Oversampler (int numChannels)
    : channels (numChannels), work (static_cast<size_t> (numChannels), std::vector<float> (tapsPerPhase - 1, 0.0f)),
      taps (phases * tapsPerPhase)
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
    // Blocks small enough for the cache.
    constexpr size_t block = 4096;
    const size_t ch = static_cast<size_t> (channels), hist = tapsPerPhase - 1;
    for (size_t b = 0; b < frames; b += block)
    {
        const size_t n = std::min (block, frames - b), padded = (n + lanes - 1) / lanes * lanes;
        for (size_t c = 0; c < ch; ++c)
        {
            auto& x = work[c]; // the last hist samples of the channel, then this block
            x.resize (hist + padded, 0.0f);
            for (size_t i = 0; i < n; ++i)
                x[hist + i] = in[(b + i) * ch + c];
            float most = 0;
            for (size_t i = 0; i < hist + n; ++i)
                most = std::max (most, std::abs (x[i]));
            if (most * reach > floor)
                blockPeaks (taps.data(), x.data(), hist, n, peaks.data() + b);
            std::copy (x.begin() + static_cast<long> (n), x.begin() + static_cast<long> (n + hist), x.begin());
            x.resize (hist);
        }
    }
}

void TruePeakMeter::add (const float* in, size_t frames)
{
    // Only what could top the peak so far needs working out.
    over.process (in, frames, peaks, static_cast<float> (best));
    for (float p : peaks)
        best = std::max (best, static_cast<double> (p));
    const size_t n = frames * static_cast<size_t> (channels);
    for (size_t i = 0; i < n; ++i)
        best = std::max (best, static_cast<double> (std::abs (in[i])));
}

double TruePeakMeter::peak()
{
    std::vector<float> zeros (static_cast<size_t> (Oversampler::tapsPerPhase) * static_cast<size_t> (channels), 0.0f);
    add (zeros.data(), Oversampler::tapsPerPhase);
    return best;
}
} // namespace elvane::render
