#pragma once

#include "app/Juce.h"

namespace elvane::status
{
/** The colours of a tab's status line, by what the message means. */
inline const juce::Colour info { 0xffc8c8c8 }, attention { 0xfff9c21a }, failure { 0xffff4f4f },
    finished { 0xff4fd18b };
} // namespace elvane::status
