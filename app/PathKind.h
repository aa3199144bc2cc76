#pragma once

#include "base/Juce.h"

namespace elvane
{
/** What a path opens as in the shell, judged from the file system alone. */
struct PathKind
{
    /** A line of the tab list kept for a restart. */
    enum class Restore
    {
        skip,
        project,
        album,
        single
    };
    /** A dropped path; a path that does not exist opens its parent folder as an album. */
    enum class Drop
    {
        project,
        album,
        single,
        parentAlbum
    };

    static Restore forRestore (const juce::File& f);
    static Drop forDrop (const juce::File& f);
    /** True when a path may open in a tab at all: a folder, or an existing audio file. */
    static bool canOpen (const juce::File& f);
};
} // namespace elvane
