#pragma once

#include "base/Juce.h"

#include <functional>

namespace elvane
{
/** An asynchronous question box: no modal loop, the answer arrives through a callback. */
struct Question
{
    /** Shows `buttons` in order over `parent`. The answer is resultOf() the button pressed: Return
        presses the first, Escape the last. Returns the box, which deletes itself once answered. */
    static juce::AlertWindow* ask (juce::Component* parent,
                                   juce::LookAndFeel& laf,
                                   const juce::String& title,
                                   const juce::String& message,
                                   juce::MessageBoxIconType icon,
                                   const juce::StringArray& buttons,
                                   std::function<void (int)> done);

    /** A question's box over `parent`, its message broken into even lines by the language's rules
        (JUCE's box breaks lines only at spaces); what it says to screen readers is the message as given. */
    static juce::AlertWindow* box (const juce::String& title,
                                   const juce::String& message,
                                   juce::MessageBoxIconType icon,
                                   juce::Component* parent,
                                   juce::LookAndFeel& laf);
    /** The message as the box shows it. */
    static juce::String wrapped (const juce::String& message, juce::LookAndFeel& laf);
    /** The widest a message line is made. */
    static constexpr float messageWidth = 460.0f;

    /** 1 for the first button, 2 for a middle one, 0 for the last (the cancelling one). */
    static int resultOf (int index, int count) noexcept { return index == count - 1 ? 0 : index + 1; }
};
} // namespace elvane
