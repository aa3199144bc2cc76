/*
 * Builds a grown, blurred shape from a glyph sprite's alpha and keeps it on the glyphs' own cairo
 * surface as user data. attach makes the mask and paints the shade through it. Under the same key,
 * of finds the result again, and extent uses its pad to widen a sprite's rectangle.
 */
#include "video/Halo.h"

#include "video/Legibility.h"
#include "video/Mask.h"

#include <algorithm>
#include <cmath>

namespace elvane::video::halo
{
namespace
{
cairo_user_data_key_t haloKey;
} // namespace

void attach (const Sprite& glyphs, const Colour& shade, double size)
{
    if (!glyphs || shade.a <= 0)
        return;
    const double soft = std::max (1.0, 0.05 * size);
    // The softening reaches one and a half times its radius (three box passes): grown past the measured zone
    // by more than that, the halo is whole wherever the rule looks.
    const int grow = (int) std::ceil (legibility::zoneRadius (size) + 2 * soft);
    // With grow 7 and soft 2 the margin is 16 pixels on every side.
    const int pad = 2 * grow + (int) std::ceil (soft);
    const int w = surfaceWidth (glyphs.surface) + 2 * pad, h = surfaceHeight (glyphs.surface) + 2 * pad;
    Surface shape = mask::makeA8 (w, h);
    auto* halo = new Halo { makeImageSurface (w, h), pad };
    if (!shape || !halo->surface)
    {
        delete halo;
        return;
    }
    cairo_t* cr = cairo_create (shape.get());
    cairo_set_source_surface (cr, glyphs.surface.get(), pad, pad);
    cairo_paint (cr);
    cairo_destroy (cr);
    mask::dilate (shape.get(), grow);
    mask::blur (shape.get(), (int) std::lround (soft));
    cr = cairo_create (halo->surface.get());
    shade.apply (cr);
    cairo_mask_surface (cr, shape.get(), 0, 0);
    cairo_destroy (cr);
    cairo_surface_flush (halo->surface.get());
    // From here the surface owns the halo and deletes it when it is destroyed or a later attach
    // replaces it; on failure it is still ours to delete.
    if (cairo_surface_set_user_data (
            glyphs.surface.get(), &haloKey, halo, [] (void* p) { delete static_cast<Halo*> (p); })
        != CAIRO_STATUS_SUCCESS)
        delete halo;
}

const Halo* of (cairo_surface_t* glyphs)
{
    return glyphs == nullptr ? nullptr : static_cast<const Halo*> (cairo_surface_get_user_data (glyphs, &haloKey));
}

Rect extent (const Sprite& s)
{
    const Halo* h = of (s.surface.get());
    if (h == nullptr)
        return { s.x, s.y, s.w, s.h };
    // pad counts surface pixels, so it scales with the sprite: a 100-pixel surface drawn 50 wide
    // with pad 16 gains 8 on each side.
    const double sw = std::max (1, surfaceWidth (s.surface)), sh = std::max (1, surfaceHeight (s.surface));
    const double px = h->pad * (s.w > 0 ? s.w / sw : 1.0), py = h->pad * (s.h > 0 ? s.h / sh : 1.0);
    return { s.x - px, s.y - py, s.w + 2 * px, s.h + 2 * py };
}
} // namespace elvane::video::halo
