/*
 * Lays out the thumbnail's words once, top to bottom, and keeps them as sprites. A running y
 * carries each line's height to the next, so an empty string takes no room. Drawing fills the pill
 * first and then paints the words over it.
 */
#include "video/layers/ThumbTextLayer.h"

#include <cmath>

namespace elvane::video
{
ThumbTextLayer::ThumbTextLayer (const SceneContext& ctx,
                                const std::string& tag,
                                const std::string& big,
                                const std::string& artist)
{
    const auto& l = ctx.layout;
    const auto& p = ctx.palette;
    pillColour = p.accent;
    double y = l.date.y;
    if (!tag.empty())
    {
        auto st = ctx.style (l.dateSize, true, Colour { 1, 1, 1 }, l.date.w - 36, 1);
        st.letterSpacing = 1.2;
        double w = 0, h = 0;
        ctx.text.measure (tag, st, w, h);
        // The pill adds 18 px at each side of the tag and 8 above and below: words of 200 x 24
        // give a pill of 236 x 40.
        pill = { l.date.x, y, std::min (w, l.date.w - 36) + 36, h + 16 };
        sprites.push_back (ctx.text.render (tag, st, l.date.x + 18, y + 8));
        y = pill.bottom() + 28;
    }
    else
        y = l.album.y;
    auto bs = ctx.style (l.titleSize, true, p.ink, l.album.w, 3);
    bs.letterSpacing = -1;
    bs.lineSpacing = 0.92;
    double w = 0, h = 0;
    if (!big.empty())
    {
        ctx.text.measure (big, bs, w, h);
        sprites.push_back (ctx.text.render (big, bs, l.album.x, y));
        y += h + 14;
    }
    if (!artist.empty())
        sprites.push_back (
            ctx.text.render (artist, ctx.style (l.artistSize, false, p.muted, l.album.w, 2), l.album.x, y));
}

void ThumbTextLayer::draw (cairo_t* cr, const FrameContext&) const
{
    if (pill.w > 0)
    {
        const double r = pill.h / 2;
        cairo_new_sub_path (cr);
        // Angles grow clockwise on the canvas: this arc goes from the bottom over the left to the
        // top, the next from the top over the right, and cairo joins them with the straight edges.
        cairo_arc (cr, pill.x + r, pill.y + r, r, M_PI / 2, 3 * M_PI / 2);
        cairo_arc (cr, pill.right() - r, pill.y + r, r, -M_PI / 2, M_PI / 2);
        cairo_close_path (cr);
        pillColour.apply (cr);
        cairo_fill (cr);
    }
    for (const auto& s : sprites)
        paintSprite (cr, s);
}
} // namespace elvane::video
