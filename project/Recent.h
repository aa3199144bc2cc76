#pragma once

#include <juce_core/juce_core.h>

namespace elvane
{
class AppSettings;
}

namespace elvane::project
{
/** The recent-projects list: package paths, newest first, kept in the settings. */
struct Recent
{
    static constexpr int maxEntries = 8;

    /** The stored lines that still look like packages (folders with the extension, or folders holding
        a project.json), without empty lines or duplicates, in stored order. */
    static juce::StringArray filter (const juce::StringArray& stored);
    /** `stored` with `package` first and at most maxEntries entries. */
    static juce::StringArray withAdded (const juce::StringArray& stored, const juce::File& package);
    /** `stored` without `package` and without empty lines. */
    static juce::StringArray withRemoved (const juce::StringArray& stored, const juce::File& package);

    static juce::StringArray list (const AppSettings& settings);
    /** Puts `package` first and saves the settings at once. */
    static void add (AppSettings settings, const juce::File& package);
    /** Takes `package` out; the settings reach the disk later. */
    static void remove (AppSettings settings, const juce::File& package);
};
} // namespace elvane::project
