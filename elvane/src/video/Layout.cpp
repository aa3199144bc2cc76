/*
 * Chooses the picture format of an output and works out, in base-size pixels, where each part of
 * the default look sits. formatForKind picks the format, layoutFor fills a Layout from fixed boxes
 * and passes the logo window through fitInto, and outputSize gives the size to encode. Both
 * layoutFor and outputSize take the base size from canvasSize, so the boxes in layoutFor must
 * change along with it. Nothing here keeps state between calls.
 */
#include "video/Layout.h"

#include <algorithm>

namespace elvane::video
{
void canvasSize (Format f, int& width, int& height)
{
    switch (f)
    {
        case Format::landscape:
            width = 1920;
            height = 1080;
            return;
        case Format::square:
            width = 1080;
            height = 1080;
            return;
        case Format::vertical:
            width = 1080;
            height = 1920;
            return;
        case Format::thumbnail:
            width = 1280;
            height = 720;
            return;
    }
    // A value that matches no case still sets both outputs, to the landscape size.
    width = 1920;
    height = 1080;
}

// Tries the full box width first and falls back to the full height when that is too tall: a 784 x
// 732 box with aspect 1 gives 784 x 784, then 732 x 732.
Rect fitInto (const Rect& box, double aspect, double alignX, double alignY)
{
    // Written as !(aspect > 0) so that NaN is caught along with zero and negatives, before the
    // division below.
    if (!(aspect > 0) || box.w <= 0 || box.h <= 0)
        return { box.x, box.y, 0, 0 };
    double w = box.w, h = box.w / aspect;
    if (h > box.h)
    {
        h = box.h;
        w = box.h * aspect;
    }
    // The align values place the spare space: with 52 px spare and alignX 1, a box at x 1040 gives
    // 1092.
    return { box.x + (box.w - w) * alignX, box.y + (box.h - h) * alignY, w, h };
}

Layout layoutFor (Format f, double logoAspect)
{
    // Very wide or tall custom logos would make a sliver of a window: keep the shape within sane bounds.
    logoAspect = std::clamp (logoAspect > 0 ? logoAspect : 1.0, 0.25, 4.0);
    Layout l;
    canvasSize (f, l.width, l.height);
    // Fields a case leaves out keep their zero or false defaults, such as trackBottom in the
    // vertical layout.
    switch (f)
    {
        case Format::landscape:
            l.margin = 96;
            l.album = { 96, 84, 900, 80 };
            l.albumSize = 60;
            l.subtitleSize = 27;
            l.window = fitInto ({ 1040, 64, 784, 732 }, logoAspect, 1.0, 0.5);
            l.track = { 96, 356, 900, 420 };
            l.trackBottom = true;
            l.numberSize = 30;
            l.titleSize = 68;
            l.artistSize = 34;
            l.band = { 96, 836, 1728, 124 };
            l.date = { 96, 986, 900, 40 };
            l.dateSize = 26;
            // 1824 is the canvas width less the margin (1920 - 96), the right edge that the window
            // and the band share.
            l.corner = { 1824 - 300, 970, 300, 58 };
            break;
        case Format::square:
            l.margin = 72;
            l.album = { 72, 64, 936, 64 };
            l.albumSize = 48;
            l.subtitleSize = 24;
            l.window = fitInto ({ 560, 196, 448, 460 }, logoAspect, 1.0, 0.5);
            l.track = { 72, 276, 460, 410 };
            l.trackBottom = true;
            l.numberSize = 26;
            l.titleSize = 48;
            l.artistSize = 28;
            l.band = { 72, 730, 936, 150 };
            l.date = { 72, 940, 600, 36 };
            l.dateSize = 24;
            l.corner = { 1008 - 240, 930, 240, 50 };
            break;
        case Format::vertical:
            // Phones lay the player's own title and buttons over the lowest part of a vertical video,
            // so everything of ours sits above it.
            l.margin = 72;
            l.album = { 72, 150, 780, 70 };
            l.albumSize = 54;
            l.subtitleSize = 27;
            l.window = fitInto ({ 72, 340, 936, 720 }, logoAspect, 0.5, 0.5);
            l.track = { 72, 1100, 936, 240 };
            l.numberSize = 30;
            l.titleSize = 62;
            l.artistSize = 34;
            l.band = { 72, 1366, 936, 130 };
            l.date = { 72, 1524, 700, 40 };
            l.dateSize = 28;
            l.corner = { 1008 - 260, 60, 260, 64 };
            l.cornerTop = true;
            break;
        case Format::thumbnail:
            l.margin = 64;
            l.album = { 64, 176, 560, 270 };
            l.albumSize = 72;
            l.subtitleSize = 24; // the "Crossfade Demo · subtitle" line
            l.window = fitInto ({ 660, 52, 556, 616 }, logoAspect, 1.0, 0.5);
            l.track = { 64, 456, 560, 60 }; // artist line under the album
            l.numberSize = 24;
            l.titleSize = 72;
            l.artistSize = 34;
            l.band = { 0, 0, 0, 0 };
            l.date = { 64, 96, 560, 34 }; // tag line above the album
            l.dateSize = 24;
            l.corner = { 64, 612, 240, 48 };
            l.cornerLeft = true;
            break;
    }
    return l;
}

Format formatForKind (protocol::OutputKind kind, bool squareAspect)
{
    if (protocol::isVertical (kind))
        return Format::vertical;
    if (protocol::isThumbnail (kind))
        return Format::thumbnail;
    return squareAspect ? Format::square : Format::landscape;
}

void outputSize (Format f, int scale, int& width, int& height)
{
    canvasSize (f, width, height);
    scale = std::max (1, scale);
    // Clearing the lowest bit rounds down to an even number: 1281 would become 1280.
    width = (width * scale) & ~1;
    height = (height * scale) & ~1;
}
} // namespace elvane::video
