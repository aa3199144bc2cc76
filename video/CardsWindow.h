#pragma once

#include "ui/ToolWindow.h"

namespace elvane
{
class MainComponent;
class CardsView;

/** A single file's intro and outro editor in a window of its own; its close button only hides it. */
class CardsWindow : public ToolWindow
{
public:
    CardsWindow (MainComponent* tab, juce::LookAndFeel& laf);

    CardsView& view() const noexcept { return *content; }

    static constexpr int width = 980, height = 760, minWidth = 820, minHeight = 560, maxWidth = 1800, maxHeight = 1400;

private:
    CardsView* content; // owned by the window

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CardsWindow)
};
} // namespace elvane
