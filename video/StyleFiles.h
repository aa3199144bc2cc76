#pragma once

#include "base/Juce.h"

namespace elvane
{
/** The images a user picks for the videos, copied into the tab's work folder under fixed names so that
    the configuration names files that stay where they are (and travel with a project). */
struct StyleFiles
{
    /** The image types a cover may be (the tool reads all four). */
    static constexpr const char* coverExtensions = "png;jpg;jpeg;webp";
    static bool isCoverImage (const juce::File& f);

    /** Copies `image` to "cover" plus its extension in lower case, after deleting every earlier cover of
        any type, so that at most one exists: the copy, or no file when `image` is not a cover image or
        could not be copied. */
    static juce::File copyCover (const juce::File& workDir, const juce::File& image);
    /** Copies a PNG to "bg_logo.png" (the background logo) or "logo.png" (the corner logo), replacing
        the earlier one: the copy, or no file on failure. */
    static juce::File copyLogo (const juce::File& workDir, const juce::File& png, bool background);
};
} // namespace elvane
