#pragma once

#include "base/Juce.h"

namespace elvane::trackedits
{
/** The edits of the track list that change the album's list of tracks, each on the configuration object
    in place (the edits of one track are TrackEntry's). They change nothing but what they say, record
    nothing and report whether anything changed, so the caller decides about undo steps and statuses. */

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

} // namespace elvane::trackedits
