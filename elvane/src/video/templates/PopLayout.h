#pragma once

#include "video/Layout.h"

namespace elvane::video
{
/** Where the pop look puts its parts: rounded badges and white cards on a bright field. */
struct PopLayout
{
    Layout base; // cover box (as `window`), band, corner for the shared layers
    Rect cover;  // the cover card before it is fitted to a logo window
    Rect badges; // album and subtitle badges, stacked from the top left
    double badgeSize = 0;
    Rect track; // the track card grows up from this box's bottom, as tall as its words
    double titleSize = 0, artistSize = 0, numberSize = 0;
    Rect bandCard; // the white card the band sits on
    Rect date;     // the date badge, at the box's top left
    double dateSize = 0;
    Rect words; // the thumbnail's tag, name and artist
};

/** The pop look's layout for a format; logoAspect shapes the cover's box when the logo window is on. */
PopLayout popLayout (Format f, double logoAspect, bool window);

/** The space inside the white cards, px. */
constexpr double popCardPad = 24;
} // namespace elvane::video
