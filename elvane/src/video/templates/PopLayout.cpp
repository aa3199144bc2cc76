/*
 * Gives fixed pixel boxes and type sizes for the pop look, one hand-set table for each format. The
 * canvas size is filled in first, then the format's case sets its own boxes, and the shared `base`
 * layout is derived from them at the end. A format that has no use for a part leaves its box
 * alone, so the thumbnail sets no badges, track, band card or date.
 */
#include "video/templates/PopLayout.h"

#include <algorithm>

namespace elvane::video
{
PopLayout popLayout (Format f, double logoAspect, bool window)
{
    PopLayout p;
    Layout& l = p.base;
    canvasSize (f, l.width, l.height);
    switch (f)
    {
        case Format::landscape:
            l.margin = 96;
            p.badges = { 96, 72, 980, 200 };
            p.badgeSize = 34;
            p.cover = { 1176, 96, 648, 648 };
            p.track = { 96, 330, 980, 430 };
            p.numberSize = 40;
            p.titleSize = 70;
            p.artistSize = 28;
            p.bandCard = { 96, 830, 1420, 156 };
            p.date = { 1176 - 28, 96 + 648 - 30, 648, 40 }; // a sticker over the cover card's corner
            p.dateSize = 24;
            l.corner = { 1824 - 250, 906, 250, 64 };
            break;
        case Format::square:
            l.margin = 72;
            p.badges = { 72, 64, 936, 160 };
            p.badgeSize = 30;
            p.cover = { 616, 236, 392, 392 };
            p.track = { 72, 236, 510, 392 };
            p.numberSize = 32;
            p.titleSize = 52;
            p.artistSize = 24;
            p.bandCard = { 72, 680, 936, 190 };
            p.date = { 72, 922, 600, 40 };
            p.dateSize = 22;
            l.corner = { 1008 - 240, 918, 240, 56 };
            break;
        case Format::vertical:
            l.margin = 72;
            p.badges = { 72, 64, 640, 200 };
            p.badgeSize = 38;
            p.cover = { 150, 290, 780, 780 };
            // Leaves room for the number's disc, which stands half over the track card: 80 px
            // across at this number size, it reaches 40 px above a card that fills the box, to y
            // 1076, just under the cover box's end at 1070.
            p.track = { 72, 1116, 936, 280 };
            p.numberSize = 38;
            p.titleSize = 70;
            p.artistSize = 28;
            p.bandCard = { 72, 1420, 936, 124 };
            p.date = { 72, 1562, 600, 40 };
            p.dateSize = 24;
            l.corner = { 1008 - 260, 60, 260, 64 };
            l.cornerTop = true;
            break;
        case Format::thumbnail:
            l.margin = 64;
            p.cover = { 716, 84, 512, 536 };
            p.words = { 64, 84, 600, 500 };
            p.badgeSize = 24;
            p.titleSize = 84;
            p.artistSize = 28;
            l.corner = { 64, 720 - 56 - 44, 220, 44 };
            l.cornerLeft = true;
            break;
    }
    const double side = std::min (p.cover.w, p.cover.h);
    // The largest centred square in the cover box, used when the logo window is off. Only the
    // thumbnail's box is not square already: 512 by 536 gives a side of 512, moved down 12 px to y
    // 96.
    const Rect square { p.cover.x + (p.cover.w - side) / 2, p.cover.y + (p.cover.h - side) / 2, side, side };
    l.window = window ? fitInto (p.cover, std::clamp (logoAspect > 0 ? logoAspect : 1.0, 0.25, 4.0)) : square;
    const Rect& c = p.bandCard;
    // The band keeps the card's padding on all sides: the landscape card of 1420 by 156 leaves
    // 1372 by 108. Without the width test, a format with no band card would get a negative width.
    l.band =
        c.w > 0 ? Rect { c.x + popCardPad, c.y + popCardPad, c.w - 2 * popCardPad, c.h - 2 * popCardPad } : Rect {};
    l.album = p.badges;
    l.track = p.track;
    return p;
}
} // namespace elvane::video
