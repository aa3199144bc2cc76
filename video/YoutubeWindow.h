#pragma once

#include "ui/ToolWindow.h"

namespace elvane
{
class MainComponent;
class YoutubeView;

/** A single file's YouTube title and description in a window of its own; its close button only hides it. */
class YoutubeWindow : public ToolWindow
{
public:
    YoutubeWindow (MainComponent* tab, juce::LookAndFeel& laf);

    YoutubeView& view() const noexcept { return *content; }

    static constexpr int width = 980, height = 680, minWidth = 760, minHeight = 520, maxWidth = 1800, maxHeight = 1400;

private:
    YoutubeView* content; // owned by the window

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (YoutubeWindow)
};
} // namespace elvane
