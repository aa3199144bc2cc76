// The logo motions that reveal the finished lockup through a changing mask or effect: glitch, audio, pour,
// iris, stripes, pixel and ink.
#include "video/cards/LogoMotionParts.h"

#include "video/Surface.h"

namespace elvane::video::cards::motionparts
{
namespace
{
/** The settled lockup through the clip that is set up by the caller. */
void settledInClip (cairo_t* cr, const MarkLockup& l) { l.drawSettled (cr); }

// Cuts the settled lockup's image into horizontal bands and pushes each sideways by a
// pseudo-random amount that dies away.
void glitch (cairo_t* cr, const MarkLockup& l, double u)
{
    const Sprite& s = l.settled();
    // Full strength up to u = 0.15 and zero from 0.9, so shifts and fringes are gone before the
    // end; halfway, at 0.525, it is 0.5^1.5, about 0.35.
    const double strength = std::pow (1 - phase (u, 0.15, 0.9), 1.5);
    // It changes in jumps, like a signal catching.
    const auto tick = (uint32_t) std::floor (u * 36);
    // While u is below 0.35, about three ticks in ten stay blank. The noise is repeatable, so the
    // same ones drop out in every rendering.
    if (u < 0.35 && noise (tick, 3) < 0.3)
        return; // a dropped frame of the signal
    const int bands = 14;
    for (int b = 0; b < bands; ++b)
    {
        const double y0 = s.y + s.h * b / bands, y1 = s.y + s.h * (b + 1) / bands;
        // At most 14% of the width either way; a little under half of the bands get the full shift
        // and the others a tenth of it.
        const double shift = (noise (tick, (uint32_t) b) - 0.5) * s.w * 0.28 * strength
                             * (noise (tick, (uint32_t) b + 40) < 0.45 ? 1 : 0.1);
        cairo_save (cr);
        // Three sprite widths across, so a shifted band is not cut at its ends.
        cairo_rectangle (cr, s.x - s.w, y0, s.w * 3, y1 - y0);
        cairo_clip (cr);
        // Colour fringes either side of the band, then the band itself.
        const double split = s.h * 0.03 * strength;
        // Fringes less than half a pixel apart would not be seen and are left out.
        if (split > 0.5)
        {
            cairo_set_source_rgba (cr, 1, 0.15, 0.3, 0.55 * strength);
            // The sprite serves only as a mask here: its alpha is filled with the flat fringe
            // colour.
            cairo_mask_surface (cr, s.surface.get(), s.x + shift - split, s.y);
            cairo_set_source_rgba (cr, 0.1, 0.85, 1, 0.55 * strength);
            cairo_mask_surface (cr, s.surface.get(), s.x + shift + split, s.y);
        }
        paintSprite (cr, s, std::min (1.0, 0.4 + u * 1.5), shift, 0);
        cairo_restore (cr);
    }
}

void audio (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& m = l.markRect();
    // The mark as a row of level bars that jump like a meter and settle at full height.
    constexpr int bars = 22;
    const double settle = easeOut (phase (u, 0.05, 0.8));
    // The gaps start at 28% of a bar's width and close between 0.6 and 0.85, which joins the bars
    // into the solid mark.
    const double gap = m.w / bars * 0.28 * (1 - phase (u, 0.6, 0.85));
    cairo_save (cr);
    l.addMarkPath (cr);
    // The bars are plain rectangles; this clip gives them the mark's shape.
    cairo_clip (cr);
    l.colour().apply (cr);
    for (int i = 0; i < bars; ++i)
    {
        const double x = m.x + m.w * i / bars;
        const double beat = 0.5 + 0.5 * std::sin (2 * M_PI * (u * 5.5 + noise ((uint32_t) i, 5)));
        // The beat only fills part of what settle leaves open, so the jumping shrinks as settle
        // rises and every level is 1 once settle is. With settle 0.4, beat 0.5 and noise 0.5 it is
        // 0.4 + 0.6 * 0.5 * 0.675, about 0.6.
        const double level = std::min (1.0, settle + (1 - settle) * beat * (0.35 + 0.65 * noise ((uint32_t) i, 9)));
        // Bars further right take longer to come up: the first needs 0.05 of the motion, the last
        // 0.26.
        const double h = (m.h + 4) * level * phase (u, 0, 0.05 + 0.01 * i);
        cairo_rectangle (cr, x + gap / 2, m.bottom() + 2 - h, m.w / bars - gap + 0.5, h);
    }
    cairo_fill (cr);
    cairo_restore (cr);
    const size_t n = l.letters().size();
    for (size_t i = 0; i < n; ++i)
    {
        const double q = easeOutBack (phase (u, 0.45 + 0.05 * i, 0.7 + 0.05 * i));
        // Opacity is complete after 0.05 while the height goes on to overshoot and settle.
        l.drawLetter (cr, i, phase (u, 0.45 + 0.05 * i, 0.5 + 0.05 * i), 0, 0, 1, q);
    }
}

void pour (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& m = l.markRect();
    // An empty glass of the mark's shape that fills from the bottom, its surface rippling.
    l.fillMark (cr, 0.14 * phase (u, 0, 0.1));
    const double level = easeInOut (phase (u, 0.05, 0.78));
    // The surface rises 1.1 mark heights, so it clears the top of the mark at the end.
    const double y = m.bottom() - (m.h * 1.1) * level;
    // The ripple calms down between 0.6 and 0.8 as the glass gets full.
    const double amp = m.h * 0.035 * (1 - phase (u, 0.6, 0.8));
    cairo_save (cr);
    // The clip is a polygon: up from below the mark's left corner, along the wavy surface, and
    // down on the right. The 4 px margins keep its sides outside the mark.
    cairo_move_to (cr, m.x - 4, m.bottom() + 4);
    for (int i = 0; i <= 32; ++i)
    {
        const double x = m.x - 4 + (m.w + 8) * i / 32;
        // The i term bends the surface into about three and a half waves across the mark; the u
        // term makes them travel.
        cairo_line_to (cr, x, y + amp * std::sin (i * 0.7 + u * 20));
    }
    cairo_line_to (cr, m.right() + 4, m.bottom() + 4);
    cairo_close_path (cr);
    cairo_clip (cr);
    l.fillMark (cr);
    cairo_restore (cr);
    const size_t n = l.letters().size();
    for (size_t i = 0; i < n; ++i)
    {
        const double q = easeOutBounce (phase (u, 0.5 + 0.04 * i, 0.8 + 0.04 * i));
        l.drawLetter (cr, i, phase (u, 0.5 + 0.04 * i, 0.55 + 0.04 * i), 0, -m.h * 0.3 * (1 - q));
    }
}

void iris (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& b = l.bounds();
    const Rect& m = l.markRect();
    const double cx = centreX (m), cy = centreY (m);
    // The longer horizontal reach from the mark's centre, combined with the full height, goes past
    // the furthest corner of the lockup, so the open iris hides nothing.
    const double far = std::hypot (std::max (cx - b.x, b.right() - cx), b.h) + 8;
    const double r = far * easeInOut (phase (u, 0, 0.85));
    if (r <= 0)
        return;
    cairo_save (cr);
    cairo_arc (cr, cx, cy, r, 0, 2 * M_PI);
    cairo_clip (cr);
    settledInClip (cr, l);
    cairo_restore (cr);
    // The iris's rim.
    l.colour().withAlpha (0.5 * (1 - phase (u, 0.6, 0.9))).apply (cr);
    cairo_set_line_width (cr, m.h * 0.01);
    // cairo_clip used up the first circle, so it is traced again. Stroking after the restore keeps
    // the rim's outer half from being clipped away.
    cairo_arc (cr, cx, cy, r, 0, 2 * M_PI);
    cairo_stroke (cr);
}

void stripes (cairo_t* cr, const MarkLockup& l, double u)
{
    const Sprite& s = l.settled();
    constexpr int count = 10;
    for (int k = 0; k < count; ++k)
    {
        // Stripes start 0.045 apart and take 0.5 each, so the last opens from 0.405 to 0.905.
        const double p = easeInOut (phase (u, 0.045 * k, 0.045 * k + 0.5));
        if (p <= 0)
            continue;
        // Half a pixel of overlap hides the seams between stripes.
        const double y0 = s.y + s.h * k / count, hh = s.h / count + 0.5;
        cairo_save (cr);
        // Even stripes open from the left edge and odd ones from the right.
        if (k % 2 == 0)
            cairo_rectangle (cr, s.x, y0, s.w * p, hh);
        else
            cairo_rectangle (cr, s.x + s.w * (1 - p), y0, s.w * p, hh);
        cairo_clip (cr);
        settledInClip (cr, l);
        cairo_restore (cr);
    }
}

// Shrinks the settled image to one pixel per block and enlarges it again without smoothing.
void pixel (cairo_t* cr, const MarkLockup& l, double u)
{
    const Sprite& s = l.settled();
    // Coarse blocks refining step by step into the sharp lockup.
    static const int steps[] = { 64, 40, 28, 20, 14, 10, 7, 5, 3, 2 };
    constexpr int n = sizeof (steps) / sizeof (steps[0]);
    // Ten equal steps over the first 0.9: u = 0.5 gives 5.56, so index 5 and a block of 10. The
    // min is needed because a finished phase gives 10, one past the end.
    const int i = std::min (n - 1, (int) (phase (u, 0, 0.9) * n));
    // Block sizes are meant for a sprite 360 px high and grow with it, so a 720 px sprite has
    // blocks twice as large.
    const int block = std::max (1, (int) std::round (steps[i] * s.h / 360.0));
    // Rounded up so that a last, partial block is kept, and never below one pixel.
    const int w = std::max (1, (int) std::ceil (s.w / block)), h = std::max (1, (int) std::ceil (s.h / block));
    Surface small = makeImageSurface (w, h);
    if (!small)
        return;
    cairo_t* sc = cairo_create (small.get());
    // The whole sprite is squeezed into the small surface, whatever the rounding of w and h did to
    // the proportions.
    cairo_scale (sc, (double) w / s.w, (double) h / s.h);
    cairo_set_source_surface (sc, s.surface.get(), 0, 0);
    cairo_pattern_set_filter (cairo_get_source (sc), CAIRO_FILTER_GOOD);
    cairo_paint (sc);
    cairo_destroy (sc);
    // Drawing into the small surface must be complete before it is used as a source.
    cairo_surface_flush (small.get());
    cairo_save (cr);
    cairo_translate (cr, s.x, s.y);
    cairo_scale (cr, s.w / w, s.h / h);
    cairo_set_source_surface (cr, small.get(), 0, 0);
    // Nearest keeps the blocks hard-edged; a smoothing filter would blur them into each other.
    cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha (cr, phase (u, 0, 0.15));
    cairo_restore (cr);
}

// Collects all the drops in one path, clips to it and draws the settled lockup once through the
// result.
void ink (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& b = l.bounds();
    // Drops of ink landing one after another and spreading until they cover the lockup.
    constexpr int drops = 9;
    cairo_save (cr);
    bool any = false;
    for (int k = 0; k < drops; ++k)
    {
        // Left to right across the lockup, each a little off the line.
        const double start = 0.06 * k;
        const double p = easeOut (phase (u, start, start + 0.4));
        if (p <= 0)
            continue;
        // Each drop lands somewhere inside its own ninth of the width, so the drops spread over
        // the whole lockup.
        const double x = b.x + b.w * (k + 0.5) / drops + (noise ((uint32_t) k, 21) - 0.5) * b.w / drops;
        const double y = b.y + b.h * (0.3 + 0.4 * noise ((uint32_t) k, 33));
        const double r = p * b.h * (0.28 + 0.14 * noise ((uint32_t) k, 45));
        // A new sub-path keeps cairo from drawing a line from the previous circle to this one.
        cairo_new_sub_path (cr);
        cairo_arc (cr, x, y, r, 0, 2 * M_PI);
        // Ragged edges: smaller splashes around each drop.
        for (int j = 0; j < 6; ++j)
        {
            const double a = 2 * M_PI * noise ((uint32_t) k, (uint32_t) (60 + j));
            // Splash centres lie 0.8 to 1.1 radii out, across the drop's edge. Separate noise
            // seeds keep distance and angle independent.
            const double d = r * (0.8 + 0.3 * noise ((uint32_t) k, (uint32_t) (80 + j)));
            cairo_new_sub_path (cr);
            cairo_arc (cr, x + std::cos (a) * d, y + std::sin (a) * d, r * 0.28, 0, 2 * M_PI);
        }
        any = true;
    }
    // The spread ends covering everything.
    const double cover = easeInOut (phase (u, 0.55, 0.95));
    if (cover > 0)
    {
        cairo_new_sub_path (cr);
        // The full diagonal is twice the distance from the centre to a corner, so the lockup is
        // covered once cover reaches 0.5, at u = 0.75.
        cairo_arc (cr, centreX (b), centreY (b), std::hypot (b.w, b.h) * cover, 0, 2 * M_PI);
        any = true;
    }
    if (any)
    {
        // The circles overlap and all run the same way, so winding joins them into one area; the
        // even-odd rule would punch holes where two meet.
        cairo_set_fill_rule (cr, CAIRO_FILL_RULE_WINDING);
        cairo_clip (cr);
        settledInClip (cr, l);
    }
    cairo_restore (cr);
}
} // namespace

// This group is asked last and its result is not looked at, so a style it does not know leaves the
// frame without a lockup until u = 1.
bool drawReveal (cairo_t* cr, const MarkLockup& l, protocol::LogoMotion style, double u)
{
    using protocol::LogoMotion;
    switch (style)
    {
        case LogoMotion::glitch:
            glitch (cr, l, u);
            return true;
        case LogoMotion::audio:
            audio (cr, l, u);
            return true;
        case LogoMotion::pour:
            pour (cr, l, u);
            return true;
        case LogoMotion::iris:
            iris (cr, l, u);
            return true;
        case LogoMotion::stripes:
            stripes (cr, l, u);
            return true;
        case LogoMotion::pixel:
            pixel (cr, l, u);
            return true;
        case LogoMotion::ink:
            ink (cr, l, u);
            return true;
        default:
            return false;
    }
}
} // namespace elvane::video::cards::motionparts
