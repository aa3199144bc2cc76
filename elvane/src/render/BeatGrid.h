#pragma once

#include "analysis/TrackAnalysis.h"

#include <cmath>
#include <vector>

namespace elvane::render
{
/** What the analysis knows of a track's pulse: its tracked beats, its bar starts and the bar's length. */
struct TrackPulse
{
    std::vector<TrackBeat> beats;  ///< in order
    std::vector<double> downbeats; ///< bar starts, seconds, ascending
    double barSeconds = 0;

    bool known() const { return !beats.empty(); }
};

/** A track's beat over a stretch of it, as a straight grid: beat k at `phase + k * period` (seconds in the
    track). Tempo drifts too slowly to bend a grid over the few seconds of a join. */
struct LocalGrid
{
    double period = 0;     ///< seconds per beat
    double phase = 0;      ///< a beat, on the grid
    double bar = 0;        ///< seconds per bar, a whole number of beats; the period when the bar isn't known
    double downbeat = NAN; ///< a bar start on the grid; unknown when the analysis found none there
    double spread = NAN;   ///< root mean square distance of the tracked beats from the grid, in beats
    double strength = 0;   ///< the median strength of the beats (see markBeats)
    int beats = 0;         ///< tracked beats the grid was fitted to

    /** A steady pulse that attacks stand out on: beats that keep to the grid and are heard. */
    bool steady() const;
    /** The beat of the grid nearest to t. */
    double beatNear (double t) const { return phase + std::round ((t - phase) / period) * period; }
    /** The bar start nearest to t (the beat nearest to it when no bar start is known). */
    double downbeatNear (double t) const;
};

/** Fewest beats a grid is fitted to. */
constexpr int minGridBeats = 8;
/** A grid is steady when its beats stray from it by at most this share of a beat (root mean square)... */
constexpr double steadySpread = 0.06;
/** ...and stand at least this many times over the texture around them. */
constexpr double steadyStrength = 3.0;

/** The straight grid through the beats tracked between from and to (seconds); period 0 when fewer than
    minGridBeats lie there. A beat the tracker misplaced by more than a quarter beat is left out of the fit. */
LocalGrid localGrid (const TrackPulse& pulse, double from, double to);
} // namespace elvane::render
