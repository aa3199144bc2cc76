#include "render/TruePeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace elvane::render
{
TruePeakLimiter::TruePeakLimiter (double sampleRate,
                                  int numChannels,
                                  double ceilingLinear,
                                  double lookaheadSec,
                                  double releaseSec)
    : channels (numChannels), ceiling (ceilingLinear),
      release (1.0 - std::exp (-1.0 / (std::max (0.001, releaseSec) * sampleRate))),
      look (std::max<size_t> (1, static_cast<size_t> (std::lround (lookaheadSec * sampleRate)))), over (numChannels),
      minIdx (look + 1), minVal (look + 1), box (look, 1.0), boxSum (static_cast<double> (look))
{
    ringFrames = 1;
    while (ringFrames < latency() + 4)
        ringFrames <<= 1;
    delay.assign (ringFrames * static_cast<size_t> (channels), 0.0f);
}

double TruePeakLimiter::truePeak (const float* in, size_t frames, int channels)
{
    TruePeakMeter m (channels);
    m.add (in, frames);
    return m.peak();
}

void TruePeakLimiter::process (const float* in, size_t frames, std::vector<float>& out)
{
    // Peaks under the ceiling ask for no gain change; they need not be worked out.
    over.process (in, frames, peaks, static_cast<float> (ceiling));
    for (size_t f = 0; f < frames; ++f)
    {
        ++fedCount;
        frame (in + f * static_cast<size_t> (channels), peaks[f], out);
    }
}

void TruePeakLimiter::finish (std::vector<float>& out)
{
    const long long real = fedCount;
    std::vector<float> zeros (static_cast<size_t> (channels), 0.0f);
    // Silence pushes the held-back frames out; what it produces itself is not part of the output.
    while (outCount < real)
    {
        over.process (zeros.data(), 1, peaks, static_cast<float> (ceiling));
        frame (zeros.data(), peaks[0], out);
    }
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
    const size_t cap = minVal.size();
    auto wrap = [cap] (size_t i) { return i >= cap ? i - cap : i; };
    while (minSize > 0 && minVal[wrap (minHead + minSize - 1)] >= need)
        --minSize;
    minIdx[wrap (minHead + minSize)] = k;
    minVal[wrap (minHead + minSize)] = need;
    ++minSize;
    const long long p = k - static_cast<long long> (look) + 1;
    while (minIdx[minHead] < p)
    {
        minHead = wrap (minHead + 1);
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
    if (++boxPos == box.size())
        boxPos = 0;
    const double gain = std::min (1.0, boxSum / static_cast<double> (look));
    lowest = std::min (lowest, gain);

    const float* xp = &delay[(static_cast<size_t> (p) & (ringFrames - 1)) * ch];
    for (size_t c = 0; c < ch; ++c)
        out.push_back (static_cast<float> (xp[c] * gain));
    ++outCount;
}
} // namespace elvane::render
