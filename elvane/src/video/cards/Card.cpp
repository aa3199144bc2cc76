#include "video/cards/Card.h"

#include <algorithm>
#include <cmath>

namespace elvane::video::cards
{
namespace
{
constexpr double entranceSec = 0.7;
}

double entrance (double local, double delay)
{
    const double u = std::clamp ((local + times::transition / 2 - delay) / entranceSec, 0.0, 1.0);
    return 1 - std::pow (1 - u, 3);
}

void ElementCard::draw (cairo_t* cr, double local, double opacity) const
{
    // The parts do not overlap, so fading each fades the whole card (no picture of it is needed).
    for (const auto& e : parts)
    {
        const double p = entrance (local, e.delay);
        if (p <= 0)
            continue;
        // Whole pixels once settled, so the still and the video's frame are the same picture.
        paintSprite (cr, e.sprite, p * opacity, 0, p >= 1 ? 0 : e.rise * (1 - p));
    }
}

Sprite shapeSprite (double x, double y, double w, double h, const std::function<void (cairo_t*)>& paint)
{
    Sprite s;
    const double x0 = std::floor (x), y0 = std::floor (y);
    const int sw = (int) std::ceil (x + w - x0), sh = (int) std::ceil (y + h - y0);
    s.surface = makeImageSurface (sw, sh);
    if (!s.surface)
        return s;
    cairo_t* cr = cairo_create (s.surface.get());
    cairo_translate (cr, -x0, -y0);
    paint (cr);
    cairo_destroy (cr);
    cairo_surface_flush (s.surface.get());
    s.x = x0;
    s.y = y0;
    s.w = sw;
    s.h = sh;
    return s;
}
} // namespace elvane::video::cards
