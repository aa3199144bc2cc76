/*
 * Turns a canvas format into pixel boxes and type sizes for the cinema look. A switch sets the
 * values for one format, then the closing steps, shared by all formats, fit the cover and copy the
 * header and title boxes into the base layout. The result carries two views of the same page: base
 * for the shared layers, the other fields for the cinema template itself.
 */
#include "video/templates/CinemaLayout.h"

#include <algorithm>

namespace elvane::video
{
CinemaLayout cinemaLayout (Format f, double logoAspect, bool window)
{
    CinemaLayout c;
    Layout& l = c.base;
    canvasSize (f, l.width, l.height);
    switch (f)
    {
        case Format::landscape:
            l.margin = 96;
            c.bar = 92;
            c.header = { 96, 0, 1728, 92 };
            c.headerSize = 20;
            c.cover = { 1232, 196, 592, 592 };
            c.number = { 90, 118, 1060, 360 };
            c.numberSize = 330;
            c.title = { 96, 470, 1060, 320 };
            c.titleSize = 96;
            c.artistSize = 24;
            l.band = { 96, 836, 1728, 112 };
            l.date = { 96, 1080 - 92, 900, 92 };
            l.dateSize = 20;
            // Centred in the bottom bar: 20 px above and below a 52 px box make up the bar's 92.
            l.corner = { 1824 - 240, 1080 - 92 + 20, 240, 52 };
            break;
        case Format::square:
            l.margin = 72;
            c.bar = 76;
            c.header = { 72, 0, 936, 76 };
            c.headerSize = 18;
            c.cover = { 628, 132, 380, 380 };
            c.number = { 66, 100, 540, 330 };
            c.numberSize = 270;
            c.title = { 72, 548, 936, 230 };
            c.titleSize = 76;
            c.artistSize = 22;
            l.band = { 72, 808, 936, 112 };
            l.date = { 72, 1080 - 76, 600, 76 };
            l.dateSize = 18;
            l.corner = { 1008 - 200, 1080 - 76 + 14, 200, 48 };
            break;
        case Format::vertical:
            l.margin = 72;
            // bar keeps its default 0 in this format, so the header has no bar to stand in and is
            // stacked instead.
            c.headerInBar = false;
            c.header = { 72, 64, 640, 120 };
            c.headerSize = 24;
            // The number stands under the cover, not over it: drawn in the cover's own colours it would
            // vanish into the picture.
            c.cover = { 210, 212, 660, 660 };
            c.number = { 60, 872, 960, 260 };
            c.numberSize = 240;
            c.title = { 72, 1124, 936, 224 };
            c.titleSize = 76;
            c.artistSize = 24;
            l.band = { 72, 1440, 936, 112 };
            l.date = { 72, 1580, 936, 40 };
            l.dateSize = 22;
            l.corner = { 1008 - 260, 60, 260, 64 };
            l.cornerTop = true;
            break;
        case Format::thumbnail:
            l.margin = 64;
            c.bar = 48;
            c.cover = { 704, 100, 520, 520 };
            c.words = { 64, 100, 592, 520 };
            c.titleSize = 92;
            c.artistSize = 24;
            c.headerSize = 18;
            l.corner = { 64, 720 - 48 + 8, 200, 32 };
            l.cornerLeft = true;
            break;
    }
    // An aspect of 0 or less counts as square, and the rest is held between 1:4 and 4:1, so a logo
    // of aspect 6 gets a box of aspect 4 and not a sliver. With the window off the cover box is
    // used as it is.
    l.window = window ? fitInto (c.cover, std::clamp (logoAspect > 0 ? logoAspect : 1.0, 0.25, 4.0)) : c.cover;
    l.album = c.header;
    l.track = c.title;
    return c;
}
} // namespace elvane::video
