#pragma once

#include "protocol/Options.h"

#include <string>

namespace elvane
{
struct TrackName
{
    std::string title, artist;
};

/** Title and artist from a file name such as "01 Artist - Title.flac": the extension and a
    leading track number ("01 ", "01. ", "1-", "01_") are dropped, and the rest is split at the
    first " - ", read as "Title - Artist" or "Artist - Title" as `nameOrder` says. Without a separator the
    whole rest is the title. */
TrackName nameFromFileName (const std::string& fileName, protocol::NameOrder nameOrder);

/** Tag names when present (each separately), else the file name's. */
TrackName trackName (const std::string& fileName,
                     const std::string& tagTitle,
                     const std::string& tagArtist,
                     protocol::NameOrder nameOrder);
} // namespace elvane
