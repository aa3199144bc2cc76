/*
 * Fits a straight beat grid to the tracked beats of a stretch and answers which beat or bar start
 * is nearest to a time. The median gap gives a rough period, which picks out the beats sharing one
 * phase; a line through those gives a better grid, and a second line through the beats near it
 * gives the final one. The result is filled in only after both fits succeed, so an early return
 * leaves period 0, which `steady` rejects. Check the period before asking for a nearest beat,
 * since that divides by it.
 */
#include "render/BeatGrid.h"

#include <algorithm>

namespace elvane::render
{
namespace
{
double median (std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort (v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 == 1 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

struct Fit
{
    double phase = 0, period = 0;
};

/** Least squares through (k, t). */
Fit fitLine (const std::vector<double>& k, const std::vector<double>& t)
{
    // For k = 0, 1, 2 and t = 1.0, 1.5, 2.0, den is 3 * 5 - 3 * 3 = 6, the period (3 * 5.5 - 3 *
    // 4.5) / 6 = 0.5 and the phase (4.5 - 0.5 * 3) / 3 = 1.0.
    const double n = (double) k.size();
    double sk = 0, st = 0, skk = 0, skt = 0;
    for (size_t i = 0; i < k.size(); ++i)
    {
        sk += k[i];
        st += t[i];
        skk += k[i] * k[i];
        skt += k[i] * t[i];
    }
    const double den = n * skk - sk * sk;
    Fit f;
    // All k equal, or no points, gives no slope; the period stays 0, which the caller takes as
    // failure.
    if (std::abs (den) < 1e-12)
        return f;
    f.period = (n * skt - sk * st) / den;
    f.phase = (st - f.period * sk) / n;
    return f;
}
} // namespace

bool LocalGrid::steady() const
{
    return period > 0 && beats >= minGridBeats && spread <= steadySpread && strength >= steadyStrength;
}

double LocalGrid::downbeatNear (double t) const
{
    if (!std::isfinite (downbeat))
        return beatNear (t);
    // With a downbeat at 10 s and a bar of 2 s, t = 13.2 is 1.6 bars on, which rounds to 2 and
    // gives 14 s.
    return downbeat + std::round ((t - downbeat) / bar) * bar;
}

LocalGrid localGrid (const TrackPulse& pulse, double from, double to)
{
    LocalGrid g;
    std::vector<double> times, strengths;
    for (const auto& b : pulse.beats)
        if (b.seconds >= from && b.seconds <= to)
        {
            times.push_back (b.seconds);
            strengths.push_back (b.strength);
        }
    if ((int) times.size() < minGridBeats)
        return g;
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back (times[i] - times[i - 1]);
    // The median keeps a few missed or doubled beats from swaying the period, as a mean would let
    // them.
    const double rough = median (gaps);
    if (!(rough > 0))
        return g;
    // A tracker can slip onto the off-beats for a while and back: the beats kept are those of the phase the
    // strongest attacks agree on, numbered by their distance from the first of them.
    auto phaseOf = [&] (double t) { return t / rough - std::floor (t / rough); };
    auto apartInPhase = [] (double a, double b)
    {
        // Phase wraps round, so 0.95 and 0.05 are 0.1 apart, not 0.9.
        const double d = std::abs (a - b);
        return std::min (d, 1 - d);
    };
    double bestWeight = -1, centre = 0;
    for (double c : times)
    {
        double w = 0;
        // Each beat is tried as the centre, and those within 0.15 of a beat vote with their
        // strength; the floor of 0.1 lets even the faintest count.
        for (size_t i = 0; i < times.size(); ++i)
            if (apartInPhase (phaseOf (times[i]), phaseOf (c)) <= 0.15)
                w += std::max (strengths[i], 0.1);
        if (w > bestWeight)
        {
            bestWeight = w;
            centre = phaseOf (c);
        }
    }
    std::vector<double> keptIndex, keptTimes, keptStrength;
    for (size_t i = 0; i < times.size(); ++i)
        if (apartInPhase (phaseOf (times[i]), centre) <= 0.15)
        {
            // Numbering by distance leaves room for missed beats: with a gap of 0.5 s, beats at
            // 10, 10.5 and 11.5 s get 0, 1 and 3.
            keptIndex.push_back (keptTimes.empty() ? 0.0 : std::round ((times[i] - keptTimes.front()) / rough));
            keptTimes.push_back (times[i]);
            keptStrength.push_back (strengths[i]);
        }
    if ((int) keptTimes.size() < minGridBeats)
        return g;
    Fit f = fitLine (keptIndex, keptTimes);
    if (!(f.period > 0))
        return g;
    // Once more on the grid found, which the median gap only roughly gave: every beat near one of its beats.
    const Fit first = f;
    keptIndex.clear();
    keptTimes.clear();
    keptStrength.clear();
    // Starts again from all the beats, so one the rough phase test dropped can return. At a period
    // of 0.5 s a beat may lie 0.1 s off.
    for (size_t i = 0; i < times.size(); ++i)
    {
        const double k = std::round ((times[i] - first.phase) / first.period);
        if (std::abs (times[i] - (first.phase + k * first.period)) <= 0.2 * first.period)
        {
            keptIndex.push_back (k);
            keptTimes.push_back (times[i]);
            keptStrength.push_back (strengths[i]);
        }
    }
    if ((int) keptTimes.size() < minGridBeats)
        return g;
    f = fitLine (keptIndex, keptTimes);
    if (!(f.period > 0))
        return g;
    double sq = 0;
    for (size_t i = 0; i < keptTimes.size(); ++i)
    {
        const double r = keptTimes[i] - (f.phase + f.period * keptIndex[i]);
        sq += r * r;
    }
    g.period = f.period;
    // Moves the phase by whole beats to the middle kept beat; the grid stays the same.
    g.phase = f.phase + f.period * keptIndex[keptIndex.size() / 2];
    g.spread = std::sqrt (sq / (double) keptTimes.size()) / f.period;
    g.strength = median (keptStrength);
    g.beats = (int) keptTimes.size();
    // The analysis's bar is a whole number of its beats; a bar that isn't (no pulse found) says nothing here.
    const double perBar = pulse.barSeconds > 0 ? std::round (pulse.barSeconds / g.period) : 0;
    const bool barFits = perBar >= 2 && std::abs (pulse.barSeconds - perBar * g.period) <= 0.1 * g.period * perBar;
    g.bar = barFits ? perBar * g.period : g.period;
    const double middle = 0.5 * (from + to);
    double nearest = NAN;
    // Bar starts up to a bar outside the stretch count too, and the one nearest its middle wins.
    for (double d : pulse.downbeats)
        if (d >= from - g.bar && d <= to + g.bar
            && (!std::isfinite (nearest) || std::abs (d - middle) < std::abs (nearest - middle)))
            nearest = d;
    // Snapped to the grid so that bar starts fall on its beats; otherwise it stays NaN and
    // `downbeatNear` answers with the nearest beat.
    if (barFits && std::isfinite (nearest))
        g.downbeat = g.beatNear (nearest);
    return g;
}
} // namespace elvane::render
