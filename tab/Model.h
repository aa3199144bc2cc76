#pragma once

#include "app/Juce.h"

namespace elvane
{
/** A tab's copy of the tool's state and of its configuration. */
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
};
} // namespace elvane
