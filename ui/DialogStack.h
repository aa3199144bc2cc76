#pragma once

#include "base/Juce.h"

namespace elvane
{
/** Question boxes, choosers and the app's other modal boxes are windows of their own. Each is made a
    modal dialog of the window it was opened over, so that the desktop keeps it above that window: a
    click on the window, which the box blocks, can no longer raise the window over a hidden question.
    Message thread only. */
class DialogStack : private juce::FocusChangeListener
{
public:
    /** While one lives, the boxes JUCE opens by itself (the file chooser and its new-folder and
        overwrite questions) are caught as they take the keyboard. */
    DialogStack();
    ~DialogStack() override;

    /** Makes `box`, a window on the desktop, best not yet shown, a dialog of the window `over` lies in,
        or of the app's frontmost other window when `over` is null or not on screen. False when there is
        no such window or no display. */
    static bool keep (juce::Component& box, juce::Component* over);
    /** The window `box` was made a dialog of, or nullptr. */
    static juce::Component* ownerOf (const juce::Component& box);

private:
    void globalFocusChanged (juce::Component* focused) override;

    /** The last window that had the keyboard without being modal: what a box JUCE opened belongs to. */
    juce::Component::SafePointer<juce::Component> lastWindow;

    JUCE_DECLARE_NON_COPYABLE (DialogStack)
};
} // namespace elvane
