/*
 * Draws a sprite under one saved cairo state: its halo first, if any, then its own surface unless
 * a recording leaves glyphs out.
 */
#include "video/Surface.h"

#include "video/Halo.h"
#include "video/TextRuns.h"

#include <algorithm>

namespace elvane::video
{
void paintSprite (cairo_t* cr, const Sprite& s, double alpha, double dx, double dy)
{
    if (!s.surface || alpha <= 0.0)
        return;
    const int sw = cairo_image_surface_get_width (s.surface.get());
    const int sh = cairo_image_surface_get_height (s.surface.get());
    cairo_save (cr);
    cairo_translate (cr, s.x + dx, s.y + dy);
    // A surface 400 wide with w 200 scales by 0.5, and everything below works in surface pixels;
    // zero w or h keeps the surface's own size.
    if (s.w > 0 && s.h > 0 && (sw != (int) s.w || sh != (int) s.h))
        cairo_scale (cr, s.w / sw, s.h / sh);
    if (const auto* halo = halo::of (s.surface.get()))
    {
        cairo_save (cr);
        cairo_set_source_surface (cr, halo->surface.get(), -halo->pad, -halo->pad);
        cairo_paint_with_alpha (cr, std::min (1.0, alpha));
        cairo_restore (cr);
    }
    if (textruns::recording())
    {
        textruns::painted (cr, s.surface.get(), alpha);
        if (textruns::leavesGlyphsOut() && textruns::isGlyphs (s.surface.get()))
        {
            // Undoes the outer save before leaving early; the halo stays painted.
            cairo_restore (cr);
            return;
        }
    }
    cairo_set_source_surface (cr, s.surface.get(), 0, 0);
    // Clipped only now, because the halo starts at -pad, outside this rectangle.
    cairo_rectangle (cr, 0, 0, sw, sh);
    cairo_clip (cr);
    if (alpha >= 1.0)
        cairo_paint (cr);
    else
        cairo_paint_with_alpha (cr, alpha);
    cairo_restore (cr);
}
} // namespace elvane::video
