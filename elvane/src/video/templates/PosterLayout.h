#pragma once

#include "video/Layout.h"

namespace elvane::video
{
/** Where the poster look puts its parts: a header band over a field of the cover, the whole cover beside (or
    above) the track's words. */
struct PosterLayout
{
    Layout base; // window box (logo window on), band and corner for the shared layers
    Rect art;    // the whole cover is fitted into this box over a blurred field of itself (window off)
    double artAlignX = 0.5, artAlignY = 0.5;
    Rect header;   // the band across the top
    Rect masthead; // the album name in the band
    Rect aside;    // subtitle and date, right-aligned at the band's right
    double mastSize = 0, asideSize = 0;
    bool cornerInHeader = false; // the corner logo sits in the band (dark on light)
    Rect track;                  // number, title and artist resting on the bottom
    double titleSize = 0, artistSize = 0, numberSize = 0;
};

/** The poster look's layout for a format; with the window on, the cover shows through the logo instead. */
PosterLayout posterLayout (Format f, double logoAspect, bool window);
} // namespace elvane::video
