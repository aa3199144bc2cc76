#pragma once

#include "base/Juce.h"
#include "model/Cards.h"
#include "model/StateView.h"
#include "model/TrackEntry.h"

#include <vector>

namespace elvane
{
/** A tab's copy of the tool's state and of its configuration, and how the app reads it: what a key
    that is absent means is the tool's default (protocol/ConfigSchema.h), so the two sides show the same.
    The views read the typed layer over both (the track entries, the cards, the state), which follows the
    `juce::var`s only through refresh(): the document calls it on each load and each edit. */
struct Model
{
    juce::var state;  // the last object printed by `state`; void before the first load
    juce::var config; // state.config; void when absent

    std::vector<TrackEntry> entries; // config.tracks, in order
    Cards cards;
    StateView facts; // what the state says beside the configuration
    /** Reads the typed layer again from `state` and `config`. */
    void refresh();
    /** The typed entry of a row; an empty one for a row that is not there. */
    const TrackEntry& entry (int i) const;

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
