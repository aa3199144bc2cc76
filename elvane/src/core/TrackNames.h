#pragma once

#include <string>

namespace elvane
{
struct TrackName
{
    std::string title, artist;
};

/** Title and artist from a file name such as "01 Artist - Title.flac": the extension and a
    leading track number ("01 ", "01. ", "1-", "01_") are dropped, and the rest is split at the
    first " - ". `nameOrder` "title_first" reads "Title - Artist"; anything else reads
    "Artist - Title". Without a separator the whole rest is the title. */
TrackName nameFromFileName (const std::string& fileName, const std::string& nameOrder);

/** Tag names when present (each separately), else the file name's. */
TrackName trackName (const std::string& fileName,
                     const std::string& tagTitle,
                     const std::string& tagArtist,
                     const std::string& nameOrder);
} // namespace elvane
