#pragma once

#include <mutex>
#include <vector>

namespace elvane::render
{
/** How hard the limiter pressed one stretch of the demo: its deepest gain reduction and how long it
    reduced by more than `pressedDb`. */
struct LimiterUse
{
    double peakReductionDb = 0;
    double secondsPressed = 0;
};

/** Gain reduction above this (dB) counts as pressing: below it a limiter is only catching stray peaks. */
constexpr double pressedDb = 1.0;

/** Tallies the limiter's gains by section of the demo. A section runs from its start frame to the next
    section's. Stretches may come from several threads at once, in any order. */
class LimiterTally
{
public:
    /** starts: the first frame of each section, rising; the first normally 0. */
    LimiterTally (std::vector<long> starts, int sampleRate);

    /** The limiter's gains (linear, one per frame) from frame `first` on. */
    void add (long first, const float* gains, long count);

    std::vector<LimiterUse> result() const;

private:
    std::vector<long> starts;
    double rate;
    std::vector<double> lowest;     // per section, linear gain
    std::vector<long long> pressed; // per section, frames
    mutable std::mutex lock;
};
} // namespace elvane::render
