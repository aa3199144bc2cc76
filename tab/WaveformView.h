#pragma once

#include "app/Juce.h"

namespace elvane
{
// Placeholder until the component is built.
class WaveformView : public juce::Component
{
};
} // namespace elvane
