/*
 * Draws one frame of the change between two screens straight into the target. Progress is eased
 * for the fade and the slide, while the glitch works from the raw progress: it paints one whole
 * screen and then breaks up the finished pixels. When a background is given it is painted once, at
 * rest, and the two screens lay only their content over it. No state is kept between frames, so
 * the same arguments give the same broken-up bands.
 */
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
// Bands tried per frame; about one in four is skipped.
constexpr int glitchBands = 12;
// Largest sideways push of a band and largest offset of red and blue, px at full strength.
constexpr double glitchShift = 140, glitchSplit = 16;

// Mixes two numbers into one repeatable value, relying on unsigned wrap-around. The arguments have
// different multipliers, so swapping them gives another result.
uint32_t hash (uint32_t a, uint32_t b)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

void shifted (cairo_t* cr, double dx, double alpha, const TransitionScreen& s)
{
    if (alpha <= 0)
        return;
    cairo_save (cr);
    cairo_translate (cr, dx, 0);
    s.paint (cr, alpha);
    cairo_restore (cr);
}

// The clip is set before the translation, so x and w are target coordinates and dx moves only the
// picture inside that strip.
void clipped (cairo_t* cr, double x, double w, int height, double dx, const TransitionScreen& s)
{
    if (w <= 0)
        return;
    cairo_save (cr);
    cairo_rectangle (cr, x, 0, w, height);
    cairo_clip (cr);
    cairo_translate (cr, dx, 0);
    s.paint (cr, 1);
    cairo_restore (cr);
}
} // namespace

TransitionKind transitionKindOf (protocol::Transition t)
{
    if (t == protocol::Transition::slide)
        return TransitionKind::slide;
    if (t == protocol::Transition::glitch)
        return TransitionKind::glitch;
    return TransitionKind::fade;
}

// Both halves meet at 0.5, and progress outside 0 to 1 is held at the ends. A quarter of the way
// through gives 0.0625, three quarters gives 0.9375.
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
    // Kept below w so that from - split + w cannot go negative further down, even in a very narrow
    // picture.
    const int split = std::min (w - 1, (int) std::lround (glitchSplit * strength));
    // Bands of rows pushed sideways, wrapping round, their red and blue pulled apart (BGRA in memory). Only the
    // bands break up: the rest of the picture stays whole, and cheap to encode.
    for (int b = 0; b < glitchBands; ++b)
    {
        const uint32_t r = hash (seed, (uint32_t) b);
        if ((r & 3) == 0)
            continue; // not every band moves every frame
        // Place, height and direction come from the seed alone; strength only scales the
        // distances. At h = 1080 a band is 6 to 82 rows high. The max with 1 avoids a modulo by
        // zero in pictures under 14 rows.
        const int y0 = (int) (hash (r, 1) % (uint32_t) h);
        const int bh = 6 + (int) (hash (r, 2) % (uint32_t) std::max (1, h / 14));
        const int shift = (int) std::lround (((hash (r, 3) % 2001) / 1000.0 - 1.0) * glitchShift * strength);
        // Brings a push of either sign into 0 to w - 1, as % keeps the sign in C++: with w = 100,
        // -140 becomes -40 and then 60.
        const int s = ((shift % w) + w) % w;
        for (int y = y0; y < std::min (h, y0 + bh); ++y)
        {
            unsigned char* p = data + (size_t) y * stride;
            // The row is read from a copy, since pixels written earlier in the loop would
            // otherwise be read again as sources. Where bands overlap, the later one shifts what
            // the earlier one left.
            std::memcpy (row.data(), p, row.size());
            for (int x = 0; x < w; ++x)
            {
                const int from = (x - s + w) % w;
                p[(size_t) x * 4 + 1] = row[(size_t) from * 4 + 1];
                p[(size_t) x * 4 + 3] = row[(size_t) from * 4 + 3];
                p[(size_t) x * 4 + 2] = row[(size_t) ((from - split + w) % w) * 4 + 2];
                p[(size_t) x * 4 + 0] = row[(size_t) ((from + split) % w) * 4 + 0];
            }
        }
    }
}

void drawTransition (cairo_t* cr,
                     TransitionKind kind,
                     double u,
                     int width,
                     int height,
                     uint32_t frame,
                     const TransitionScreen& a,
                     const TransitionScreen& b,
                     const std::function<void (cairo_t*)>& background)
{
    const double e = transitionEase (u);
    const bool shared = (bool) background;
    switch (kind)
    {
        // With a background both contents are mixed over it. Without one the lower screen is
        // painted whole, so that nothing underneath shows through halfway.
        case TransitionKind::fade:
            if (shared)
            {
                background (cr);
                shifted (cr, 0, 1 - e, a);
                shifted (cr, 0, e, b);
            }
            else if (b.opaqueOnly)
            {
                // a over b at the remaining opacity is the same mix as b over a.
                b.paint (cr, 1);
                shifted (cr, 0, 1 - e, a);
            }
            else
            {
                a.paint (cr, 1);
                shifted (cr, 0, e, b);
            }
            return;
        case TransitionKind::slide:
            if (shared)
            {
                background (cr);
                // Each content covers only 0.32 of the width while it fades: at width 1000 and e =
                // 0.5 the old one is 160 px to the left and the new one 160 px to the right.
                shifted (cr, -width * contentSlide * e, 1 - e, a);
                shifted (cr, width * contentSlide * (1 - e), e, b);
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
            if (shared)
                background (cr);
            (u < 0.5 ? a : b).paint (cr, 1);
            cairo_surface_t* target = cairo_get_group_target (cr);
            if (cairo_surface_get_type (target) != CAIRO_SURFACE_TYPE_IMAGE)
                return;
            // Cairo needs a flush before its pixels are changed directly, and mark_dirty
            // afterwards so that it drops what it had cached.
            cairo_surface_flush (target);
            // Rises from 0 to 1 at the middle, where the screens are swapped, and falls back.
            // Squaring gathers the disturbance around the swap: u = 0.25 gives a strength of only
            // 0.25.
            const double peak = 1 - std::abs (2 * u - 1);
            glitchPixels (cairo_image_surface_get_data (target),
                          cairo_image_surface_get_width (target),
                          cairo_image_surface_get_height (target),
                          cairo_image_surface_get_stride (target),
                          peak * peak,
                          frame);
            cairo_surface_mark_dirty (target);
            return;
        }
    }
}
} // namespace elvane::video::cards
