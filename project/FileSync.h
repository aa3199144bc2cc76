#pragma once

#include <juce_core/juce_core.h>

namespace elvane::project::detail
{
/** Copies `source` onto `destination` unless the copy is already current: `map[key]` records the
    source's size and modification time of the last copy, and the destination still has that size.
    The copy goes through a ".tmp" sibling and a rename, so a destination is never half written. On a
    copy, `map[key]` becomes the source's size, time and path. When the two are the same file, or the
    source is gone, nothing is copied and the answer is whether the destination exists. */
bool syncFile (const juce::File& source, const juce::File& destination, juce::var& map, const juce::String& key);

/** Writes `text` (line feeds) to `f` through a ".tmp" sibling and a rename, unless `f` already holds
    exactly this text. */
bool writeText (const juce::File& f, const juce::String& text);

/** The sibling a file is written to before it is renamed onto its place. */
juce::File tmpSibling (const juce::File& f);
} // namespace elvane::project::detail
