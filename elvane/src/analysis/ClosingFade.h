#pragma once

#include "analysis/StructureWeights.h"

#include <limits>
#include <vector>

namespace elvane
{
/** The closing fade-out or last decay of a track, in seconds: where the descent begins and
    from where the music stays quiet to the end. A track that ends without one has neither
    (both infinite). */
struct ClosingFade
{
    double begin = std::numeric_limits<double>::infinity();
    double quiet = std::numeric_limits<double>::infinity();

    bool exists() const { return begin < std::numeric_limits<double>::infinity(); }
    /** How far a section ending at `t` runs into the fade: 0 before it begins, rising in step
        with time to 1 after `rampSeconds`, or sooner where it turns quiet sooner. */
    double depthAt (double t, double rampSeconds) const;
};

/** Finds the closing fade in a track's loudness, given in dB for short blocks (one every
    `stepSeconds`, the first centred at `firstSeconds`): the final stretch whose loudness stays
    more than `fadeDropDb` below the track's level (a gated mean, as loudness meters take it),
    and the descent into it. */
ClosingFade
findClosingFade (const std::vector<float>& blockDb, double stepSeconds, double firstSeconds, const StructureWeights& w);
} // namespace elvane
