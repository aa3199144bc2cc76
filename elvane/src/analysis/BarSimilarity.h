#pragma once

#include "analysis/BarFeatures.h"

#include <vector>

namespace elvane
{
/** How alike two bars are, from their harmony and their timbre (0 to 1). Held as a table for songs
    of ordinary length; a mix of an hour or more would need a table the square of its bar count, so its
    bars are compared on demand instead. */
class BarSimilarity
{
public:
    explicit BarSimilarity (const Bars& bars);

    double operator() (long i, long j) const;

    /** False when bars are compared on demand (and song-wide searches are left out). */
    bool tabled() const { return bars.size() <= maxTabledBars; }

    /** The most bars a song may have for the table. */
    static constexpr size_t maxTabledBars = 1500;

private:
    double compare (size_t i, size_t j) const;
    double timbreDistance2 (size_t i, size_t j) const;

    const Bars& bars;
    double medianDistance2 = 1.0;
    std::vector<float> table;
};
} // namespace elvane
