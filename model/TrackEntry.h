#pragma once

#include "base/Juce.h"
#include "protocol/ConfigSchema.h"

#include <optional>
#include <vector>

namespace elvane
{
/** One track entry of the configuration as the views read it, and the edits of it they ask for. An
    absent, wrong-typed or out-of-range member reads as the tool's default; the configuration stays the
    `juce::var` underneath, and every edit changes only its own members, keeping the others (the tool's
    own among them) as they are. Pure; message thread only like the configuration it reads. */
struct TrackEntry
{
    juce::String file, title, artist;
    /** The names were changed here: the ones from before are kept beside them. */
    bool renamed = false;
    /** The tool's highlight candidates, in seconds, in its order (candidate n is the n-th, from 1). */
    std::vector<double> candidates;
    /** The picked candidate; it may name none (the start then is unknown). */
    int pick = protocol::defaults::pick;
    /** A start set by hand, in seconds; it wins over the pick. */
    std::optional<double> start;
    bool skip = protocol::defaults::skip;
    bool autoPick = protocol::defaults::autoPick;
    /** The intro before the first track's section, in seconds (above 0). */
    std::optional<double> introSec;

    static TrackEntry read (const juce::var& entry);
    /** Every entry of a configuration's `tracks`, in order; none when it holds no list. */
    static std::vector<TrackEntry> readAll (const juce::var& config);

    /** Where the section starts: the hand-set start, else the picked candidate; -1 when neither is known. */
    double startTime() const;

    // ---- the edits, each on a track object in place; every edit of the track's own choices sets its
    // `auto` to false, so that the tool keeps them on re-analysis ----------------------------------------
    /** New names; the first rename keeps the names from before it in `orig_title` and `orig_artist`.
        False when both names are as they were. */
    static bool rename (const juce::var& entry, const juce::String& title, const juce::String& artist);
    /** Back to the names from before the first rename; false when the track was never renamed. */
    static bool resetName (const juce::var& entry);
    static void toggleSkip (const juce::var& entry);
    /** A length above 0 is stored, anything else removes the intro. False when it stays as it was. */
    static bool setIntro (const juce::var& entry, double seconds);
    /** The n-th candidate (from 1) becomes the start; a start set by hand goes. */
    static void pickCandidate (const juce::var& entry, int number);
    /** A start set by hand, rounded to 0.01 s. */
    static void setStart (const juce::var& entry, double seconds);
    /** Back to the picked candidate; false when the start was not set by hand. */
    static bool backToCandidate (const juce::var& entry);
};
} // namespace elvane
