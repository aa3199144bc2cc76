/*
 * Renders the corner logo once into a sprite, which draw then places unchanged on each frame. The
 * constructor takes one of two routes: a supplied logo is scaled to fit the corner box, otherwise
 * the mark and the name are drawn side by side. On either route a surface that cannot be made ends
 * the constructor early, leaving the sprite without one.
 */
#include "video/layers/CornerLogoLayer.h"

#include "video/BrandMark.h"

#include <algorithm>
#include <cmath>

namespace elvane::video
{
CornerLogoLayer::CornerLogoLayer (const SceneContext& ctx)
{
    const Rect box = ctx.layout.corner;
    // Anchored to the outer corner of its box: right edge, and the bottom (or top in vertical videos).
    const double alignY = ctx.layout.cornerTop ? 0.0 : 1.0;
    if (ctx.assets.cornerLogo)
    {
        const double sw = surfaceWidth (ctx.assets.cornerLogo), sh = surfaceHeight (ctx.assets.cornerLogo);
        const Rect r = fitInto (box, sw / sh, ctx.layout.cornerLeft ? 0.0 : 1.0, alignY);
        // Rounded up to whole pixels and at least 1, so a very narrow logo still gets a surface.
        const int w = std::max (1, (int) std::ceil (r.w)), h = std::max (1, (int) std::ceil (r.h));
        sprite.surface = makeImageSurface (w, h);
        if (!sprite.surface)
            return;
        cairo_t* cr = cairo_create (sprite.surface.get());
        // Uses the rounded size, so the picture fills the sprite to its last row and column: a
        // fitted width of 100.3 is drawn 101 wide.
        cairo_scale (cr, w / sw, h / sh);
        cairo_set_source_surface (cr, ctx.assets.cornerLogo.get(), 0, 0);
        cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_BEST);
        cairo_paint (cr);
        cairo_destroy (cr);
        sprite.x = std::round (r.x);
        sprite.y = std::round (r.y);
        sprite.w = w;
        sprite.h = h;
        return;
    }

    // Default: the mark followed by the label's name, in the text colour.
    const double markH = box.h * 0.82, markW = markH * brandmark::aspect;
    auto st = ctx.style (box.h * 0.36, true, ctx.palette.ink);
    st.families = "Outfit, sans-serif";
    st.letterSpacing = box.h * 0.09;
    double tw = 0, th = 0;
    ctx.text.measure ("VANTARO", st, tw, th);
    const double gap = box.h * 0.22;
    // The extra 4 pixels leave room for glyph edges that reach past the measured width.
    const int w = (int) std::ceil (markW + gap + tw + 4), h = (int) std::ceil (box.h);
    sprite.surface = makeImageSurface (w, h);
    if (!sprite.surface)
        return;
    cairo_t* cr = cairo_create (sprite.surface.get());
    ctx.palette.ink.withAlpha (0.88).apply (cr);
    brandmark::addPath (cr, 0, (h - markH) / 2, markW, markH);
    cairo_fill (cr);
    st.colour = ctx.palette.ink.withAlpha (0.88);
    ctx.text.draw (cr, "VANTARO", st, markW + gap, (h - th) / 2);
    cairo_destroy (cr);
    cairo_surface_flush (sprite.surface.get());
    // The width follows from the text and is not limited to the box; the sprite keeps to the outer
    // edge and any excess grows inwards.
    sprite.x = std::round (ctx.layout.cornerLeft ? box.x : box.right() - w);
    sprite.y = std::round (ctx.layout.cornerTop ? box.y : box.bottom() - h);
    sprite.w = w;
    sprite.h = h;
}

void CornerLogoLayer::draw (cairo_t* cr, const FrameContext&) const { paintSprite (cr, sprite); }
} // namespace elvane::video
