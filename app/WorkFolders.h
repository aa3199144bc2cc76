#pragma once

#include "base/Juce.h"

#include <vector>

namespace elvane
{
/** One work folder, one tab. Two tabs on one output folder would run the tool on the same work folder,
    and each would read the configuration the other wrote last; so an opening of something a tab
    already works on selects that tab, and anything else whose output folder is taken gets one of its
    own. Pure but for the file system, which only resolves links and tells which folders exist. */
struct WorkFolders
{
    /** What a tab works on, or what an opening would. */
    struct Entry
    {
        juce::File source;  // the album folder or audio file (a package's own audio for a package)
        juce::File package; // the package it was opened from or saved to; empty for a plain source
        juce::File origin;  // the folder a package's audio was copied from, as the package says
        juce::File outDir;  // the output folder, which holds the work folder
    };

    /** Where an opening goes. */
    struct Placement
    {
        int tab = -1;      // the open tab that already works on it, or -1: it opens
        juce::File outDir; // where it works when it opens: the folder asked for, or a free one beside it
        /** True when the folder asked for was taken and `outDir` is another. */
        bool moved = false;
        /** True when `tab` is the album a package was saved from (or the package of an album): not
            the same source, but the same work. */
        bool savedFrom = false;
    };

    /** The same source or the same package is the tab that has it; so is a package whose output
        folder is that of the tab on the album it was saved from (and the other way round). Anything
        else on a taken output folder gets a free one. Tabs without a source are left out. */
    static Placement place (const std::vector<Entry>& open, const Entry& wanted);

    /** The index of the tab whose output folder is `outDir`, or -1. */
    static int userOf (const std::vector<Entry>& open, const juce::File& outDir);

    /** "Blue (2)", "Blue (3)"… beside `dir`: the first that no tab works in and that does not exist. */
    static juce::File freeBeside (const juce::File& dir, const std::vector<Entry>& open);

    /** True when both name the same place once canonical (TabSource::canonical); empty files are
        never the same. */
    static bool same (const juce::File& a, const juce::File& b);
};
} // namespace elvane
