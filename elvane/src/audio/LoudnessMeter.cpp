#include "audio/LoudnessMeter.h"

#include <algorithm>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace elvane
{
namespace
{
/** Blocks and windows quieter than this (as an energy: -70 LUFS) are left out of every measure. */
const double absoluteGate = std::pow (10.0, (-70.0 + 0.691) / 10.0);
constexpr int blockSteps = 4, windowSteps = 30, windowHopSteps = 10;
constexpr double relativeGateLu = -10.0, rangeGateLu = -20.0;
constexpr double rangeLow = 0.10, rangeHigh = 0.95;

/** Where the decaying filter would reach the denormal range (after silence), it runs many times slower: such
    values are flushed to zero while the meter works, as libebur128 does. */
struct FlushDenormals
{
#if defined(__SSE2__)
    unsigned int saved = _mm_getcsr();
    FlushDenormals() { _mm_setcsr (saved | 0x8040); }
    ~FlushDenormals() { _mm_setcsr (saved); }
#endif
};

/** Runs the fourth-order K-weighting over n frames and adds the squares of its output to sum. The feedback is
    summed oldest first: each state then waits on as many multiply-adds as samples have passed since it was
    made, one a sample. Built for FMA as well where the compiler can, picked at load time. */
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__ ((target_clones ("arch=x86-64-v3", "default")))
#endif
void kWeightMono (const float* in, long n, const double* b, const double* a, double (*state)[4], double* sum)
{
    double v1 = state[0][0], v2 = state[0][1], v3 = state[0][2], v4 = state[0][3], s = sum[0];
    for (long i = 0; i < n; ++i)
    {
        const double v0 = static_cast<double> (in[i]) - a[4] * v4 - a[3] * v3 - a[2] * v2 - a[1] * v1;
        const double y = b[0] * v0 + b[1] * v1 + b[2] * v2 + b[3] * v3 + b[4] * v4;
        s += y * y;
        v4 = v3;
        v3 = v2;
        v2 = v1;
        v1 = v0;
    }
    state[0][0] = v1;
    state[0][1] = v2;
    state[0][2] = v3;
    state[0][3] = v4;
    sum[0] = s;
}

/** Both channels of a frame as one vector of two doubles. */
using Pair = double __attribute__ ((vector_size (16)));

/** The same on both channels of stereo at once, in half the instructions. */
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__ ((target_clones ("arch=x86-64-v3", "default")))
#endif
void kWeightStereo (const float* in, long n, const double* b, const double* a, double (*state)[4], double* sum)
{
    Pair v1 = { state[0][0], state[1][0] }, v2 = { state[0][1], state[1][1] }, v3 = { state[0][2], state[1][2] },
         v4 = { state[0][3], state[1][3] }, s = { sum[0], sum[1] };
    for (long i = 0; i < n; ++i)
    {
        const Pair x = { static_cast<double> (in[2 * i]), static_cast<double> (in[2 * i + 1]) };
        const Pair v0 = x - a[4] * v4 - a[3] * v3 - a[2] * v2 - a[1] * v1;
        const Pair y = b[0] * v0 + b[1] * v1 + b[2] * v2 + b[3] * v3 + b[4] * v4;
        s += y * y;
        v4 = v3;
        v3 = v2;
        v2 = v1;
        v1 = v0;
    }
    for (int c = 0; c < 2; ++c)
    {
        state[c][0] = v1[c];
        state[c][1] = v2[c];
        state[c][2] = v3[c];
        state[c][3] = v4[c];
        sum[c] = s[c];
    }
}

/** The mean of the energies at or above `gate`, and how many there were. */
double meanFrom (const std::vector<double>& energies, double gate, size_t& count)
{
    double total = 0;
    count = 0;
    for (double e : energies)
        if (e >= gate)
        {
            total += e;
            ++count;
        }
    return count > 0 ? total / static_cast<double> (count) : 0.0;
}

double gatedLoudness (const std::vector<double>& blocks)
{
    size_t n = 0;
    const double mean = meanFrom (blocks, absoluteGate, n);
    if (n == 0)
        return -HUGE_VAL;
    const double relative = std::max (absoluteGate, mean * std::pow (10.0, relativeGateLu / 10.0));
    const double gated = meanFrom (blocks, relative, n);
    return n > 0 ? LoudnessMeter::lufsOf (gated) : -HUGE_VAL;
}
} // namespace

LoudnessMeter::LoudnessMeter (int sampleRate, int numChannels)
    : channels (std::clamp (numChannels, 1, 2)), step (std::max (1, (sampleRate + 5) / 10))
{
    // The two stages of BS.1770's K-weighting (a high shelf for the head, a high-pass under the bass) from their
    // analogue prototypes at this rate, multiplied into one fourth-order filter.
    const double rate = std::max (1, sampleRate);
    double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan (M_PI * f0 / rate);
    const double vh = std::pow (10.0, gainDb / 20.0), vb = std::pow (vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    const double pb[3] = { (vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0 };
    const double pa[3] = { 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0 };
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan (M_PI * f0 / rate);
    const double rb[3] = { 1.0, -2.0, 1.0 };
    const double ra[3] = { 1.0,
                           2.0 * (k * k - 1.0) / (1.0 + k / q + k * k),
                           (1.0 - k / q + k * k) / (1.0 + k / q + k * k) };
    for (int i = 0; i < 5; ++i)
        for (int j = std::max (0, i - 2); j <= std::min (2, i); ++j)
        {
            b[i] += pb[j] * rb[i - j];
            a[i] += pa[j] * ra[i - j];
        }
}

void LoudnessMeter::add (const float* frames, long count)
{
    const FlushDenormals flush;
    while (count > 0)
    {
        const long n = std::min (count, step - inStep);
        if (channels == 2)
            kWeightStereo (frames, n, b, a, state, sum);
        else
            kWeightMono (frames, n, b, a, state, sum);
        frames += n * channels;
        count -= n;
        if ((inStep += n) == step)
        {
            steps.push_back ((sum[0] + sum[1]) / static_cast<double> (step));
            sum[0] = sum[1] = 0;
            inStep = 0;
        }
    }
}

void LoudnessMeter::blocks (std::vector<double>& out) const
{
    // A block is the mean of four steps, one ending at every step from the fourth on.
    for (size_t i = blockSteps - 1; i < steps.size(); ++i)
        out.push_back ((steps[i - 3] + steps[i - 2] + steps[i - 1] + steps[i]) / blockSteps);
}

double LoudnessMeter::integrated() const { return integrated ({ this }); }

double LoudnessMeter::integrated (const std::vector<const LoudnessMeter*>& meters)
{
    std::vector<double> all;
    for (const auto* m : meters)
        if (m != nullptr)
            m->blocks (all);
    return gatedLoudness (all);
}

double LoudnessMeter::range() const
{
    // Windows of 3 s, the first ending at 3 s, then one every second.
    std::vector<double> windows;
    for (size_t end = windowSteps; end <= steps.size(); end += windowHopSteps)
    {
        double e = 0;
        for (size_t j = end - windowSteps; j < end; ++j)
            e += steps[j];
        if ((e /= windowSteps) >= absoluteGate)
            windows.push_back (e);
    }
    if (windows.empty())
        return 0.0;
    std::sort (windows.begin(), windows.end());
    double mean = 0;
    for (double e : windows)
        mean += e;
    mean /= static_cast<double> (windows.size());
    const double gate = mean * std::pow (10.0, rangeGateLu / 10.0);
    const auto first = std::lower_bound (windows.begin(), windows.end(), gate);
    const auto n = static_cast<size_t> (windows.end() - first);
    if (n == 0)
        return 0.0;
    const double lo = first[static_cast<long> ((n - 1) * rangeLow + 0.5)];
    const double hi = first[static_cast<long> ((n - 1) * rangeHigh + 0.5)];
    return lufsOf (hi) - lufsOf (lo);
}
} // namespace elvane
