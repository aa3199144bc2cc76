#pragma once

#include "core/Json.h"

#include <string>

namespace elvane::render
{
struct Description
{
    std::string title, description;
};

/** The album's artist for titles and intros: `video.artist` when set, else the artist of most tracks
    (of at least half of them), else every distinct track artist joined by ", ". */
std::string albumArtist (const Json& config);

/** The YouTube title and description of an album from its configuration, its name and its chapter text.
    Title: "[" event " Elvane] " (just "[Elvane] " without an event), then "Artist - Album"; a single track
    (`mode` "single") is tagged with the event alone. Description,
    in blocks separated by a blank line, empty blocks left out: the links, the intro (`youtube.about`, else
    "Artist - 「Album」" and the subtitle), the chapters, the credits (`youtube.credits`, else a composer
    line from the track artists), the hashtags. */
Description describe (const Json& config, const std::string& album, const std::string& chapters);
} // namespace elvane::render
