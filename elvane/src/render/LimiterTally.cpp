/*
 * Sorts a limiter's gains into sections and keeps the lowest gain and the number of pressed frames
 * for each. add works on arrays of its own and takes the lock only to merge them, so threads wait
 * little for each other, and minimum and sum come out the same in whatever order the calls arrive.
 * result converts the totals under the same lock.
 */
#include "render/LimiterTally.h"

#include <algorithm>
#include <cmath>

namespace elvane::render
{
namespace
{
const float pressedGain = static_cast<float> (std::pow (10.0, -pressedDb / 20.0));
}

LimiterTally::LimiterTally (std::vector<long> s, int sampleRate)
    : starts (std::move (s)), rate (std::max (1, sampleRate)), lowest (starts.size(), 1.0), pressed (starts.size(), 0)
{
}

void LimiterTally::add (long first, const float* gains, long count)
{
    if (starts.empty() || count <= 0)
        return;
    // The section of each frame, worked out per run of frames inside one section.
    std::vector<double> low (starts.size(), 1.0);
    std::vector<long long> over (starts.size(), 0);
    // upper_bound gives the first start after `first`, so the section is the one before it: with
    // starts 0, 100, 200, frame 100 lies in section 1.
    auto section = static_cast<size_t> (
        std::max<long> (0, std::upper_bound (starts.begin(), starts.end(), first) - starts.begin() - 1));
    for (long f = 0; f < count;)
    {
        const long end = section + 1 < starts.size() ? std::min (count, starts[section + 1] - first) : count;
        for (; f < end; ++f)
        {
            low[section] = std::min (low[section], static_cast<double> (gains[f]));
            over[section] += gains[f] < pressedGain ? 1 : 0;
        }
        if (section + 1 < starts.size())
            ++section;
    }
    std::lock_guard<std::mutex> g (lock);
    for (size_t i = 0; i < starts.size(); ++i)
    {
        lowest[i] = std::min (lowest[i], low[i]);
        pressed[i] += over[i];
    }
}

std::vector<LimiterUse> LimiterTally::result() const
{
    std::lock_guard<std::mutex> g (lock);
    std::vector<LimiterUse> out (starts.size());
    for (size_t i = 0; i < out.size(); ++i)
    {
        // The floor of 1e-9 keeps the logarithm finite at gain 0, which reads as 180 dB.
        out[i].peakReductionDb = lowest[i] < 1.0 ? -20.0 * std::log10 (std::max (lowest[i], 1e-9)) : 0.0;
        out[i].secondsPressed = static_cast<double> (pressed[i]) / rate;
    }
    return out;
}
} // namespace elvane::render
