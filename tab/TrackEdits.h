#pragma once

#include "base/Juce.h"

namespace elvane::trackedits
{
/** The edits of the track list, the waveform and the intro field, each on the configuration object
    (or one of its track objects) in place. They change nothing but what they say, record nothing and
    report whether anything changed, so the caller decides about undo steps and statuses. Every edit
    of a track's own choices sets its `auto` to false: the tool then keeps them on re-analysis. */

/** New names; the first rename keeps the names from before it in `orig_title` and `orig_artist`.
    False when both names are as they were. */
bool rename (const juce::var& track, const juce::String& title, const juce::String& artist);

/** Back to the names from before the first rename; false when the track was never renamed. */
bool resetName (const juce::var& track);

void toggleSkip (const juce::var& track);

/** Moves track `from` to the final position `to`; false when either is out of range or they are equal. */
bool move (const juce::var& config, int from, int to);

/** Takes the rows out of `tracks` and excludes their exact file names (starting from the default
    patterns when the configuration has no exclusion list yet). Rows out of range, and repeats, are
    ignored. Returns the smallest row removed, -1 when none was. */
int remove (const juce::var& config, const juce::Array<int>& rows);

/** The file names that removing tracks excluded, in list order (real wildcards are not names). */
juce::StringArray removedNames (const juce::var& config);

/** Lets a removed file back into the album; false when it was not excluded by name. */
bool restore (const juce::var& config, const juce::String& name);

/** Exchanges title and artist of every track that has an artist, and turns `name_order` round. */
void swapNames (const juce::var& config);
/** The name order after a swap; a first file named like "01 - Title" means the files lead with the title. */
juce::String swappedNameOrder (const juce::String& was, const juce::String& firstFile);

/** The intro before the first track's section: a length above 0 is stored, anything else removes it.
    False when the intro stays as it was. */
bool setIntro (const juce::var& track, double seconds);

/** The n-th candidate (from 1) becomes the start; a start set by hand goes. */
void pick (const juce::var& track, int number);
/** A start set by hand, rounded to 0.01 s. */
void setStart (const juce::var& track, double seconds);
/** Back to the picked candidate; false when the start was not set by hand. */
bool backToCandidate (const juce::var& track);
} // namespace elvane::trackedits
