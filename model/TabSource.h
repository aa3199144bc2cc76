#pragma once

#include "base/Juce.h"

namespace elvane
{
enum class TabMode
{
    none = 0,
    album = 1,
    single = 2
};

/** What a tab works on: an album folder or one audio file, the folder its tracks are read from and
    the folder the tool writes into. */
struct TabSource
{
    juce::File source, browseDir, outDir;
    TabMode mode = TabMode::none;

    bool isBound() const { return source != juce::File(); }
    /** The tool's and the app's hidden files, inside the output folder. */
    juce::File workDir() const { return outDir.getChildFile (".elvane"); }
    /** A track's file: its `file` member inside the browse folder. */
    juce::File trackFile (const juce::var& track) const;
    /** The arguments every job of the tab passes after its command. */
    juce::StringArray common() const;

    /** A folder (an album) or an existing audio file (a single file); nothing else can be opened. */
    static bool canBind (const juce::File& f);
    /** The source bound to `out`, or to its default output folder when `out` is empty. */
    static TabSource bind (const juce::File& src, const juce::File& out, juce::PropertiesFile* props);
    /** The remembered output folder of a source, else one named after it under ELVANE_OUT_ROOT or the
        music folder's "Elvanist". */
    static juce::File outDirFor (const juce::File& src, juce::PropertiesFile* props);
    static bool isAudioFile (const juce::File& f);
    /** The path with symbolic links, "." and ".." resolved as far as it exists, the rest as written:
        two spellings of one place compare equal. */
    static juce::File canonical (const juce::File& f);
    /** False for the browse folder itself, a folder inside it, or a link that leads there: outputs must
        never land among the originals. */
    static bool outDirAllowed (const juce::File& dir, const juce::File& browseDir);
};
} // namespace elvane
