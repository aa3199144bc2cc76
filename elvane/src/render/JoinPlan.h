#pragma once

#include "render/BeatGrid.h"
#include "render/FadeCurve.h"

#include <cmath>
#include <vector>

namespace elvane::render
{
/** How the beats of a join were laid on each other. */
enum class BeatAlignment
{
    off,      ///< as the plan put it: beat matching is switched off
    matched,  ///< downbeats on downbeats, the incoming tempo brought to the outgoing one's over the crossfade
    middle,   ///< downbeats on downbeats at the middle of the crossfade (on); the tempos are too far apart to match
    apart,    ///< the tempos are too far apart to match, and only `on` lays the downbeats at the middle
    handSet,  ///< the incoming start was set by hand and is kept
    unsteady, ///< a side has no steady beat there to lay the other on
    noRoom    ///< the shift would leave the incoming section no room in its track
};

/** One join of the demo: how its two sections were placed, and what that left of their beats. */
struct Join
{
    BeatAlignment alignment = BeatAlignment::off;
    size_t unsteadyTrack = 0; ///< with unsteady: the track (index into the planner's tracks) without a steady beat
    double shift = 0;         ///< seconds the incoming start was moved in its track
    double speed = 1;         ///< seconds of the incoming track per second of demo over the crossfade
    double overlap = 0;       ///< seconds the two sections play together
    double leadCut = 0;       ///< seconds of quiet lead-in left out, through which the outgoing section holds
    double beatSec = NAN;     ///< the outgoing track's beat there
    /** The largest distance between a beat of one grid and the nearest of the other over the middle half of
        the crossfade, as placed (seconds); unknown unless both sides have a steady grid. */
    double beatOffset = NAN;

    /** The tempo change applied to the incoming track, in percent. */
    double tempoChangePercent() const { return (speed - 1) * 100; }
    /** The beats of the two tracks fall apart by more than flamShare of a beat. */
    bool flams() const
    {
        return std::isfinite (beatOffset) && std::isfinite (beatSec) && beatOffset > flamShare * beatSec;
    }

    /** Kicks closer than this share of a beat are heard as one. */
    static constexpr double flamShare = 1.0 / 16;
};

/** The incoming tempo is matched to the outgoing one when the two differ by at most this share. */
constexpr double maxTempoChange = 0.08;
/** Seconds after the crossfade in which the incoming track glides back to its own tempo. */
constexpr double tempoReturnSec = 4.0;
/** Seconds of each side's music a join's grids are fitted to, besides the crossfade. */
constexpr double gridContextSec = 8.0;

/** Where the incoming start goes (shift, in its track's seconds) and how fast the incoming track plays over the
    crossfade, so that its downbeats land on the outgoing track's. Times are the tracks' own: `outEnd` is where
    the outgoing section ends, `inStart` the incoming start, both at the same moment of the demo, `overlap`
    seconds after the crossfade began. The shift is less than half a bar of the incoming track; the tempo is
    matched only within maxTempoChange (octaves apart count as the same tempo), otherwise the downbeats meet at
    the crossfade's middle. Both grids must be steady. */
struct BeatPlacement
{
    double shift = 0, speed = 1;
    bool matched = false;
    /** Seconds of the incoming track between two starts that lay the beats alike (a bar, or a beat where a
        bar isn't known): the shift one step the other way lays them as well. */
    double step = 0;
};
BeatPlacement placeBeats (const LocalGrid& out, double outEnd, const LocalGrid& in, double inStart, double overlap);

/** The largest distance (seconds) between a beat of the coarser grid and the nearest beat of the other over
    the middle half of the crossfade, with the incoming track at `speed` over it. */
double
beatOffset (const LocalGrid& out, double outEnd, const LocalGrid& in, double inStart, double speed, double overlap);

/** A track's loudness every TrackAnalysis::levelStep seconds from its start. */
using LevelTrack = std::vector<float>;

/** How far (LU, 0 or below) the short-term loudness of the join dips below the lower of the music before it
    and after it, as the two tracks' levels predict it: the outgoing track fading from `outEnd - overlap` to
    `outEnd`, the incoming one fading in over the same time up to `inStart`. */
double predictedSag (const LevelTrack& out,
                     double outEnd,
                     const LevelTrack& in,
                     double inStart,
                     double speed,
                     double overlap,
                     Curve curve);

/** A join is worth changing when the levels predict it dipping by more than this (LU)... */
constexpr double allowedSagLu = 1.5;
/** ...and its crossfade is shortened, the quiet part of the lead-in left out, to no less than this. */
constexpr double minOverlapSec = 1.0;

/** The crossfade that holds the join's level: `overlap` when its level holds, else the longest shorter one
    (ending at the incoming start) that keeps the predicted dip within allowedSagLu, or the one that dips
    least. Without both tracks' levels, `overlap`. */
double holdingOverlap (const LevelTrack& out,
                       double outEnd,
                       const LevelTrack& in,
                       double inStart,
                       double speed,
                       double overlap,
                       Curve curve);
} // namespace elvane::render
