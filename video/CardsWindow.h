#pragma once

#include "app/Juce.h"

namespace elvane
{
class MainComponent;
class CardsView;

/** A single file's intro and outro editor in a window of its own; its close button only hides it. */
class CardsWindow : public juce::DocumentWindow
{
public:
    CardsWindow (MainComponent* tab, juce::LookAndFeel& laf);
    ~CardsWindow() override;

    CardsView& view() const noexcept { return *content; }
    void closeButtonPressed() override { setVisible (false); }

    static constexpr int width = 980, height = 760, minWidth = 820, minHeight = 560, maxWidth = 1800, maxHeight = 1400;

private:
    CardsView* content; // owned by the window

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CardsWindow)
};
} // namespace elvane
