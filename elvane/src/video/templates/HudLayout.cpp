/*
 * Turns a canvas format into the boxes, grid spacing and type sizes of the instrument-display
 * look. A switch fills in one format's values, and the steps after it derive the cover's final box
 * and copy the header and track boxes into the base layout. Boxes that a format does not use are
 * left at their defaults, which the template can test for.
 */
#include "video/templates/HudLayout.h"

#include <algorithm>

namespace elvane::video
{
HudLayout hudLayout (Format f, double logoAspect, bool window)
{
    HudLayout h;
    Layout& l = h.base;
    canvasSize (f, l.width, l.height);
    switch (f)
    {
        case Format::landscape:
            l.margin = 96;
            // The frame stands 40 px in on each side, and 1840 by 1000 is a whole number of 40 px
            // grid steps (46 by 25), so the last grid line falls on the frame's edge.
            h.frame = { 40, 40, 1840, 1000 };
            h.grid = 40;
            h.header = { 96, 84, 1000, 110 };
            h.headerSize = 34;
            h.counter = { 1184, 84, 640, 40 };
            h.cover = { 1184, 200, 640, 600 };
            h.track = { 96, 300, 1000, 460 };
            h.numberSize = 26;
            h.titleSize = 76;
            h.artistSize = 26;
            h.progress = { 96, 790, 1000, 3 };
            l.band = { 96, 852, 1728, 96 };
            l.date = { 96, 978, 700, 36 };
            l.dateSize = 22;
            h.clock = { 1124, 978, 300, 36 };
            h.clockSize = 22;
            l.corner = { 1824 - 240, 972, 240, 46 };
            break;
        case Format::square:
            l.margin = 72;
            h.frame = { 32, 32, 1016, 1016 };
            h.grid = 36;
            h.header = { 72, 64, 640, 100 };
            h.headerSize = 28;
            h.counter = { 708, 64, 300, 34 };
            h.cover = { 608, 176, 400, 400 };
            h.track = { 72, 176, 500, 400 };
            h.numberSize = 22;
            h.titleSize = 54;
            h.artistSize = 22;
            h.progress = { 72, 612, 936, 3 };
            l.band = { 72, 690, 936, 170 };
            l.date = { 72, 960, 500, 34 };
            l.dateSize = 20;
            h.clock = { 540, 960, 200, 34 };
            h.clockSize = 20;
            l.corner = { 1008 - 220, 954, 220, 44 };
            break;
        case Format::vertical:
            l.margin = 72;
            h.frame = { 32, 32, 1016, 1632 };
            h.grid = 36;
            h.header = { 72, 72, 640, 110 };
            h.headerSize = 30;
            h.cover = { 140, 236, 800, 780 };
            // Below the cover here, because the corner logo takes the top right of this format. It
            // shares its top with the track box, whose words rest on the bottom.
            h.counter = { 708, 1056, 300, 34 };
            h.track = { 72, 1056, 936, 300 };
            h.numberSize = 24;
            h.titleSize = 66;
            h.artistSize = 24;
            h.progress = { 72, 1380, 936, 3 };
            l.band = { 72, 1420, 936, 104 };
            l.date = { 72, 1564, 500, 36 };
            l.dateSize = 22;
            h.clock = { 708, 1564, 300, 36 };
            h.clockSize = 22;
            l.corner = { 1008 - 260, 60, 260, 64 };
            l.cornerTop = true;
            break;
        case Format::thumbnail:
            l.margin = 64;
            h.frame = { 24, 24, 1232, 672 };
            h.grid = 32;
            h.cover = { 720, 88, 496, 544 };
            // One box for all the thumbnail's words; the counter, track, progress and clock boxes
            // stay unset.
            h.words = { 64, 88, 600, 544 };
            h.headerSize = 20;
            h.titleSize = 76;
            h.artistSize = 24;
            l.corner = { 64, 720 - 64 - 40, 220, 40 };
            l.cornerLeft = true;
            break;
    }
    // The largest square centred in the cover box, for a plain cover. In landscape the box is 640
    // by 600, so the side is 600 and x moves from 1184 to 1204.
    const double side = std::min (h.cover.w, h.cover.h);
    const Rect square { h.cover.x + (h.cover.w - side) / 2, h.cover.y + (h.cover.h - side) / 2, side, side };
    // An aspect of 0 or less is taken as 1, and others are held between 0.25 and 4 so that an
    // extreme logo still leaves a usable window.
    l.window = window ? fitInto (h.cover, std::clamp (logoAspect > 0 ? logoAspect : 1.0, 0.25, 4.0)) : square;
    l.album = h.header;
    l.track = h.track;
    return h;
}
} // namespace elvane::video
