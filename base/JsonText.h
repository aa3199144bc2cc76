#pragma once

#include "base/Juce.h"

namespace elvane::jsontext
{
/** juce::JSON::parse, with the characters beyond the Basic Multilingual Plane (emoji) whole again.

    JUCE's writer escapes such a character as a UTF-16 surrogate pair, and its parser reads each half
    as a character of its own, so anything the app writes and reads back (undo steps, project files,
    presets) would turn "🔥" into two characters no font has. */
juce::Result parse (const juce::String& text, juce::var& result);
juce::var parse (const juce::String& text);

/** `text` with every surrogate pair in it joined into the character it stands for. */
juce::String joinSurrogates (const juce::String& text);
} // namespace elvane::jsontext
