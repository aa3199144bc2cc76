#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace elvane::project
{
/** Where a path written inside a package may lead. A package is a folder people send each other:
    what its JSON names must never make the application read, copy or write a file outside it. */
struct SafePath
{
    enum class Kind
    {
        file,  // a regular file
        folder // a folder
    };

    /** The file `relative` names inside `root`, when it stays there: not absolute, no "." or ".."
        part, and once every symbolic link is followed (the root's own too) still inside the root
        and of the kind asked for. Nothing otherwise. */
    static std::optional<juce::File> inside (const juce::File& root, const juce::String& relative, Kind kind);

    /** True when `f`, with every symbolic link followed, is `root` itself or lies inside it. */
    static bool within (const juce::File& root, const juce::File& f);

    /** True when no entry of `folder` (however deep, up to `maxEntries` of them) leads outside `root`
        or is anything but a regular file or a folder. */
    static bool allInside (const juce::File& root, const juce::File& folder, int maxEntries = 100000);

    /** True for a plain file name: no separator, not "." or "..", not empty. */
    static bool isPlainName (const juce::String& name);
};
} // namespace elvane::project
