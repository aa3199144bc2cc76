/*
 * Works out decibel gains from measured loudness: per section around the median, for the whole mix
 * against a target, and step by step where a limiter makes loudness lag behind gain. The functions
 * keep no state; the caller of nextGainDb holds the list of tries. Values that audible rejects
 * neither enter the median nor add energy.
 */
#include "render/LoudnessGain.h"

#include <algorithm>
#include <cmath>

namespace elvane::render
{
namespace
{
bool audible (double lufs) { return std::isfinite (lufs) && lufs > -70.0; }
} // namespace

std::vector<double> sectionGainsDb (LevelMode mode, const std::vector<double>& lufs)
{
    std::vector<double> gains (lufs.size(), 0.0);
    if (mode == LevelMode::preserve)
        return gains;
    std::vector<double> heard;
    for (double l : lufs)
        if (audible (l))
            heard.push_back (l);
    if (heard.empty())
        return gains;
    std::sort (heard.begin(), heard.end());
    const size_t m = heard.size() / 2;
    const double median = heard.size() % 2 ? heard[m] : (heard[m - 1] + heard[m]) / 2.0;
    for (size_t i = 0; i < lufs.size(); ++i)
    {
        if (!audible (lufs[i]))
            continue;
        double target = median;
        if (mode == LevelMode::clamp)
            target = std::clamp (lufs[i], median - clampRangeLu, median + clampRangeLu);
        // With a median of -12, a section at -20 is clamped to -16 and gets 4 dB; under match it
        // gets 8.
        gains[i] = std::min (maxBoostDb, target - lufs[i]);
    }
    return gains;
}

double outputGainDb (OutputTarget target, double mixLufs, double mixTruePeakDb, bool limiter)
{
    double gain = 0.0;
    if (target == OutputTarget::youtube && audible (mixLufs))
        gain = std::min (maxBoostDb, youtubeLufs - mixLufs);
    // A youtube mix at -20 LUFS peaking at -3 dBTP would get 6 dB and peak at 3, so without the
    // limiter the gain drops to 2.
    if (!limiter && std::isfinite (mixTruePeakDb) && mixTruePeakDb + gain > ceilingDbtp)
        gain = ceilingDbtp - mixTruePeakDb;
    return gain;
}

double levelSlope (const std::vector<LevelTry>& tries, double otherwise)
{
    if (tries.size() < 2)
        return otherwise;
    const auto &last = tries.back(), &before = tries[tries.size() - 2];
    const double dg = last.gainDb - before.gainDb;
    if (std::abs (dg) < 1e-6 || !std::isfinite (last.lufs - before.lufs))
        return otherwise;
    return std::clamp ((last.lufs - before.lufs) / dg, minLevelSlope, 1.0);
}

double nextGainDb (const std::vector<LevelTry>& tries, double target, double firstSlope)
{
    if (tries.empty())
        return 0.0;
    const double slope = levelSlope (tries, std::clamp (firstSlope, minLevelSlope, 1.0));
    // If 4 dB gave -15 and the slope is 0.5, a target of -14 needs 1 / 0.5 = 2 dB more, so 6 is
    // next.
    return std::min (maxBoostDb, tries.back().gainDb + (target - tries.back().lufs) / slope);
}

double combinedLufs (const std::vector<double>& lufs, const std::vector<double>& seconds)
{
    double energy = 0, time = 0;
    for (size_t i = 0; i < lufs.size() && i < seconds.size(); ++i)
    {
        time += seconds[i];
        if (audible (lufs[i]))
            energy += seconds[i] * std::pow (10.0, (lufs[i] + 0.691) / 10.0);
    }
    // audible counts -infinity as silence, so outputGainDb can take this result as it is.
    if (time <= 0 || energy <= 0)
        return -HUGE_VAL;
    return -0.691 + 10.0 * std::log10 (energy / time);
}
} // namespace elvane::render
