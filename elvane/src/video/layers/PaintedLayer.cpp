/*
 * Runs a painter function once into a sprite covering its bounds, then only paints that sprite.
 * Empty bounds or an empty painter leave the sprite blank.
 */
#include "video/layers/PaintedLayer.h"

#include <cmath>

namespace elvane::video
{
PaintedLayer::PaintedLayer (std::string name, const Rect& bounds, const Painter& paint) : layerName (std::move (name))
{
    // Whole pixels, so the sprite lands on the canvas without resampling.
    const double x0 = std::floor (bounds.x), y0 = std::floor (bounds.y);
    // Measured from the rounded-down origin: bounds from 10.6 to 20.2 start at 10 and need 11
    // pixels.
    const int w = (int) std::ceil (bounds.right() - x0), h = (int) std::ceil (bounds.bottom() - y0);
    if (w <= 0 || h <= 0 || !paint)
        return;
    sprite.surface = makeImageSurface (w, h);
    if (!sprite.surface)
        return;
    cairo_t* cr = cairo_create (sprite.surface.get());
    // Lets the painter work in canvas coordinates; anything outside the bounds is cut off.
    cairo_translate (cr, -x0, -y0);
    paint (cr);
    cairo_destroy (cr);
    cairo_surface_flush (sprite.surface.get());
    sprite.x = x0;
    sprite.y = y0;
    sprite.w = w;
    sprite.h = h;
}

void PaintedLayer::draw (cairo_t* cr, const FrameContext&) const { paintSprite (cr, sprite); }
} // namespace elvane::video
