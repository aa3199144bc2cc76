/*
 * Renders up to three texts into sprites when constructed; empty ones are left out, and draw
 * paints whatever was collected.
 */
#include "video/layers/HeaderTextLayer.h"

namespace elvane::video
{
HeaderTextLayer::HeaderTextLayer (const SceneContext& ctx, const std::string& dateText)
{
    const auto& l = ctx.layout;
    const auto& p = ctx.palette;
    // Moves down only when there is an album, so a subtitle on its own takes the album's place.
    double y = l.album.y;
    if (!ctx.settings.album.empty())
    {
        auto st = ctx.style (l.albumSize, true, p.ink, l.album.w, 2);
        st.letterSpacing = -0.5;
        Sprite s = ctx.text.render (ctx.settings.album, st, l.album.x, y);
        double w = 0, h = 0;
        ctx.text.measure (ctx.settings.album, st, w, h);
        // Uses the measured height, so an album name that wraps to two lines pushes the subtitle
        // down.
        y += h + 4;
        sprites.push_back (std::move (s));
    }
    if (!ctx.settings.subtitle.empty())
        sprites.push_back (ctx.text.render (
            ctx.settings.subtitle, ctx.style (l.subtitleSize, false, p.muted, l.album.w, 1), l.album.x, y));
    if (!dateText.empty())
    {
        auto st = ctx.style (l.dateSize, false, p.muted, l.date.w, 1);
        st.letterSpacing = 1.5;
        double w = 0, h = 0;
        ctx.text.measure (dateText, st, w, h);
        // Placed by its lower edge, so the date rests on the bottom of its box at any text size.
        sprites.push_back (ctx.text.render (dateText, st, l.date.x, l.date.bottom() - h));
    }
}

void HeaderTextLayer::draw (cairo_t* cr, const FrameContext&) const
{
    for (const auto& s : sprites)
        paintSprite (cr, s);
}
} // namespace elvane::video
