#pragma once

#include "base/Juce.h"

#include <functional>

namespace elvane
{
/** Where a window of its own opens and how far it may be resized. */
struct WindowLimits
{
    int width, height, minWidth, minHeight, maxWidth, maxHeight;
};

/** A window of its own beside the main one (video, settings, a single file's editors): the brand
    background, minimise and close, resizable, centred; its close button only hides it, and its content
    draws with the given look and feel until the window goes. */
class ToolWindow : public juce::DocumentWindow
{
public:
    ToolWindow (const juce::String& title, juce::Component* content, juce::LookAndFeel& laf);
    ~ToolWindow() override;
    void closeButtonPressed() override { setVisible (false); }

    /** `content` given its opening size, for a window that opens at that size. */
    static juce::Component* sized (juce::Component* content, int width, int height);
    /** `content` in a view that scrolls it up and down when the window is shorter than the height it
        needs at its width (`heightFor`), so that a small window cuts nothing off; opening at width ×
        height. The window's content is then the scrolling view. */
    static juce::Component*
    scrolled (juce::Component* content, std::function<int (int)> heightFor, int width, int height);
};
} // namespace elvane
