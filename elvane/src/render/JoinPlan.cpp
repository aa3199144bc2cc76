#include "render/JoinPlan.h"

#include <algorithm>
#include <array>

namespace elvane::render
{
namespace
{
/** The incoming speed that brings its beat to the outgoing one's, counting a tempo twice or half the other's
    as the same (trackers often lock to either). */
double speedFor (const LocalGrid& out, const LocalGrid& in)
{
    const double ratio = in.period / out.period;
    double best = ratio;
    for (double octave : { 0.5, 2.0 })
        if (std::abs (std::log (ratio / octave)) < std::abs (std::log (best)))
            best = ratio / octave;
    return best;
}

/** The unit the downbeats are laid on, in demo seconds: the shorter of the two bars when both are known, else
    the shorter beat. */
double alignUnit (const LocalGrid& out, const LocalGrid& in, double speed)
{
    if (std::isfinite (out.downbeat) && std::isfinite (in.downbeat))
        return std::min (out.bar, in.bar / speed);
    return std::min (out.period, in.period / speed);
}

double levelAt (const LevelTrack& levels, double t)
{
    const double i = std::floor (t / TrackAnalysis::levelStep);
    if (!(i >= 0) || i >= (double) levels.size())
        return -120.0;
    return levels[(size_t) i];
}

double power (double db) { return std::pow (10.0, db / 10.0); }
} // namespace

BeatPlacement placeBeats (const LocalGrid& out, double outEnd, const LocalGrid& in, double inStart, double overlap)
{
    BeatPlacement p;
    if (!(out.period > 0) || !(in.period > 0))
        return p;
    const double speed = speedFor (out, in);
    p.matched = std::abs (speed - 1) <= maxTempoChange;
    p.speed = p.matched ? speed : 1.0;
    // In demo seconds from the incoming start (0) back to the crossfade's beginning (-overlap).
    const double middle = -overlap / 2;
    const double outDown = out.downbeatNear (outEnd + middle) - outEnd;
    const double inDown = (in.downbeatNear (inStart + p.speed * middle) - inStart) / p.speed;
    const double unit = alignUnit (out, in, p.speed);
    const double r = inDown - outDown;
    p.shift = p.speed * (r - std::round (r / unit) * unit);
    p.step = p.speed * unit;
    return p;
}

double
beatOffset (const LocalGrid& out, double outEnd, const LocalGrid& in, double inStart, double speed, double overlap)
{
    if (!(out.period > 0) || !(in.period > 0) || !(speed > 0))
        return NAN;
    // Demo seconds from the incoming start; each grid's beats there.
    const double outBeat = out.period, inBeat = in.period / speed;
    const bool outCoarser = outBeat >= inBeat;
    const double coarse = outCoarser ? outBeat : inBeat;
    const double coarsePhase = outCoarser ? out.phase - outEnd : (in.phase - inStart) / speed;
    auto nearestOther = [&] (double x)
    { return outCoarser ? (in.beatNear (inStart + speed * x) - inStart) / speed : out.beatNear (outEnd + x) - outEnd; };
    const double from = -0.75 * overlap, to = -0.25 * overlap;
    double worst = -1;
    const double first = coarsePhase + std::ceil ((from - coarsePhase) / coarse) * coarse;
    for (double x = first; x <= to + 1e-9; x += coarse)
        worst = std::max (worst, std::abs (x - nearestOther (x)));
    if (worst < 0) // no beat in the middle half: the one nearest the middle
    {
        const double x = coarsePhase + std::round ((-0.5 * overlap - coarsePhase) / coarse) * coarse;
        worst = std::abs (x - nearestOther (x));
    }
    return worst;
}

double predictedSag (const LevelTrack& out,
                     double outEnd,
                     const LevelTrack& in,
                     double inStart,
                     double speed,
                     double overlap,
                     Curve curve)
{
    if (out.empty() || in.empty() || !(overlap > 0))
        return 0;
    constexpr double window = 3.0, step = 0.05;
    const double from = -overlap - window, to = window;
    const auto steps = (size_t) std::lround ((to - from) / step);
    std::vector<double> mix (steps, 0.0);
    for (size_t i = 0; i < steps; ++i)
    {
        const double x = from + ((double) i + 0.5) * step;
        const double pos = (x + overlap) / overlap;
        const double gOut = x < -overlap ? 1.0 : (x >= 0 ? 0.0 : fadeOut (curve, pos));
        const double gIn = x < -overlap ? 0.0 : (x >= 0 ? 1.0 : fadeIn (curve, pos));
        const double inAt = x < 0 ? inStart + speed * x : inStart + x;
        mix[i] = gOut * gOut * power (levelAt (out, outEnd + x)) + gIn * gIn * power (levelAt (in, inAt));
    }
    // Short-term loudness: the mean power over the last three seconds, at each step.
    const auto per = (size_t) std::lround (window / step);
    auto shortTerm = [&] (size_t endStep)
    {
        double p = 0;
        for (size_t k = endStep - per; k < endStep; ++k)
            p += mix[k];
        return 10.0 * std::log10 (p / (double) per + 1e-30);
    };
    const size_t startStep = per, endStep = steps;
    const double around = std::min (shortTerm (startStep), shortTerm (endStep));
    double lowest = around;
    for (size_t e = startStep + 1; e < endStep; ++e)
        lowest = std::min (lowest, shortTerm (e));
    return std::min (0.0, lowest - around);
}

double holdingOverlap (const LevelTrack& out,
                       double outEnd,
                       const LevelTrack& in,
                       double inStart,
                       double speed,
                       double overlap,
                       Curve curve)
{
    if (out.empty() || in.empty() || !(overlap > minOverlapSec))
        return overlap;
    const double full = predictedSag (out, outEnd, in, inStart, speed, overlap, curve);
    if (full >= -allowedSagLu)
        return overlap;
    constexpr double step = 0.25;
    double best = overlap, bestSag = full;
    for (double o = overlap - step; o >= minOverlapSec - 1e-9; o -= step)
    {
        const double sag = predictedSag (out, outEnd, in, inStart, speed, o, curve);
        if (sag >= -allowedSagLu)
            return o;
        if (sag > bestSag + 1e-9)
        {
            best = o;
            bestSag = sag;
        }
    }
    // Only a real gain is worth a shorter crossfade.
    return bestSag > full + 0.5 ? best : overlap;
}
} // namespace elvane::render
