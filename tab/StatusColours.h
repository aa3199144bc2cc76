#pragma once

#include "base/Juce.h"
#include "base/brand/Palette.h"

namespace elvane::status
{
/** The colours of a tab's status line, by what the message means. */
inline const juce::Colour info = brand::colours::secondary, attention = brand::colours::notice,
                          failure = brand::colours::error, finished = brand::colours::success;
} // namespace elvane::status
