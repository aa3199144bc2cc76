#include "render/LevelSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace elvane::render
{
namespace
{
constexpr double sameGainDb = 0.01;
} // namespace

LevelSearch::LevelSearch (double targetLufs, double toleranceLu, LevelTry start, double slope)
    : target (targetLufs), tolerance (toleranceLu), firstSlope (slope), onset (start)
{
}

void LevelSearch::add (const LevelTry& t)
{
    if (std::isfinite (t.gainDb) && std::isfinite (t.lufs))
        tries.push_back (t);
}

bool LevelSearch::musical (const LevelTry& t) const
{
    if (!std::isfinite (onset.gainDb) || !std::isfinite (onset.lufs) || t.gainDb <= onset.gainDb)
        return true;
    const double kept = 1.0 - maxLimiterTakeBack;
    return t.lufs - onset.lufs >= kept * (t.gainDb - onset.gainDb) - takeBackSlackLu;
}

double LevelSearch::unmusicalFrom() const
{
    double g = HUGE_VAL;
    for (const auto& t : tries)
        if (!musical (t))
            g = std::min (g, t.gainDb);
    return g;
}

std::vector<LevelTry> LevelSearch::heard() const
{
    // Past the first gain found unmusical the search goes no further, even where a louder bed would let a
    // higher gain pass again: its hits would be pressed all the harder.
    const double unmusical = unmusicalFrom();
    std::vector<LevelTry> out;
    for (const auto& t : tries)
        if (musical (t) && t.gainDb < unmusical)
            out.push_back (t);
    return out;
}

LevelTry LevelSearch::best() const
{
    auto candidates = heard();
    if (std::isfinite (onset.gainDb) && std::isfinite (onset.lufs) && onset.gainDb <= maxBoostDb)
        candidates.push_back (onset);
    if (candidates.empty())
        return { NAN, -HUGE_VAL };
    double closest = HUGE_VAL;
    for (const auto& t : candidates)
        closest = std::min (closest, std::abs (t.lufs - target));
    // Of tries about as close as the closest, the least gain: the same loudness for less limiting.
    const LevelTry* pick = nullptr;
    for (const auto& t : candidates)
        if (std::abs (t.lufs - target) <= closest + tolerance && (pick == nullptr || t.gainDb < pick->gainDb))
            pick = &t;
    return *pick;
}

bool LevelSearch::reached() const
{
    const auto b = best();
    return std::isfinite (b.lufs) && std::abs (b.lufs - target) < tolerance;
}

double LevelSearch::slope() const { return levelSlope (heard(), firstSlope); }

double LevelSearch::next() const
{
    if (tries.empty() || reached())
        return NAN;
    // The bracket: the highest musical gain (the onset at least) and the lowest unmusical one.
    const auto steps = heard();
    const double hi = unmusicalFrom();
    double lo = std::isfinite (onset.gainDb) ? onset.gainDb : -HUGE_VAL;
    for (const auto& t : steps)
        lo = std::max (lo, t.gainDb);

    // Along the slope of the musical tries (the others lie on a part of the curve the search leaves); into the
    // bracket when that would step past a gain already found unmusical, or when the last try was one.
    const bool lastHeard = musical (tries.back()) && tries.back().gainDb < hi;
    double g = lastHeard ? nextGainDb (steps, target, firstSlope) : HUGE_VAL;
    if (g >= hi)
    {
        if (!std::isfinite (lo) || hi - lo < narrowestBracketDb)
            return NAN;
        g = 0.5 * (lo + hi);
    }
    for (const auto& t : tries)
        if (std::abs (t.gainDb - g) < sameGainDb)
            return NAN;
    return g;
}
} // namespace elvane::render
