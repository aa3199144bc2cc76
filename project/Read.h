#pragma once

#include <juce_core/juce_core.h>

namespace elvane::project
{
/** What a package gives a tab. */
struct Data
{
    juce::File source; // the package's audio folder, or the audio file inside it
    juce::File outDir; // empty when the stored one is not usable
    juce::File origin; // the folder the audio was copied from, as stored; only compared, never opened
    juce::String mode, name;
    juce::var config; // a deep copy, asset paths made full paths inside the package
    /** Asset values that were refused (leading outside the package) and left out, as written. */
    juce::StringArray droppedAssets;
};

/** Reads a package. False with `error` set to a code: "legacy" (the old single-file form or an old
    version), "format" (not a package, or one whose paths lead outside it), "version" (made by a newer
    version), "missing" (its audio is gone) or "unreadable" (its path is not UTF-8 text). Every path
    the package names is taken only when it stays inside the package, links followed. */
bool read (const juce::File& package, Data& data, juce::String& error);
} // namespace elvane::project
