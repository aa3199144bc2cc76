#include "analysis/BeatTracker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace elvane
{
std::vector<float> normalisedOnset (const std::vector<float>& onset, double frameSeconds)
{
    const long n = (long) onset.size();
    std::vector<float> out ((size_t) n, 0.0f);
    if (n == 0)
        return out;
    // subtract a one-second running mean: what is left are the attacks above the texture
    const long half = std::max (1L, (long) std::lround (0.5 / frameSeconds));
    std::vector<double> prefix ((size_t) n + 1, 0.0);
    for (long i = 0; i < n; ++i)
        prefix[(size_t) i + 1] = prefix[(size_t) i] + onset[(size_t) i];
    double sumSq = 0;
    for (long i = 0; i < n; ++i)
    {
        const long a = std::max (0L, i - half), b = std::min (n, i + half + 1);
        const double mean = (prefix[(size_t) b] - prefix[(size_t) a]) / (double) (b - a);
        const double v = std::max (0.0, onset[(size_t) i] - mean);
        out[(size_t) i] = (float) v;
        sumSq += v * v;
    }
    const double sd = std::sqrt (sumSq / (double) n);
    if (sd > 1e-9)
        for (auto& v : out)
            v = (float) (v / sd);
    return out;
}

Beats trackBeats (const std::vector<float>& onsetRaw, double frameSeconds)
{
    Beats beats;
    const auto o = normalisedOnset (onsetRaw, frameSeconds);
    const long n = (long) o.size();
    const long minLag = (long) std::floor (60.0 / 200.0 / frameSeconds);
    const long maxLag = (long) std::ceil (60.0 / 60.0 / frameSeconds);
    if (n < maxLag * 4)
        return beats;

    // autocorrelation of a slightly smoothed envelope: sharp attacks would only line up at
    // whole-frame lags, and most tempi fall between frames
    std::vector<float> sm ((size_t) n, 0.0f);
    for (long i = 0; i < n; ++i)
    {
        double acc = 0, w = 0;
        for (long k = -3; k <= 3; ++k)
            if (i + k >= 0 && i + k < n)
            {
                const double g = std::exp (-0.5 * (double) (k * k) / 2.25);
                acc += g * o[(size_t) (i + k)];
                w += g;
            }
        sm[(size_t) i] = (float) (acc / w);
    }
    std::vector<double> ac ((size_t) (4 * maxLag + 3), 0.0);
    for (long lag = 1; lag < (long) ac.size(); ++lag)
    {
        double s = 0;
        for (long i = lag; i < n; ++i)
            s += (double) sm[(size_t) i] * sm[(size_t) (i - lag)];
        ac[(size_t) lag] = s / (double) (n - lag);
    }
    auto acAt = [&] (double x)
    {
        const long k = (long) std::floor (x);
        if (k < 0 || k + 1 >= (long) ac.size())
            return 0.0;
        const double f = x - (double) k;
        return (1.0 - f) * ac[(size_t) k] + f * ac[(size_t) k + 1];
    };

    // the period whose multiples (two beats, a bar) line up best, leaning towards moderate tempi
    double best = -1, period = 0;
    for (double p = (double) minLag; p <= (double) maxLag; p += 0.05)
    {
        const double bpm = 60.0 / (p * frameSeconds);
        const double w = std::exp (-0.5 * std::pow (std::log2 (bpm / 120.0) / 0.6, 2.0));
        const double s = w * (acAt (p) + 0.5 * acAt (2 * p) + 0.25 * acAt (3 * p) + 0.5 * acAt (4 * p));
        if (s > best)
        {
            best = s;
            period = p;
        }
    }
    beats.period = period;

    // dynamic programming (cumulative score with a log-interval penalty)
    const double alpha = 100.0;
    std::vector<double> score ((size_t) n, 0.0);
    std::vector<long> back ((size_t) n, -1);
    const long lo = (long) std::lround (period * 0.5), hi = (long) std::lround (period * 2.0);
    for (long t = 0; t < n; ++t)
    {
        double bestPrev = 0;
        long arg = -1;
        for (long tau = t - hi; tau <= t - lo; ++tau)
        {
            if (tau < 0)
                continue;
            const double dev = std::log ((double) (t - tau) / period);
            const double s = score[(size_t) tau] - alpha * dev * dev;
            if (arg < 0 || s > bestPrev)
            {
                bestPrev = s;
                arg = tau;
            }
        }
        score[(size_t) t] = o[(size_t) t] + (arg >= 0 ? std::max (0.0, bestPrev) : 0.0);
        back[(size_t) t] = (arg >= 0 && bestPrev > 0) ? arg : -1;
    }
    // end on the best beat within the last period
    long t = n - 1;
    double bestEnd = -1;
    for (long i = std::max (0L, n - 1 - (long) std::lround (period)); i < n; ++i)
        if (score[(size_t) i] > bestEnd)
        {
            bestEnd = score[(size_t) i];
            t = i;
        }
    std::vector<double> frames;
    for (; t >= 0; t = back[(size_t) t])
    {
        frames.push_back ((double) t);
        if (back[(size_t) t] < 0)
            break;
    }
    std::reverse (frames.begin(), frames.end());

    // beats before the first found one (quiet intros) continue the grid backwards
    while (!frames.empty() && frames.front() - period >= 0)
        frames.insert (frames.begin(), frames.front() - period);
    beats.frames = std::move (frames);
    return beats;
}

std::vector<BeatMark> markBeats (const std::vector<float>& onsetRaw, const Beats& beats, double frameSeconds)
{
    std::vector<BeatMark> out;
    const auto o = normalisedOnset (onsetRaw, frameSeconds);
    const long n = (long) o.size();
    if (n < 3)
        return out;
    std::vector<double> prefix ((size_t) n + 1, 0.0);
    for (long i = 0; i < n; ++i)
        prefix[(size_t) i + 1] = prefix[(size_t) i] + o[(size_t) i];
    // the surroundings: a second either side, the texture the attack has to stand out of
    const long around = std::max (2L, (long) std::lround (1.0 / frameSeconds));
    for (double f : beats.frames)
    {
        const long b = std::clamp ((long) std::lround (f), 1L, n - 2);
        long peak = b;
        for (long k = b - 1; k <= b + 1; ++k)
            if (o[(size_t) k] > o[(size_t) peak])
                peak = k;
        peak = std::clamp (peak, 1L, n - 2);
        // a parabola through the peak and its neighbours places the attack between frames
        const double y0 = o[(size_t) peak - 1], y1 = o[(size_t) peak], y2 = o[(size_t) peak + 1];
        const double den = y0 - 2 * y1 + y2;
        const double offset = den < -1e-9 ? std::clamp (0.5 * (y0 - y2) / den, -0.5, 0.5) : 0.0;
        const long a = std::max (0L, b - around), z = std::min (n, b + around + 1);
        const double mean = (prefix[(size_t) z] - prefix[(size_t) a]) / (double) (z - a);
        BeatMark m;
        m.frame = y1 > 0 ? (double) peak + offset : f;
        m.strength = y1 / std::max (mean, 1e-3);
        out.push_back (m);
    }
    return out;
}
} // namespace elvane
