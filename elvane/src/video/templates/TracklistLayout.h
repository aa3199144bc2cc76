#pragma once

#include "video/Layout.h"

namespace elvane::video
{
/** Where the tracklist look puts its parts: the cover beside (or above) the list of every track. */
struct TracklistLayout
{
    Layout base;          // cover box (as `window`), band, date and corner for the shared layers
    Rect cover;           // the cover's box before it is fitted to a logo window
    Rect words;           // album, artist and subtitle
    bool centred = false; // the words are centred (vertical videos)
    double albumSize = 0, artistSize = 0, subtitleSize = 0;
    Rect heading; // the list's title line
    double headingSize = 0;
    Rect list; // the rows
    double maxRow = 0;
};

/** The tracklist look's layout for a format; logoAspect shapes the cover's box when the logo window is on. */
TracklistLayout tracklistLayout (Format f, double logoAspect, bool window);
} // namespace elvane::video
