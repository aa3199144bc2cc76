#include "video/cards/Transition.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace elvane::video::cards
{
namespace
{
/** How far the content of a card travels in a slide between two cards, as a share of the width. */
constexpr double contentSlide = 0.32;
constexpr int glitchBands = 12;
constexpr double glitchShift = 140, glitchSplit = 16;

uint32_t hash (uint32_t a, uint32_t b)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

void withAlpha (cairo_t* cr, double alpha, double dx, const std::function<void (cairo_t*)>& paint)
{
    if (alpha <= 0)
        return;
    cairo_push_group (cr);
    cairo_translate (cr, dx, 0);
    paint (cr);
    cairo_pop_group_to_source (cr);
    cairo_paint_with_alpha (cr, alpha);
}

void clipped (cairo_t* cr, double x, double w, int height, double dx, const std::function<void (cairo_t*)>& paint)
{
    if (w <= 0)
        return;
    cairo_save (cr);
    cairo_rectangle (cr, x, 0, w, height);
    cairo_clip (cr);
    cairo_translate (cr, dx, 0);
    paint (cr);
    cairo_restore (cr);
}
} // namespace

TransitionKind transitionNamed (const std::string& name)
{
    if (name == "slide")
        return TransitionKind::slide;
    if (name == "glitch")
        return TransitionKind::glitch;
    return TransitionKind::fade;
}

double transitionEase (double u)
{
    u = std::clamp (u, 0.0, 1.0);
    return u < 0.5 ? 4 * u * u * u : 1 - std::pow (-2 * u + 2, 3) / 2;
}

void glitchPixels (unsigned char* data, int w, int h, int stride, double strength, uint32_t seed)
{
    if (data == nullptr || w <= 0 || h <= 0 || strength <= 0)
        return;
    strength = std::min (1.0, strength);
    std::vector<unsigned char> row ((size_t) w * 4);
    // Bands of rows pushed sideways, wrapping round.
    for (int b = 0; b < glitchBands; ++b)
    {
        const uint32_t r = hash (seed, (uint32_t) b);
        if ((r & 3) == 0)
            continue; // not every band moves every frame
        const int y0 = (int) (hash (r, 1) % (uint32_t) h);
        const int bh = 6 + (int) (hash (r, 2) % (uint32_t) std::max (1, h / 14));
        const int shift = (int) std::lround (((hash (r, 3) % 2001) / 1000.0 - 1.0) * glitchShift * strength);
        if (shift == 0)
            continue;
        const int s = ((shift % w) + w) % w;
        for (int y = y0; y < std::min (h, y0 + bh); ++y)
        {
            unsigned char* p = data + (size_t) y * stride;
            std::memcpy (row.data(), p, row.size());
            std::memcpy (p + (size_t) s * 4, row.data(), (size_t) (w - s) * 4);
            std::memcpy (p, row.data() + (size_t) (w - s) * 4, (size_t) s * 4);
        }
    }
    // Red pulled one way and blue the other (BGRA in memory).
    const int split = (int) std::lround (glitchSplit * strength);
    if (split <= 0 || split >= w)
        return;
    for (int y = 0; y < h; ++y)
    {
        unsigned char* p = data + (size_t) y * stride;
        std::memcpy (row.data(), p, row.size());
        for (int x = 0; x < w; ++x)
        {
            p[(size_t) x * 4 + 2] = row[(size_t) std::max (0, x - split) * 4 + 2];
            p[(size_t) x * 4 + 0] = row[(size_t) std::min (w - 1, x + split) * 4 + 0];
        }
    }
}

void drawTransition (cairo_t* cr,
                     TransitionKind kind,
                     double u,
                     int width,
                     int height,
                     uint32_t frame,
                     const std::function<void (cairo_t*)>& a,
                     const std::function<void (cairo_t*)>& b,
                     const std::function<void (cairo_t*)>& background)
{
    const double e = transitionEase (u);
    const bool shared = (bool) background;
    switch (kind)
    {
        case TransitionKind::fade:
            if (shared)
            {
                background (cr);
                withAlpha (cr, 1 - e, 0, a);
                withAlpha (cr, e, 0, b);
            }
            else
            {
                a (cr);
                withAlpha (cr, e, 0, b);
            }
            return;
        case TransitionKind::slide:
            if (shared)
            {
                background (cr);
                withAlpha (cr, 1 - e, -width * contentSlide * e, a);
                withAlpha (cr, e, width * contentSlide * (1 - e), b);
            }
            else
            {
                // One screen pushes the other out to the left.
                const double edge = std::round (width * (1 - e));
                clipped (cr, 0, edge, height, -(width - edge), a);
                clipped (cr, edge, width - edge, height, edge, b);
            }
            return;
        case TransitionKind::glitch:
        {
            // The old screen breaks up, the new one is there at the peak and settles.
            const auto& shown = u < 0.5 ? a : b;
            if (shared)
            {
                background (cr);
                shown (cr);
            }
            else
                shown (cr);
            cairo_surface_t* target = cairo_get_group_target (cr);
            if (cairo_surface_get_type (target) != CAIRO_SURFACE_TYPE_IMAGE)
                return;
            cairo_surface_flush (target);
            const double strength = 1 - std::abs (2 * u - 1);
            glitchPixels (cairo_image_surface_get_data (target),
                          cairo_image_surface_get_width (target),
                          cairo_image_surface_get_height (target),
                          cairo_image_surface_get_stride (target),
                          strength,
                          frame);
            cairo_surface_mark_dirty (target);
            return;
        }
    }
}
} // namespace elvane::video::cards
