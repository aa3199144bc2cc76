#pragma once

#include "app/Juce.h"

namespace elvane
{
// Placeholder until the component is built.
class ElvanePlayer : public juce::Component
{
};
} // namespace elvane
