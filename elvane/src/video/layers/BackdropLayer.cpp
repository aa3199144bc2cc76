/*
 * Paints the moving pattern behind a scene in one of four styles, chosen once from the settings.
 * Each frame is worked out afresh from the sound frame: its flow drives the drift, while level,
 * bass and spectrum set brightness, thickness and shape. Drawing changes nothing in the layer, so
 * the same sound frame gives the same picture. Only the blob style prepares anything ahead, a soft
 * white disc that is tinted and stretched at draw time.
 */
#include "video/layers/BackdropLayer.h"

#include <algorithm>
#include <cmath>

namespace elvane::video
{
namespace
{
// Smooth value noise along one axis, deterministic.
double hash (int i)
{
    unsigned x = (unsigned) i * 2654435761u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return (x & 0xffff) / 65535.0;
}

// Eases between the values at the two neighbouring whole numbers. The curve is flat at both ends,
// so the pieces join without a kink; floor, unlike a cast, keeps this right below zero.
double noise1 (double x)
{
    const int i = (int) std::floor (x);
    const double f = x - i, u = f * f * (3 - 2 * f);
    return hash (i) * (1 - u) + hash (i + 1) * u;
}

// Reads the spectrum at a position from 0 (first band) to 1 (last), blending the two nearest
// bands. Positions outside are held at the ends, and at exactly 1 the upper index is held at the
// last band.
float band (const SoundFrame& s, double pos)
{
    const double p = std::clamp (pos, 0.0, 1.0) * (SoundFrame::bands - 1);
    const int i = (int) p;
    const double f = p - i;
    const float a = s.spectrum[(size_t) i], b = s.spectrum[(size_t) std::min (i + 1, SoundFrame::bands - 1)];
    return (float) (a + (b - a) * f);
}
} // namespace

BackdropLayer::BackdropLayer (const SceneContext& ctx)
    : style (ctx.settings.background), layout (ctx.layout), palette (ctx.palette)
{
    if (style == protocol::Background::blobs)
    {
        // The disc is drawn once at this size and scaled for each blob, which saves building a
        // gradient for each one in each frame.
        constexpr int size = 384;
        blob.surface = makeImageSurface (size, size);
        blob.w = blob.h = size;
        if (blob.surface)
        {
            cairo_t* cr = cairo_create (blob.surface.get());
            cairo_pattern_t* g =
                cairo_pattern_create_radial (size / 2.0, size / 2.0, 0, size / 2.0, size / 2.0, size / 2.0);
            for (int i = 0; i <= 8; ++i)
            {
                const double t = i / 8.0;
                // Opacity falls off faster than a straight line: about 0.22 halfway out and 0 at
                // the rim. Cairo extends the last stop outwards, so the corners stay clear.
                cairo_pattern_add_color_stop_rgba (g, t, 1, 1, 1, std::pow (1 - t, 2.2));
            }
            cairo_set_source (cr, g);
            cairo_paint (cr);
            cairo_pattern_destroy (g);
            cairo_destroy (cr);
        }
    }
}

// The patterns are still laid out for the whole layout; the area only limits which part of them is
// painted.
BackdropLayer::BackdropLayer (const SceneContext& ctx, const Rect& a) : BackdropLayer (ctx) { area = a; }

void BackdropLayer::draw (cairo_t* cr, const FrameContext& f) const
{
    // Holds the clip, line width and source colour set below, so they do not leak into what is
    // drawn next.
    cairo_save (cr);
    // An area without a positive width and height means no clipping.
    if (area.w > 0 && area.h > 0)
    {
        cairo_rectangle (cr, area.x, area.y, area.w, area.h);
        cairo_clip (cr);
    }
    if (style == protocol::Background::terrain)
        terrain (cr, f.sound);
    else if (style == protocol::Background::ripple)
        ripple (cr, f.sound);
    else if (style == protocol::Background::contour)
        contour (cr, f.sound);
    else if (style == protocol::Background::blobs)
        blobs (cr, f.sound);
    cairo_restore (cr);
}

void BackdropLayer::terrain (cairo_t* cr, const SoundFrame& s) const
{
    // Ridge lines receding towards a horizon behind the text; the spectrum lifts the peaks.
    const double W = layout.width, H = layout.height;
    const double horizon = H * 0.30, base = H * 1.02;
    constexpr int lines = 22, points = 96;
    cairo_set_line_width (cr, 1.4);
    cairo_set_line_join (cr, CAIRO_LINE_JOIN_ROUND);
    for (int li = 0; li < lines; ++li)
    {
        const double depth = (double) li / (lines - 1); // 0 far, 1 near
        // Squaring the depth crowds the far lines near the horizon and spreads the near ones. A
        // depth of 0.5 lands at 0.48 H, only a quarter of the way from 0.30 H to 1.02 H.
        const double y0 = horizon + (base - horizon) * depth * depth;
        // Far ridges reach 18 px and near ones 138, times 0.35 in silence and 1.25 at a level of
        // 1, so the land never goes flat.
        const double amp = (18 + 120 * depth) * (0.35 + 0.9 * s.level);
        const double drift = s.flow * (0.05 + 0.12 * depth);
        cairo_new_path (cr);
        for (int pi = 0; pi <= points; ++pi)
        {
            const double u = (double) pi / points;
            // The li offsets give each line its own stretch of noise. The coarse and fine parts
            // drift in opposite directions, so the outline changes shape rather than just sliding.
            const double ridge = noise1 (u * 7 + li * 3.1 + drift) * 0.65 + noise1 (u * 19 + li * 1.7 - drift) * 0.35;
            const double centre = std::exp (-std::pow ((u - 0.5) * 2.2, 2)); // peaks rise mid-screen
            // The distance from the middle picks the band, so the spectrum is mirrored: its low
            // end lifts the centre and higher bands the sides, where centre has dropped to about
            // 0.3.
            const double lift = band (s, std::abs (u - 0.5) * 1.6 + 0.05 * li / lines) * centre;
            const double y = y0 - amp * (ridge * 0.55 + lift * 0.9);
            if (pi == 0)
                cairo_move_to (cr, u * W, y);
            else
                cairo_line_to (cr, u * W, y);
        }
        palette.accent.withAlpha (0.05 + 0.16 * depth).apply (cr);
        cairo_stroke (cr);
    }
}

void BackdropLayer::ripple (cairo_t* cr, const SoundFrame& s) const
{
    // Rings spreading out from behind the window, pushed outwards by the beat.
    const Rect& w = layout.window;
    const double cx = w.x + w.w / 2, cy = w.y + w.h / 2;
    // Distance to the furthest corner, so the rings cover the whole layout wherever the window
    // stands.
    const double maxR = std::hypot (std::max (cx, layout.width - cx), std::max (cy, layout.height - cy));
    const double spacing = 58;
    // When the phase wraps after 58 px, each ring takes the place its outer neighbour had, so the
    // movement seems endless.
    const double phase = std::fmod (s.flow * 46.0, spacing);
    for (int i = 0; i < (int) (maxR / spacing) + 2; ++i)
    {
        const double r = std::max (1.0, std::min (w.w, w.h) * 0.35 + i * spacing + phase);
        // Rings fade to nothing by maxR, which hides the outermost one dropping out when the phase
        // wraps.
        const double fade = 1.0 - std::min (1.0, r / maxR);
        cairo_set_line_width (cr, 1.2 + 3.5 * s.bass * fade);
        palette.accent.withAlpha ((0.05 + 0.20 * s.level) * fade).apply (cr);
        cairo_new_path (cr);
        cairo_arc (cr, cx, cy, r, 0, 2 * M_PI);
        cairo_stroke (cr);
    }
}

void BackdropLayer::contour (cairo_t* cr, const SoundFrame& s) const
{
    // Topographic rings around two slowly wandering summits; the sound bends the lines.
    const double W = layout.width, H = layout.height;
    const double centres[2][2] = { { 0.20, 0.78 }, { 0.86, 0.18 } };
    constexpr int rings = 14, points = 120;
    cairo_set_line_width (cr, 1.3);
    for (int c = 0; c < 2; ++c)
    {
        const double cx = W * centres[c][0] + 40 * std::sin (s.flow * 0.11 + c);
        const double cy = H * centres[c][1] + 30 * std::cos (s.flow * 0.09 + c * 2);
        for (int k = 0; k < rings; ++k)
        {
            // With a longer side of 1920 the rings are 86.4 px apart, from 40 px to about 1163 px
            // before they are bent.
            const double r0 = 40 + k * (std::max (W, H) * 0.045);
            cairo_new_path (cr);
            for (int p = 0; p <= points; ++p)
            {
                const double a = 2 * M_PI * p / points;
                // The sines use whole multiples of the angle and the band position wraps at 1, so
                // the last point falls on the first and the ring closes. Together the sines take
                // off at most 0.26 of the radius. The spectrum's share grows outwards, from 0.4 to
                // 1.18 of its weight.
                const double wob = 0.16 * std::sin (3 * a + s.flow * 0.3 + k * 0.4)
                                   + 0.10 * std::sin (5 * a - s.flow * 0.2 + c)
                                   + 0.22 * band (s, std::fmod (a / (2 * M_PI) + k * 0.05, 1.0)) * (0.4 + k * 0.06);
                const double r = r0 * (1 + wob);
                if (p == 0)
                    cairo_move_to (cr, cx + r * std::cos (a), cy + r * std::sin (a));
                else
                    cairo_line_to (cr, cx + r * std::cos (a), cy + r * std::sin (a));
            }
            cairo_close_path (cr);
            // Opacity falls from 0.16 at the innermost ring to 0.056 at the outermost.
            palette.accent.withAlpha (0.16 - 0.008 * k).apply (cr);
            cairo_stroke (cr);
        }
    }
}

void BackdropLayer::blobs (cairo_t* cr, const SoundFrame& s) const
{
    // Without the prepared disc there is nothing to stretch, so the style paints nothing.
    if (!blob)
        return;
    const double W = layout.width, H = layout.height;
    const double m = std::max (W, H);
    for (int i = 0; i < 5; ++i)
    {
        // Each blob has its own speeds and starting angles, so they do not move in step. The
        // centres stay between 0.08 and 0.92 of the width, and 0.10 and 0.90 of the height.
        const double x = W * (0.5 + 0.42 * std::sin (s.flow * (0.07 + 0.013 * i) + i * 1.9));
        const double y = H * (0.5 + 0.40 * std::cos (s.flow * (0.05 + 0.011 * i) + i * 2.7));
        // Three base sizes, 0.22, 0.27 and 0.32 of the longer side. Each blob listens to its own
        // part of the spectrum, at 0.05, 0.25, 0.45, 0.65 and 0.85.
        const double r = m * (0.22 + 0.05 * (i % 3)) * (0.85 + 0.35 * band (s, i / 5.0 + 0.05));
        const Colour c = (i % 2 == 0 ? palette.accent : palette.accent2);
        cairo_save (cr);
        // Moves to the blob's top left corner first and then scales, so the disc covers a square
        // of 2r; the other order would scale the offset as well.
        cairo_translate (cr, x - r, y - r);
        cairo_scale (cr, 2 * r / blob.w, 2 * r / blob.h);
        c.withAlpha (0.20 + 0.10 * s.level).apply (cr);
        // The disc serves only as a mask: its opacity lets the colour set above through, so one
        // white picture does for both accents.
        cairo_mask_surface (cr, blob.surface.get(), 0, 0);
        cairo_restore (cr);
    }
}
} // namespace elvane::video
