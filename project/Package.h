#pragma once

#include "protocol/ConfigSchema.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>

namespace elvane::project
{
// What a package holds, by name: a folder ending in the extension, its two JSON files and its two
// folders of copies.
inline constexpr const char* extension = ".elvpack";
inline constexpr const char* projectJson = "project.json";
inline constexpr const char* manifestJson = "manifest.json";
inline constexpr const char* audioFolder = "audio";
inline constexpr const char* assetsFolder = "assets";
inline constexpr const char* formatName = "elvanist-project";
inline constexpr int formatVersion = 2;
inline constexpr const char* albumMode = "elvane";
inline constexpr const char* singleMode = "single";
/** The images an album folder brings along besides its audio. */
inline constexpr const char* imageExtensions = "png;jpg;jpeg;webp";

/** The keys of `config.video` whose values name images (and one motion file) the package copies. */
inline constexpr std::array<const char*, 6> assetKeys { protocol::key::cover,          protocol::key::logo,
                                                        protocol::key::bgLogo,         protocol::key::cardBg,
                                                        protocol::key::logoMotionFile, protocol::key::labelLogoImage };
/** The list of collaboration logos, in `config.video.intro`. */
inline constexpr const char* collabLogos = protocol::key::collabLogos;

/** True for a path with the package extension, or a folder that holds a project.json. */
bool looksLikeProject (const juce::File& f);

/** Calls `visit` with every asset value of `config` that is a string, and the name its copy takes in
    the package without the extension ("logo", "collab_logo_3"). What `visit` returns replaces the
    value; a void result removes it (a collaboration logo leaves the list). `config` is changed in
    place: give it a deep copy. */
void rewriteAssets (juce::var& config,
                    const std::function<juce::var (const juce::String& stem, const juce::String& value)>& visit);

/** An album's configuration without a name of its own (`album` missing or blank) gets `shownName`, the
    name the tool gave it from its folder. A package keeps its audio in a folder of its own ("audio"), so
    the folder's name stops being the album's once the album is packed. Anything else stays as it is. */
void nameAlbum (juce::var& config, const juce::String& shownName);

/** A package's own name for the copy of `source` under `stem`: the stem and the file's extension in
    lower case (LOGO.PNG under "logo" is "logo.png"). */
juce::String assetName (const juce::String& stem, const juce::File& source);
} // namespace elvane::project
