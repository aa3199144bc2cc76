// The interpolator is the hot loop of metering and limiting; let the compiler vectorise it.
#pragma GCC optimize("O3")

#include "render/Oversampler.h"

#include <algorithm>
#include <cmath>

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
/** One phase of the interpolator over a block: y[i] = sum_j h[j] * x[i + hist - j], folded into the peaks.
    Built for AVX2 as well where the compiler can, picked at load time. */
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__ ((target_clones ("avx2", "default")))
#endif
void phasePeaks (const float* h, int taps, const float* xs, size_t hist, size_t frames, float* y, float* pk)
{
    std::fill (y, y + frames, 0.0f);
    for (int j = 0; j < taps; ++j)
    {
        const float hj = h[j];
        const float* src = xs + hist - static_cast<size_t> (j);
        for (size_t i = 0; i < frames; ++i)
            y[i] += hj * src[i];
    }
    for (size_t i = 0; i < frames; ++i)
        pk[i] = std::max (pk[i], std::abs (y[i]));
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
        for (int j = 0; j < tapsPerPhase; ++j)
            taps[static_cast<size_t> (p * tapsPerPhase + j)] =
                static_cast<float> (c[static_cast<size_t> (p + phases * j)] / s);
    }
}

void Oversampler::process (const float* in, size_t frames, std::vector<float>& peaks)
{
    peaks.assign (frames, 0.0f);
    // Blocks small enough for the cache: the interpolator runs over each one 64 times.
    constexpr size_t block = 4096;
    const size_t ch = static_cast<size_t> (channels), hist = tapsPerPhase - 1;
    std::vector<float> y (block);
    for (size_t b = 0; b < frames; b += block)
    {
        const size_t n = std::min (block, frames - b);
        for (size_t c = 0; c < ch; ++c)
        {
            auto& x = work[c]; // the last hist samples of the channel, then this block
            x.resize (hist + n);
            for (size_t i = 0; i < n; ++i)
                x[hist + i] = in[(b + i) * ch + c];
            for (int p = 0; p < phases; ++p)
                phasePeaks (&taps[static_cast<size_t> (p * tapsPerPhase)],
                            tapsPerPhase,
                            x.data(),
                            hist,
                            n,
                            y.data(),
                            peaks.data() + b);
            std::copy (x.end() - static_cast<long> (hist), x.end(), x.begin());
            x.resize (hist);
        }
    }
}

void TruePeakMeter::add (const float* in, size_t frames)
{
    over.process (in, frames, peaks);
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
