#pragma once

#include "base/Juce.h"

namespace elvane
{
/** A time in seconds as whole minutes, ":" and the remaining whole seconds in two digits
    (4503 s gives 75:03); negative, infinite and undefined values give "-". */
juce::String mmss (double seconds);
} // namespace elvane
