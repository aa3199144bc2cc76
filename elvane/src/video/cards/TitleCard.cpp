/*
 * Builds the opening card: a column of text lines with, when there is a cover picture, the cover
 * as a tile on the left. Each line is laid out at the stack's running y, which starts at 0, and
 * then pushes that y down for the next one, so the calls must follow the order on screen. Once the
 * height is known the whole stack is moved to the vertical middle. The tile keeps out of the
 * stack, since its place is fixed by the same numbers that titleCoverPlace gives to callers.
 */
#include "video/Brackets.h"
#include "video/RoundedRect.h"
#include "video/cards/CardBuild.h"

#include <algorithm>
#include <cmath>

namespace elvane::video::cards
{
namespace
{
// Side of the square cover and the space between it and the text, px. The text column starts at
// frame::side + 60 + 560 + 110.
constexpr double coverSide = 560, coverGap = 110;

/** A stack of lines, built from the top and then moved as a whole. */
struct Stack
{
    // Sprites sit at stack positions, counted from 0, until moveBy has run.
    std::vector<Element> parts;
    double y = 0;

    // The caller lays the box out at the current y before this runs; only then does y advance by
    // the box height plus the gap.
    void add (TextBox box, double gapAfter, double delay)
    {
        // A box without a sprite takes no room: its gap is dropped too, so the next line closes
        // up.
        if (!box.sprite)
            return;
        parts.push_back ({ std::move (box.sprite), delay, 18 });
        y += box.h + gapAfter;
    }
    void gap (double g) { y += g; }
    void moveBy (double dy)
    {
        // Only the sprites move and y stays as it was, so the height has to be read from y, and
        // nothing should be added after this.
        for (auto& p : parts)
            p.sprite.y += dy;
    }
};

/** The cover as a tile dressed as the template dresses its cover: its corners, a soft or a hard shadow, a white
    mount, brackets. */
Sprite coverTile (cairo_surface_t* cover, double x, double y, double side, const CardLook& k, const Palette& palette)
{
    const auto& type = k.type;
    // The sprite is larger than the tile by pad on each side, to hold what reaches past it. The
    // soft shadow goes furthest: its largest layer ends 50 px below the tile.
    const double pad = 60, radius = type.tileRadius;
    return shapeSprite (x - pad,
                        y - pad,
                        side + 2 * pad,
                        side + 2 * pad,
                        [&] (cairo_t* cr)
                        {
                            if (type.hardShadow)
                            {
                                palette.ink.withAlpha (0.92).apply (cr);
                                addRoundedRect (cr, x + 14, y + 14, side, side, radius);
                                cairo_fill (cr);
                            }
                            else
                                // The shadow: layers of a rounded square, each a little larger and fainter.
                                for (int i = 12; i >= 1; --i)
                                {
                                    // g runs from 36 down to 3, and the opacity from 1/12 of its
                                    // full value up to all of it. The layers overlap, so the
                                    // shadow is darkest near the tile. Each one grows evenly to
                                    // left and right but mostly downwards, as if lit from above.
                                    const double g = i * 3.0;
                                    cairo_set_source_rgba (cr, 0, 0, 0, (k.onDark ? 0.05 : 0.018) * (13 - i) / 12.0);
                                    addRoundedRect (
                                        cr, x - g * 0.6, y - g * 0.2 + 14, side + g * 1.2, side + g * 1.2, radius + g);
                                    cairo_fill (cr);
                                }
                            if (type.tileBrackets)
                                strokeBrackets (cr, { x - 14, y - 14, side + 28, side + 28 }, 36, 2, k.accent);
                            double inner = 0;
                            if (type.tileBorder > 0)
                            {
                                // The mount is a full white square under the picture; the picture
                                // is then inset by the border's width and leaves a white edge
                                // showing.
                                cairo_set_source_rgb (cr, 1, 1, 1);
                                addRoundedRect (cr, x, y, side, side, radius);
                                cairo_fill (cr);
                                inner = type.tileBorder;
                            }
                            const double s = side - 2 * inner;
                            // Taking the inset off the radius keeps the inner corners concentric
                            // with the outer ones; a border wider than the radius gives square
                            // corners.
                            addRoundedRect (cr, x + inner, y + inner, s, s, std::max (0.0, radius - inner));
                            // The clip stays on for the rest of this painter, so shadow, brackets
                            // and mount have to come before it.
                            cairo_clip (cr);
                            const double sw = cairo_image_surface_get_width (cover);
                            const double sh = cairo_image_surface_get_height (cover);
                            // The larger ratio fills the square and lets the longer side overflow.
                            // With s = 560, a 1000 x 500 cover gets f = 1.12 and becomes 1120 x
                            // 560; its x offset of -280 centres it and the clip cuts 280 px from
                            // either end.
                            const double f = std::max (s / sw, s / sh);
                            cairo_translate (cr, x + inner + (s - sw * f) / 2, y + inner + (s - sh * f) / 2);
                            cairo_scale (cr, f, f);
                            cairo_set_source_surface (cr, cover, 0, 0);
                            cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_BEST);
                            cairo_paint (cr);
                        });
}
} // namespace

