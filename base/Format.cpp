/*
 * Formats a time by rounding down, so 59.9 gives 0:59; minutes are not split into hours.
 */
#include "base/Format.h"

#include <cmath>

namespace elvane
{
juce::String mmss (double seconds)
{
    if (!std::isfinite (seconds) || seconds < 0.0)
        return "-";
    const auto whole = (long long) std::floor (seconds);
    return juce::String (whole / 60) + ":" + juce::String (whole % 60).paddedLeft ('0', 2);
}
} // namespace elvane
