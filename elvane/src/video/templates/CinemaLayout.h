#pragma once

#include "video/Layout.h"

namespace elvane::video
{
/** Where the cinema look puts its parts: letterbox bars, a big track number, a serif title and the cover. */
struct CinemaLayout
{
    Layout base;             // cover box (as `window`), band, date and corner for the shared layers
    Rect cover;              // the cover's box before it is fitted to a logo window
    double bar = 0;          // height of the letterbox bars at the top and bottom (0: none)
    Rect header;             // album name and subtitle
    bool headerInBar = true; // on one line in the top bar (else stacked at the top left)
    Rect number;             // the big number hangs from this box's top
    double numberSize = 0;
    Rect title; // title, rule and artist, hanging from the top
    double titleSize = 0, artistSize = 0, headerSize = 0;
    Rect words; // the thumbnail's tag, album and artist
};

/** The cinema look's layout for a format; logoAspect shapes the cover's box when the logo window is on. */
CinemaLayout cinemaLayout (Format f, double logoAspect, bool window);
} // namespace elvane::video
