#pragma once

#include "app/Juce.h"

namespace elvane::brand
{
// Placeholder until the brand look lands.
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    void setJapanese (bool j) { japanese = j; }
    bool isJapanese() const { return japanese; }

private:
    bool japanese = false;
};
} // namespace elvane::brand
