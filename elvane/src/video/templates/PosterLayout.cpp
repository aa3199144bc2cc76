/*
 * Sets the boxes and type sizes of the poster look for each format: a header strip across the top
 * with the masthead in it, then the picture, the words and the band below. Both the plain cover's
 * box and the logo window's box are filled in, and the `window` flag only decides how much room
 * the words get next to them. The album and track boxes are copied into the shared base layout
 * last.
 */
#include "video/templates/PosterLayout.h"

#include <algorithm>

namespace elvane::video
{
PosterLayout posterLayout (Format f, double logoAspect, bool window)
{
    PosterLayout p;
    Layout& l = p.base;
    canvasSize (f, l.width, l.height);
    const double W = l.width;
    Rect windowBox;
    // With the window off the whole cover shows, never cropped: beside the words in landscape, above them
    // otherwise, so the title stands on the field and not on a busy picture.
    switch (f)
    {
        case Format::landscape:
            l.margin = 96;
            p.header = { 0, 0, W, 164 };
            p.masthead = { 96, 26, 1100, 112 };
            p.mastSize = 76;
            p.aside = { 1224, 26, 600, 112 };
            p.asideSize = 22;
            // Placed from the right edge and starting where the header ends, at y 164. On a canvas
            // 1920 px wide it begins at x 1004.
            p.art = { W - 916, 164, 916, 916 };
            p.artAlignX = 1;
            windowBox = { 1120, 224, 704, 690 };
            // The words' column stops short of whichever picture is shown: at x 1076 before the
            // window box at 1120, or at 948 before the cover. The band below is narrowed by the
            // same test.
            p.track = window ? Rect { 96, 520, 980, 380 } : Rect { 96, 480, 852, 420 };
            p.numberSize = 24;
            p.titleSize = 88;
            p.artistSize = 34;
            l.band = { 96, 924, window ? 960.0 : 852.0, 70 };
            l.corner = { 96, 1012, 240, 44 };
            l.cornerLeft = true;
            break;
        case Format::square:
            l.margin = 72;
            p.header = { 0, 0, W, 176 };
            p.masthead = { 72, 20, 936, 136 };
            p.mastSize = 60;
            // Height and y are zero, so this rect gives only a left edge and a width.
            p.aside = { 72, 0, 936, 0 }; // under the masthead
            p.asideSize = 18;
            p.art = { 312, 200, 456, 456 };
            windowBox = { 560, 230, 448, 450 };
            // With the window on, the words stand to its left and end at x 542, before its box at
            // 560. With it off, the cover is centred and ends at y 656, so the words take the full
            // width from 676, in a lower box and with a smaller title.
            p.track = window ? Rect { 72, 520, 470, 350 } : Rect { 72, 676, 936, 216 };
            p.numberSize = 22;
            p.titleSize = window ? 70 : 60;
            p.artistSize = 28;
            l.band = { 72, 908, 660, 90 };
            l.corner = { 1008 - 220, 944, 220, 50 };
            break;
        case Format::vertical:
            l.margin = 72;
            p.header = { 0, 0, W, 228 };
            p.masthead = { 72, 44, 640, 150 };
            p.mastSize = 62;
            p.aside = { 72, 0, 936, 0 }; // under the masthead, in vertical videos
            p.asideSize = 22;
            p.art = { 72, 276, 936, 936 };
            windowBox = { 90, 300, 900, 900 };
            // Starts right under the picture in either case: the window box ends at y 1200, the
            // cover at 1212.
            p.track = window ? Rect { 72, 1200, 936, 290 } : Rect { 72, 1236, 936, 264 };
            p.numberSize = 24;
            p.titleSize = 74;
            p.artistSize = 30;
            l.band = { 72, 1520, 936, 90 };
            l.corner = { 1008 - 260, 60, 260, 64 };
            l.cornerTop = true;
            p.cornerInHeader = true;
            break;
        case Format::thumbnail:
            l.margin = 56;
            p.header = { 0, 0, W, 196 };
            p.masthead = { 56, 28, 1168, 140 };
            p.mastSize = 84;
            p.art = { W - 56 - 472, 220, 472, 472 };
            p.artAlignX = 1;
            windowBox = { 700, 220, 524, 460 };
            p.track = window ? Rect { 56, 380, 900, 284 } : Rect { 56, 300, 640, 280 };
            p.numberSize = 18;
            p.titleSize = 40;
            p.artistSize = 30;
            l.corner = { 56, 720 - 56 - 44, 220, 44 };
            l.cornerLeft = true;
            break;
    }
    // Worked out even when the window is off. A missing or negative aspect counts as square, and
    // extreme ones are held between 1:4 and 4:1, so a logo of 6:1 gets a 4:1 window and never a
    // thin strip.
    l.window = fitInto (windowBox, std::clamp (logoAspect > 0 ? logoAspect : 1.0, 0.25, 4.0));
    l.album = p.masthead;
    l.track = p.track;
    return p;
}
} // namespace elvane::video
