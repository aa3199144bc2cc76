#pragma once

#include "base/Juce.h"

/** Style presets: the look of one tab and its reusable YouTube inputs, kept under a name in a per-user
    folder and applied to other tabs. Album-specific data (names, date, cover, the cards, the YouTube
    introduction) never goes into a preset.

    The preset folder is shared: other people's presets are copied into it, so everything read from it
    is untrusted. Every preset lives directly inside it (a name never reaches a file elsewhere), its
    "preset.json" is read with limits on size and nesting, and a logo is taken only when it is a plain
    PNG file of that preset's own folder. */
namespace elvane::presets
{
/** ELVANE_PRESET_DIR when set, else "Elvanist/presets" in the user's data folder ($XDG_DATA_HOME, by
    default ~/.local/share). Not created here. */
juce::File dir();

/** Trimmed, the nine characters \ / : * ? " < > | replaced with "_", at most 60 characters. */
juce::String safeName (const juce::String& name);
/** A safe name that names a folder of its own: not empty, "." or "..". */
bool isValid (const juce::String& safe);

/** The preset folders (those holding "preset.json"), in natural order (Label 2 before Label 10): the
    names exactly as on disk, which apply and remove take. Folders that are links, and names that do
    not name a folder of their own (separators, bytes that are not text), are left out. */
juce::StringArray names();
/** Whether a preset is saved under the safe name of a typed `name`. */
bool exists (const juce::String& name);

/** Replaces the preset saved under the safe name of a typed `name` with the style of `config`; false
    when the name is not valid or the preset could not be written. */
bool save (const juce::String& name, const juce::var& config);
/** Copies the style of the preset listed as `name` into `config`, its logos into `workDir` under names
    of their own; `keepArtist` keeps the tab's own artist line. False, with `config` unchanged, when the
    preset cannot be read or its folder is a link. */
bool apply (const juce::String& name, juce::var& config, const juce::File& workDir, bool keepArtist);
/** Deletes the folder of the preset listed as `name`; links are removed, never followed. */
bool remove (const juce::String& name);

/** The limits on what is read from a preset folder. */
constexpr juce::int64 maxDocumentBytes = 1024 * 1024;
constexpr int maxNesting = 32;
constexpr juce::int64 maxLogoBytes = 16 * 1024 * 1024;
} // namespace elvane::presets