// Must stay equal to the place and size passed to coverTile in makeTitleCard, or callers get a
// rectangle that is not where the tile is.
Rect titleCoverPlace() { return { frame::side + 60, (frame::height - coverSide) / 2, coverSide, coverSide }; }

std::unique_ptr<Card> makeTitleCard (const CardBuild& b)
{
    const auto& s = b.ctx.settings;
    const auto& k = b.look;
    cairo_surface_t* cover = b.ctx.assets.cover.get();
    const bool tile = cover != nullptr;
    // With a cover the text stands to its right; without one it is centred on the screen.
    const double textX = tile ? frame::side + 60 + coverSide + coverGap : frame::width / 2;
    const double textW = tile ? frame::width - frame::side - textX : frame::width - 2 * frame::side - 120;
    const double align = tile ? 0 : 0.5;

    Stack st;
    st.add (b.caption ("CROSSFADE DEMO", textX, st.y, align, 24, textW), 26, 0.15);
    auto title = k.display (tile ? 92 : 104, k.ink, textW, tile ? 3 : 2);
    // A template that sets its own tracking keeps it; otherwise the title is drawn slightly
    // tighter.
    title.letterSpacing = k.type.displayTracking != 0 ? title.letterSpacing : -1;
    title.balanced = true;
    title.lineSpacing = 0.92;
    st.add (b.line (s.album, title, textX, st.y, align, 52), 20, 0.25);
    if (!b.in.artist.empty())
        st.add (b.line (b.in.artist, k.style (40, false, k.muted, textW, 1), textX, st.y, align, 26), 34, 0.35);
    std::string foot = s.subtitle;
    // The separator, a middle dot in UTF-8, goes in only when there is a subtitle before the date.
    if (!s.date.empty())
        foot += (foot.empty() ? "" : "   \xc2\xb7   ") + s.date;
    if (!foot.empty())
    {
        const double ruleW = 56;
        // The rule follows the text's alignment: it starts at textX beside a cover, and is centred
        // on textX without one.
        const double rx = tile ? textX : textX - ruleW / 2;
        st.parts.push_back ({ shapeSprite (rx,
                                           st.y,
                                           ruleW,
                                           3,
                                           [&] (cairo_t* cr)
                                           {
                                               k.accent.apply (cr);
                                               cairo_rectangle (cr, rx, st.y, ruleW, 3);
                                               cairo_fill (cr);
                                           }),
                              0.45,
                              12 });
        // The rule was put into parts directly, so the stack has not advanced for it yet; these 26
        // px include its own 3.
        st.gap (26);
        st.add (b.line (foot, k.style (28, false, k.muted, textW, 1), textX, st.y, align, 20), 0, 0.5);
    }
    const double blockH = st.y;
    // Rounded so that the shift is a whole number of pixels.
    st.moveBy (std::round (frame::height / 2 - blockH / 2));

    std::vector<Element> parts;
    if (tile)
        parts.push_back (
            { coverTile (cover, frame::side + 60, (frame::height - coverSide) / 2, coverSide, k, b.ctx.palette),
              0,
              0 });
    for (auto& p : st.parts)
        parts.push_back (std::move (p));
    return std::make_unique<ElementCard> (CardKind::title, std::move (parts));
}
} // namespace elvane::video::cards
