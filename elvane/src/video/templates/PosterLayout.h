#pragma once

#include "video/Layout.h"

namespace elvane::video
{
/** Where the poster look puts its parts: the cover over the whole picture under a header band. */
struct PosterLayout
{
    Layout base; // window box (logo window on), band and corner for the shared layers
    Rect art;    // where the cover is painted, cropped to fill (window off)
    double artAlignY = 0.4;
    Rect header;   // the band across the top
    Rect masthead; // the album name in the band
    Rect aside;    // subtitle and date, right-aligned at the band's right
    double mastSize = 0, asideSize = 0;
    bool cornerInHeader = false; // the corner logo sits in the band (dark on light)
    Rect track;                  // number, title and artist resting on the bottom
    double titleSize = 0, artistSize = 0, numberSize = 0;
    double scrimFrom = 0; // the bottom darkening starts at this height
};

/** The poster look's layout for a format; with the window on, the cover shows through the logo instead. */
PosterLayout posterLayout (Format f, double logoAspect, bool window);
} // namespace elvane::video
