#pragma once

#include <cairo.h>
#include <memory>

namespace elvane::video
{
struct SurfaceDeleter
{
    void operator() (cairo_surface_t* s) const
    {
        if (s != nullptr)
            cairo_surface_destroy (s);
    }
};

/** An owned cairo surface; empty when null. */
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

inline Surface makeImageSurface (int w, int h)
{
    Surface s (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, w > 0 ? w : 1, h > 0 ? h : 1));
    if (cairo_surface_status (s.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    return s;
}

inline int surfaceWidth (const Surface& s) { return s ? cairo_image_surface_get_width (s.get()) : 0; }
inline int surfaceHeight (const Surface& s) { return s ? cairo_image_surface_get_height (s.get()) : 0; }

/** A pre-drawn piece of the picture and where it goes. */
struct Sprite
{
    Surface surface;
    double x = 0, y = 0; // top-left on the canvas
    double w = 0, h = 0; // size on the canvas (the surface may be larger; it is drawn at this size)
    explicit operator bool() const { return surface != nullptr; }
};

/** Paints a sprite at its place with an alpha and an extra offset. Safe to call from several threads at once. */
void paintSprite (cairo_t* cr, const Sprite& s, double alpha = 1.0, double dx = 0, double dy = 0);
} // namespace elvane::video
