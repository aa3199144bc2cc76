#pragma once

#include "base/Juce.h"

namespace elvane::configrebase
{
/** Replays the user's edits onto a configuration that the tool has changed meanwhile (a three-way merge of
    JSON values, for example an edit made while the first analysis ran, which brings the candidates).

    base is what the tool held when the user's edits began, mine is base with the user's edits, theirs is
    base with the tool's changes. A value that one side left as it was in base takes the other side's value;
    when both changed it, objects merge key by key, a list of tracks merges track by track, and anything else
    is the user's. So the user's changed, added and deleted keys win, and what the tool added or changed where
    the user did not edit (candidates, starts, `auto`, filled-in defaults) survives.

    A list of tracks is an array of objects, each with its own `file`, which identifies it:
    - a track in both lists merges key by key, but its `pick` and `start` are one choice: both are the
      user's when the user changed either;
    - a track the user removed stays removed, even if the tool changed it;
    - a track the tool removed (its file is gone or now left out) stays removed, even if the user edited it;
    - a track only one side added is kept;
    - the order is the user's when the user reordered the tracks the user kept, else the tool's; a track the
      other side added goes right after the track that precedes it in that side's list (first when none does).

    A void argument is no configuration at all. The result shares no object or array with the inputs. */
juce::var rebase (const juce::var& base, const juce::var& mine, const juce::var& theirs);

/** Equality of JSON values by content: objects by their keys and values in any order, arrays element by
    element, numbers by value (30 equals 30.0), strings exactly. */
bool same (const juce::var& a, const juce::var& b);
} // namespace elvane::configrebase
