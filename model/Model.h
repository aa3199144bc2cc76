#pragma once

#include "base/Juce.h"

namespace elvane
{
/** A tab's copy of the tool's state and of its configuration, and how the app reads it: what a key
    that is absent means is the tool's default (protocol/ConfigSchema.h), so the two sides show the same. */
struct Model
{
    juce::var state;  // the last object printed by `state`; void before the first load
    juce::var config; // state.config; void when absent

    int numTracks() const;
    juce::var track (int i) const;
    static double startOf (const juce::var& entry);
    double duration (const juce::String& fileName) const;
    int activeIndexOf (int i) const;
    static juce::String exactPattern (const juce::String& name);
    static juce::String nameOfExactPattern (const juce::String& pattern);

    // Album-wide lengths of a configuration, in seconds.
    static bool isSingle (const juce::var& config);
    /** The section a track contributes (a single file's Shorts highlight). */
    static double sectionLength (const juce::var& config);
    static double crossfade (const juce::var& config);
    /** The fade-in of the first track (of a single file's highlight). */
    static double firstFade (const juce::var& config);
    /** The fade a row's track enters with: the first fade on row 0, the crossfade on the others. */
    static double fadeOfRow (const juce::var& config, int row);
    /** The fade the waveform and the section playback show around a start: a single file's first fade,
        an album's crossfade. */
    static double sectionFade (const juce::var& config);

    /** A member as a number, or `fallback` when absent. */
    static double number (const juce::var& object, const char* key, double fallback);
};
} // namespace elvane
