#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

namespace elvane::project
{
/** Everything a save needs, copied on the message thread so the writer shares nothing with the tab. */
struct SaveInput
{
    juce::File target;       // the package
    juce::File sourceFolder; // where the audio files are
    juce::StringArray audioNames;
    juce::File outDir;
    juce::String mode; // albumMode or singleMode
    juce::String name; // the package's name without the extension
    juce::var config;  // a private deep copy

    /** The application that writes the package, as project.json names it. */
    juce::String appVersion = ELVANIST_VERSION;
};

/** Writes the package: a fresh one is built beside the target and swapped in by one rename; an
    existing one is updated in place, copying only files that changed and deleting what is no longer
    referenced. `progress` (may be empty) gets the fraction of the audio copied; `cancel` (may be
    null) stops before the next file. Empty on success, else the error text. Touches only files and
    its arguments, so it may run on any thread. */
juce::String
save (const SaveInput& input, const std::function<void (double)>& progress, const std::atomic<bool>* cancel);

/** Room a fresh package needs on its volume beyond its audio. */
inline constexpr juce::int64 spareBytes = 50 * 1024 * 1024;
} // namespace elvane::project
