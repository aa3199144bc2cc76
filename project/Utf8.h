#pragma once

#include <juce_core/juce_core.h>

namespace elvane::project
{
/** Bytes that ought to be UTF-8 text but come from elsewhere: the names of files (on this system a
    name is any bytes) and JSON files written by other programs. A juce::String keeps such bytes as
    they are until something reads it character by character, which turns each bad byte into an
    unrelated character: a name that is not UTF-8 never survives a trip through the interface, the
    JSON writer or the tool. */
struct Utf8
{
    /** True when `bytes` are well-formed UTF-8: no stray continuation byte, no truncated, overlong
        or surrogate sequence, nothing above U+10FFFF. */
    static bool isValid (const char* bytes, size_t size);
    static bool isValid (const juce::String& s);

    /** The text of `bytes`, with every byte that is not part of a well-formed sequence shown as
        U+FFFD, the character that stands for what could not be read. */
    static juce::String toText (const char* bytes, size_t size);
    /** `s` as text: unchanged when it is already well-formed. */
    static juce::String toText (const juce::String& s);

    /** For a path that does not exist because something read a name that is not UTF-8 character by
        character (a file chooser's text field turns Bl\xffue.elvpack into a shorter name of other
        characters): the entry of its folder whose name is not UTF-8 and begins like it, as well as it
        can be shown; empty when there is none. */
    static juce::String unreadableBeside (const juce::File& f);

    /** The replacement character U+FFFD. */
    static juce::String replacement();
};
} // namespace elvane::project
