#pragma once

#include "render/LoudnessGain.h"

#include <vector>

namespace elvane::render
{
/** How much of the gain given beyond the limiter's onset the limiter may take back. Limiting stays musical
    while it catches peaks and the body of the music still rises with the gain: then most of every further
    decibel comes out as loudness. On material with short hits over a quiet bed, or clicks over noise, the
    limiter instead holds the music down after every hit and lets it back up before the next (the bed pumps,
    by as much as the hits are pressed), and the demo hardly gets louder. Past two thirds taken back, more gain
    only buys pumping: the search goes no further. Dense music pressed hard for loudness keeps more than a
    third (it gets louder step by step); a bed pumped by near-silent hits keeps a few hundredths. */
constexpr double maxLimiterTakeBack = 2.0 / 3.0;

/** Meters and the level passes differ by a few hundredths of a LU; a try is not refused for that. */
constexpr double takeBackSlackLu = 0.05;

/** The search for the gain at which the limited demo reads its target loudness.

    It starts from the onset: the gain at which the mix's loudest true peak meets the limiter's ceiling, where
    nothing is limited yet and the loudness is the mix's own plus that gain. Each try then limits the mix at a
    gain and reads its loudness. A try is musical when the loudness it gained over the onset is at least the
    share of its gain over the onset that maxLimiterTakeBack leaves; the search steps toward the target along
    the slope of its last tries, and never past a gain already found unmusical, but into the bracket between
    the highest musical try and the lowest unmusical one. What it returns is the best try found, never merely
    the last: the musical try closest to the target, and of tries about as close, the one with the least
    gain (the least limiting for the same loudness). */
class LevelSearch
{
public:
    /** onset: the gain at which the limiter starts to work and the loudness there; an onset with a loudness
        that is not finite counts every try as musical. firstSlope: the LU per dB a first step assumes. */
    LevelSearch (double targetLufs, double toleranceLu, LevelTry onset, double firstSlope = 1.0);

    /** A gain tried and the loudness it gave. */
    void add (const LevelTry& t);

    /** The gain to try next; not finite when the search is over: the target is reached, or the bracket left
        is too narrow to give a better try. */
    double next() const;

    /** The best try so far; the onset when no try was musical. */
    LevelTry best() const;

    /** The best try reads the target to within the tolerance. */
    bool reached() const;

    /** The slope (LU per dB) of the last two tries, or the first slope. */
    double slope() const;

    /** Whether a try keeps within maxLimiterTakeBack of what it gained over the onset. */
    bool musical (const LevelTry& t) const;

    /** Brackets narrower than this (dB) are not split further: the tries at their ends read within a few
        hundredths of each other. */
    static constexpr double narrowestBracketDb = 0.25;

private:
    /** The lowest gain tried that was not musical (HUGE_VAL: none). */
    double unmusicalFrom() const;
    /** The musical tries below it, in the order tried. */
    std::vector<LevelTry> heard() const;

    double target, tolerance, firstSlope;
    LevelTry onset;
    std::vector<LevelTry> tries;
};
} // namespace elvane::render
