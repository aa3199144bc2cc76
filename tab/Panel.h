#pragma once

#include "app/Juce.h"
#include "tab/Model.h"

namespace elvane
{
// Placeholder until the panels are built.
class Panel : public juce::Component
{
public:
    std::function<void()> onChange;
    virtual void load (const Model&) {}
    virtual void store (Model&) const {}
    virtual int preferredHeight() const { return 420; }
};
class AudioPanel : public Panel
{
};
class HighlightPanel : public Panel
{
};
} // namespace elvane
