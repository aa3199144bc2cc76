#include "render/TruePeakLimiter.h"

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
} // namespace

const std::vector<double>& TruePeakLimiter::coefficients()
{
    // Windowed-sinc interpolator for 4x, cut off at the input's Nyquist frequency, Kaiser window.
    static const std::vector<double> h = [] {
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
        // Each phase sums to one, so a constant passes unchanged.
        for (int p = 0; p < phases; ++p)
        {
            double s = 0;
            for (int j = 0; j < tapsPerPhase; ++j)
                s += c[static_cast<size_t> (p + phases * j)];
            for (int j = 0; j < tapsPerPhase; ++j)
                c[static_cast<size_t> (p + phases * j)] /= s;
        }
        return c;
    }();
    return h;
}

TruePeakLimiter::TruePeakLimiter (double sampleRate, int numChannels, double ceilingLinear, double lookaheadSec,
                                  double releaseSec)
    : channels (numChannels),
      ceiling (ceilingLinear),
      release (1.0 - std::exp (-1.0 / (std::max (0.001, releaseSec) * sampleRate))),
      look (std::max<size_t> (1, static_cast<size_t> (std::lround (lookaheadSec * sampleRate)))),
      history (static_cast<size_t> (numChannels), std::vector<float> (tapsPerPhase, 0.0f)),
      minIdx (look + 1),
      minVal (look + 1),
      box (look, 1.0),
      boxSum (static_cast<double> (look))
{
    ringFrames = 1;
    while (ringFrames < latency() + 4)
        ringFrames <<= 1;
    delay.assign (ringFrames * static_cast<size_t> (channels), 0.0f);
}

double TruePeakLimiter::oversampledPeak (size_t c) const
{
    // history[c] holds the last tapsPerPhase samples, oldest first; the newest is x[n].
    const auto& h = coefficients();
    const auto& x = history[c];
    double peak = 0;
    for (int p = 0; p < phases; ++p)
    {
        double y = 0;
        for (int j = 0; j < tapsPerPhase; ++j)
            y += h[static_cast<size_t> (p + phases * j)] * x[static_cast<size_t> (tapsPerPhase - 1 - j)];
        peak = std::max (peak, std::abs (y));
    }
    return peak;
}

double TruePeakLimiter::truePeak (const float* in, size_t frames, int channels)
{
    TruePeakLimiter probe (48000.0, channels, 1.0);
    double peak = 0;
    for (size_t f = 0; f < frames + tapsPerPhase; ++f)
        for (int c = 0; c < channels; ++c)
        {
            auto& x = probe.history[static_cast<size_t> (c)];
            std::rotate (x.begin(), x.begin() + 1, x.end());
            const float v = f < frames ? in[f * static_cast<size_t> (channels) + static_cast<size_t> (c)] : 0.0f;
            x.back() = v;
            peak = std::max ({ peak, static_cast<double> (std::abs (v)), probe.oversampledPeak (static_cast<size_t> (c)) });
        }
    return peak;
}

void TruePeakLimiter::process (const float* in, size_t frames, std::vector<float>& out)
{
    out.reserve (out.size() + frames * static_cast<size_t> (channels));
    std::vector<float> x (static_cast<size_t> (channels));
    for (size_t f = 0; f < frames; ++f)
    {
        double interval = 0;
        for (int c = 0; c < channels; ++c)
        {
            auto& h = history[static_cast<size_t> (c)];
            std::copy (h.begin() + 1, h.end(), h.begin());
            h.back() = x[static_cast<size_t> (c)] = in[f * static_cast<size_t> (channels) + static_cast<size_t> (c)];
            interval = std::max (interval, oversampledPeak (static_cast<size_t> (c)));
        }
        ++fedCount;
        frame (x.data(), interval, out);
    }
}

void TruePeakLimiter::finish (std::vector<float>& out)
{
    const long long real = fedCount;
    std::vector<float> zeros (static_cast<size_t> (channels), 0.0f);
    while (outCount < real)
    {
        double interval = 0;
        for (int c = 0; c < channels; ++c)
        {
            auto& h = history[static_cast<size_t> (c)];
            std::copy (h.begin() + 1, h.end(), h.begin());
            h.back() = 0.0f;
            interval = std::max (interval, oversampledPeak (static_cast<size_t> (c)));
        }
        frame (zeros.data(), interval, out);
    }
    // Frames produced from the zero padding are not part of the output.
    out.resize (out.size() - static_cast<size_t> (outCount - real) * static_cast<size_t> (channels));
    outCount = real;
}

void TruePeakLimiter::frame (const float* x, double interval, std::vector<float>& out)
{
    const size_t ch = static_cast<size_t> (channels);
    const long long n = inCount++;
    std::copy (x, x + ch, delay.begin() + static_cast<long> ((static_cast<size_t> (n) & (ringFrames - 1)) * ch));

    // The interpolated values of frame n lie between samples k and k+1.
    const long long k = n - static_cast<long long> (halfTaps);
    const double before = prevInterval;
    prevInterval = interval;
    if (k < 0)
        return;

    const float* xk = &delay[(static_cast<size_t> (k) & (ringFrames - 1)) * ch];
    double peak = std::max (before, interval);
    for (size_t c = 0; c < ch; ++c)
        peak = std::max (peak, static_cast<double> (std::abs (xk[c])));
    const double need = peak > ceiling ? ceiling / peak : 1.0;

    // Running minimum of the needed gain over [p, p + look - 1].
    while (minSize > 0 && minVal[(minHead + minSize - 1) % minVal.size()] >= need)
        --minSize;
    minIdx[(minHead + minSize) % minIdx.size()] = k;
    minVal[(minHead + minSize) % minVal.size()] = need;
    ++minSize;
    const long long p = k - static_cast<long long> (look) + 1;
    while (minIdx[minHead] < p)
    {
        minHead = (minHead + 1) % minIdx.size();
        --minSize;
    }
    if (p < 0)
        return;

    released = std::min (minVal[minHead], released + (1.0 - released) * release);
    if (p == 0)
    {
        // Nothing precedes the first frame to ramp down from: the average starts at the first gain.
        std::fill (box.begin(), box.end(), released);
        boxSum = released * static_cast<double> (look);
    }
    boxSum += released - box[boxPos];
    box[boxPos] = released;
    boxPos = (boxPos + 1) % box.size();
    const double gain = std::min (1.0, boxSum / static_cast<double> (look));
    lowest = std::min (lowest, gain);

    const float* xp = &delay[(static_cast<size_t> (p) & (ringFrames - 1)) * ch];
    for (size_t c = 0; c < ch; ++c)
        out.push_back (static_cast<float> (xp[c] * gain));
    ++outCount;
}
} // namespace elvane::render
