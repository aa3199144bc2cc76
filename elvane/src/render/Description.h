#pragma once

#include "settings/Settings.h"

#include <string>

namespace elvane::render
{
struct Description
{
    std::string title, description;
};

/** The YouTube title and description of an album from its settings, its name and its chapter text.
    Title: "[" event " Elvane] " (just "[Elvane] " without an event), then "Artist - Album" with the album's
    artist (Settings::albumArtist); a single track is tagged with the event alone. Description, in blocks
    separated by a blank line, empty blocks left out: the links, the intro (`youtube.about`, else
    "Artist - 「Album」" and the subtitle), the chapters, the credits (`youtube.credits`, else a composer
    line from the track artists), the hashtags. */
Description describe (const Settings& settings, const std::string& album, const std::string& chapters);
} // namespace elvane::render
