#pragma once

#include <juce_core/juce_core.h>

namespace elvane::project
{
/** Reading and writing a package's JSON files. A file from elsewhere is read only when it is small
    enough and shallow enough to parse safely, and only an object counts. */
struct JsonFile
{
    /** Larger files are refused unread: a real project.json is a few hundred kilobytes. */
    static constexpr juce::int64 maxBytes = 16 * 1024 * 1024;
    /** Deeper nesting is refused before parsing: the parser recurses once per level. */
    static constexpr int maxDepth = 64;

    /** The object in `f`, or a void var when it is missing, too large, too deep, not JSON or not an
        object. */
    static juce::var readObject (const juce::File& f);
    /** True when `text` nests arrays and objects no deeper than `limit` (strings are skipped). */
    static bool shallow (const juce::String& text, int limit);
    /** A copy with every number cut to 15 decimal places: the JSON writer prints the shortest text that
        reads back as the same double, which can run to 17 digits (0.1 + 0.2). */
    static juce::var limitDecimals (const juce::var& v);
    /** `v` as the package writes it: several lines, at most 15 decimal places, line feeds. */
    static juce::String format (const juce::var& v);
};
} // namespace elvane::project
