/*
 * Holds the tracklist look's places as fixed pixel boxes for each format, then derives the window
 * box and the shared album and track boxes from them. The right edges are sums kept by hand, so
 * moving one box means checking its neighbours.
 */
#include "video/templates/TracklistLayout.h"

#include <algorithm>

namespace elvane::video
{
TracklistLayout tracklistLayout (Format f, double logoAspect, bool window)
{
    TracklistLayout t;
    Layout& l = t.base;
    canvasSize (f, l.width, l.height);
    switch (f)
    {
        case Format::landscape:
            l.margin = 96;
            t.cover = { 96, 96, 520, 520 };
            t.words = { 96, 652, 520, 170 };
            t.albumSize = 44;
            t.artistSize = 28;
            t.subtitleSize = 22;
            t.heading = { 720, 96, 1104, 40 };
            t.headingSize = 20;
            t.list = { 720, 150, 1104, 660 };
            t.maxRow = 76;
            l.band = { 96, 856, 1728, 104 };
            l.date = { 96, 986, 900, 40 };
            l.dateSize = 26;
            // The corner is written from its right edge: 1824 is also where the list (720 + 1104)
            // and the band (96 + 1728) end.
            l.corner = { 1824 - 300, 970, 300, 58 };
            break;
        case Format::square:
            l.margin = 72;
            t.cover = { 72, 72, 300, 300 };
            t.words = { 408, 72, 600, 300 };
            t.albumSize = 44;
            t.artistSize = 26;
            t.subtitleSize = 21;
            t.heading = { 72, 408, 936, 34 };
            t.headingSize = 18;
            t.list = { 72, 452, 936, 336 };
            t.maxRow = 64;
            l.band = { 72, 812, 936, 96 };
            l.date = { 72, 940, 600, 36 };
            l.dateSize = 24;
            l.corner = { 1008 - 240, 930, 240, 50 };
            break;
        case Format::vertical:
            l.margin = 72;
            // The cover's middle, 290 + 250 = 540, is also the middle of the words under it, 72 +
            // 468.
            t.cover = { 290, 180, 500, 500 };
            t.words = { 72, 716, 936, 170 };
            t.centred = true;
            t.albumSize = 50;
            t.artistSize = 30;
            t.subtitleSize = 24;
            t.heading = { 72, 914, 936, 36 };
            t.headingSize = 20;
            t.list = { 72, 962, 936, 430 };
            t.maxRow = 72;
            l.band = { 72, 1412, 936, 104 };
            l.date = { 72, 1546, 936, 40 };
            l.dateSize = 26;
            l.corner = { 1008 - 260, 60, 260, 64 };
            l.cornerTop = true;
            break;
        case Format::thumbnail:
            l.margin = 56;
            t.cover = { 56, 56, 608, 608 };
            t.words = { 712, 72, 512, 330 };
            t.albumSize = 64;
            t.artistSize = 28;
            t.subtitleSize = 22;
            // Ends at 664, level with the cover's bottom (56 + 608). Heading, list, band and date
            // are not set for a thumbnail and keep their defaults.
            l.corner = { 1224 - 220, 620, 220, 44 };
            break;
    }
    // Has to follow the switch, which sets the cover box. An aspect of zero or less counts as
    // square, and extreme ones are held to 0.25 to 4: a logo of aspect 6 is fitted as 4, which
    // makes 520 by 130 in the landscape box.
    l.window = window ? fitInto (t.cover, std::clamp (logoAspect > 0 ? logoAspect : 1.0, 0.25, 4.0)) : t.cover;
    l.album = t.words;
    l.track = t.list;
    return t;
}
} // namespace elvane::video
