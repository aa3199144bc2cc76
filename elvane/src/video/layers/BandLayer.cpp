/*
 * Paints the sound band for one frame. draw picks one painter by style and keeps its changes to
 * the cairo state from leaking out; the painter reads the frame's SoundFrame and turns it into
 * shapes placed by r. scope follows the waveform trace, while the others sample the spectrum
 * through bandAt: bars, spectrum and dots pass that level through shaped, and wave averages a
 * stretch of it and squares the result. Nothing is kept from one frame to the next, so all motion
 * comes from the SoundFrame.
 */
#include "video/layers/BandLayer.h"

#include "video/RoundedRect.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace elvane::video
{
namespace
{
// Reads the spectrum at a fraction of its width, 0 for the first band and 1 for the last, blending
// linearly between the two nearest bands. This lets a painter use any number of columns, whatever
// the band count.
float bandAt (const SoundFrame& s, double pos)
{
    const double p = std::clamp (pos, 0.0, 1.0) * (SoundFrame::bands - 1);
    const int i = (int) p;
    const double f = p - i;
    // At pos 1, i is already the last band, so the upper neighbour is held there instead of
    // reading past the array.
    const float a = s.spectrum[(size_t) i], b = s.spectrum[(size_t) std::min (i + 1, SoundFrame::bands - 1)];
    return (float) (a + (b - a) * f);
}

// Lower bands are visually dominant; this tilt keeps the shape even from left to right.
float shaped (float v) { return std::pow (std::clamp (v, 0.0f, 1.0f), 1.35f); }

void roundedBar (cairo_t* cr, double x, double y, double w, double h)
{
    // Half the shorter side as radius gives fully round ends, and a bar as tall as it is wide
    // becomes a disc.
    if (h > 0.5)
        addRoundedRect (cr, x, y, w, h, std::min (w, h) / 2);
}

// Catmull-Rom through points, as cubic Béziers.
void smoothThrough (cairo_t* cr, const std::vector<double>& xs, const std::vector<double>& ys, bool moveFirst)
{
    // A curve needs two points; with fewer, the path is left as it was.
    const size_t n = xs.size();
    if (n < 2)
        return;
    if (moveFirst)
        cairo_move_to (cr, xs[0], ys[0]);
    else
        cairo_line_to (cr, xs[0], ys[0]);
    for (size_t i = 0; i + 1 < n; ++i)
    {
        // The first and last segments lack an outer neighbour, so the end point stands in for it.
        const size_t i0 = i == 0 ? 0 : i - 1, i3 = std::min (n - 1, i + 2);
        // Each control point lies a sixth of the distance between a point's two neighbours away
        // from it. Segments that meet therefore share a tangent, and the curve passes through
        // every point without a kink.
        const double c1x = xs[i] + (xs[i + 1] - xs[i0]) / 6, c1y = ys[i] + (ys[i + 1] - ys[i0]) / 6;
        const double c2x = xs[i + 1] - (xs[i3] - xs[i]) / 6, c2y = ys[i + 1] - (ys[i3] - ys[i]) / 6;
        cairo_curve_to (cr, c1x, c1y, c2x, c2y, xs[i + 1], ys[i + 1]);
    }
}
} // namespace

BandLayer::BandLayer (const SceneContext& ctx) : style (ctx.settings.style), r (ctx.layout.band), palette (ctx.palette)
{
}

// Runs from accent to accent2 over the full width of the band, so a shape's colour depends on
// where it stands, not on its own size. cairo_set_source takes its own reference, so a caller may
// destroy the pattern as soon as it is done painting.
cairo_pattern_t* BandLayer::gradient (double alpha) const
{
    cairo_pattern_t* g = cairo_pattern_create_linear (r.x, 0, r.right(), 0);
    const Colour& a = palette.accent;
    const Colour& b = palette.accent2;
    cairo_pattern_add_color_stop_rgba (g, 0, a.r, a.g, a.b, alpha);
    cairo_pattern_add_color_stop_rgba (g, 1, b.r, b.g, b.b, alpha);
    return g;
}

void BandLayer::draw (cairo_t* cr, const FrameContext& f) const
{
    using protocol::BandStyle;
    if (style == BandStyle::none || r.w <= 0 || r.h <= 0)
        return;
    cairo_save (cr);
    switch (style)
    {
        case BandStyle::bars:
            bars (cr, f.sound, false);
            break;
        case BandStyle::mirror:
            bars (cr, f.sound, true);
            break;
        case BandStyle::wave:
            wave (cr, f.sound);
            break;
        case BandStyle::spectrum:
            spectrum (cr, f.sound);
            break;
        case BandStyle::scope:
            scope (cr, f.sound);
            break;
        case BandStyle::dots:
            dots (cr, f.sound);
            break;
        case BandStyle::none:
            break;
    }
    cairo_restore (cr);
}

void BandLayer::bars (cairo_t* cr, const SoundFrame& s, bool mirrored) const
{
    // For a band 1440 wide this gives 72 bars with a step of 20: each bar is 11.2 wide, with a gap
    // of 8.8.
    const int n = r.w > 1200 ? 72 : 48;
    const double step = r.w / n, bw = step * 0.56;
    const double mid = r.y + r.h / 2;
    cairo_pattern_t* g = gradient (1.0);
    cairo_set_source (cr, g);
    for (int i = 0; i < n; ++i)
    {
        const double v = shaped (bandAt (s, (i + 0.5) / n));
        const double x = r.x + i * step + (step - bw) / 2;
        if (mirrored)
        {
            // The height never drops below the bar's width, so silence leaves a row of round dots
            // rather than an empty band.
            const double h = std::max (bw, v * r.h);
            roundedBar (cr, x, mid - h / 2, bw, h);
        }
        else
        {
            const double h = std::max (bw, v * r.h);
            roundedBar (cr, x, r.bottom() - h, bw, h);
        }
    }
    // All bars are in one path, so a single fill colours them with one gradient.
    cairo_fill (cr);
    cairo_pattern_destroy (g);
    if (!mirrored)
    {
        // A hairline base so quiet passages still show where the band is.
        palette.ink.withAlpha (0.12).apply (cr);
        // Lies 6 below the feet of the bars, which is outside r.
        cairo_rectangle (cr, r.x, r.bottom() + 6, r.w, 1.5);
        cairo_fill (cr);
    }
}

void BandLayer::spectrum (cairo_t* cr, const SoundFrame& s) const
{
    constexpr int n = 64;
    std::vector<double> xs (n), ys (n);
    for (int i = 0; i < n; ++i)
    {
        xs[(size_t) i] = r.x + r.w * i / (n - 1);
        // Zero at both ends and 1 in the middle. The height factor 0.25 + 0.75 * edge thus falls
        // to a quarter at the sides, and a silent band still stands 4% of r.h high in the middle.
        const double edge = std::sin (M_PI * i / (n - 1)); // taper at both ends
        ys[(size_t) i] =
            r.bottom() - (0.04 + 0.96 * shaped (bandAt (s, (double) i / (n - 1)))) * r.h * (0.25 + 0.75 * edge);
    }
    cairo_new_path (cr);
    smoothThrough (cr, xs, ys, true);
    // Runs down to the base and back to the left, so the area under the curve can be filled.
    cairo_line_to (cr, r.right(), r.bottom());
    cairo_line_to (cr, r.x, r.bottom());
    cairo_close_path (cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear (0, r.y, 0, r.bottom());
    cairo_pattern_add_color_stop_rgba (fill, 0, palette.accent.r, palette.accent.g, palette.accent.b, 0.55);
    cairo_pattern_add_color_stop_rgba (fill, 1, palette.accent2.r, palette.accent2.g, palette.accent2.b, 0.06);
    cairo_set_source (cr, fill);
    cairo_fill (cr);
    cairo_pattern_destroy (fill);

    cairo_new_path (cr);
    // cairo_fill consumed the path. The curve is built again without the base, or the outline
    // would also run along the bottom and sides.
    smoothThrough (cr, xs, ys, true);
    cairo_pattern_t* g = gradient (1.0);
    cairo_set_source (cr, g);
    cairo_set_line_width (cr, 3.0);
    cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke (cr);
    cairo_pattern_destroy (g);
}

void BandLayer::wave (cairo_t* cr, const SoundFrame& s) const
{
    // Three soft sine ribbons, bass, mids and highs, swelling with their part of the spectrum.
    const double mid = r.y + r.h / 2;
    // Start and end of each ribbon's share of the spectrum, as positions for bandAt.
    const double parts[3][2] = { { 0.0, 0.25 }, { 0.25, 0.6 }, { 0.6, 1.0 } };
    constexpr int points = 120;
    for (int k = 0; k < 3; ++k)
    {
        // Mean of eight evenly spaced samples, both ends of the share included.
        double e = 0;
        for (int i = 0; i < 8; ++i)
            e += bandAt (s, parts[k][0] + (parts[k][1] - parts[k][0]) * i / 7.0);
        e = std::clamp (e / 8, 0.0, 1.0);
        // Squaring keeps quiet parts low: a mean of 0.5 gives 0.06 + 0.94 * 0.25 = 0.295 of half
        // the band's height. Silence still leaves 0.06, so the ribbons never go flat.
        const double amp = r.h * 0.5 * (0.06 + 0.94 * e * e);
        // Each ribbon has its own wavelength and speed, 1.6, 2.5 and 3.4 cycles across the band,
        // so they drift against each other as flow advances.
        const double freq = 1.6 + k * 0.9, phase = s.flow * (1.1 + 0.5 * k) + k;
        std::vector<double> xs (points + 1), ys (points + 1);
        for (int i = 0; i <= points; ++i)
        {
            const double u = (double) i / points;
            // Pins both ends of the ribbon to the middle line.
            const double env = std::sin (M_PI * u);
            xs[(size_t) i] = r.x + r.w * u;
            ys[(size_t) i] = mid - amp * env * env * std::sin (2 * M_PI * freq * u + phase);
        }
        cairo_new_path (cr);
        cairo_move_to (cr, xs[0], mid);
        for (int i = 0; i <= points; ++i)
            cairo_line_to (cr, xs[(size_t) i], ys[(size_t) i]);
        // Walks back along a mirrored lower edge at 35% of the height: with mid at 100, a point at
        // 80 is answered by one at 107.
        for (int i = points; i >= 0; --i)
            cairo_line_to (cr, xs[(size_t) i], mid + (mid - ys[(size_t) i]) * 0.35);
        cairo_close_path (cr);
        const Colour c = k == 1 ? palette.accent2 : palette.accent;
        c.withAlpha (0.22 + 0.08 * k).apply (cr);
        cairo_fill_preserve (cr);
        c.withAlpha (0.85).apply (cr);
        cairo_set_line_width (cr, 2.0);
        // Only the upper edge is stroked, so the closed ribbon shape is dropped first.
        cairo_new_path (cr);
        for (int i = 0; i <= points; ++i)
            (i == 0 ? cairo_move_to : cairo_line_to) (cr, xs[(size_t) i], ys[(size_t) i]);
        cairo_stroke (cr);
    }
}

void BandLayer::scope (cairo_t* cr, const SoundFrame& s) const
{
    const double mid = r.y + r.h / 2;
    constexpr int n = SoundFrame::wavePoints;
    const double gain = 0.9; // the analysis already scales the trace to its recent peak
    cairo_new_path (cr);
    for (int i = 0; i < n; ++i)
    {
        const double u = (double) i / (n - 1);
        // Fades the trace in and out over the first and last twelfth of the width; at u = 1/24 the
        // factor is 0.5.
        const double env = std::min (1.0, std::min (u, 1 - u) * 12);
        const double y = mid - std::clamp (s.wave[(size_t) i] * gain, -1.0, 1.0) * r.h * 0.48 * env;
        (i == 0 ? cairo_move_to : cairo_line_to) (cr, r.x + r.w * u, y);
    }
    cairo_set_line_join (cr, CAIRO_LINE_JOIN_ROUND);
    cairo_pattern_t* g = gradient (0.18);
    cairo_set_source (cr, g);
    cairo_set_line_width (cr, 10);
    // A wide faint stroke makes a glow. The path is preserved because the sharp line on top
    // follows the same trace.
    cairo_stroke_preserve (cr);
    cairo_pattern_destroy (g);
    g = gradient (1.0);
    cairo_set_source (cr, g);
    cairo_set_line_width (cr, 2.6);
    cairo_stroke (cr);
    cairo_pattern_destroy (g);
}

void BandLayer::dots (cairo_t* cr, const SoundFrame& s) const
{
    const int cols = r.w > 1200 ? 64 : 40, rows = 9;
    const double step = r.w / cols, rowStep = r.h / rows;
    // Taken from the tighter spacing, so dots stay round and apart in both directions.
    const double rad = std::min (step, rowStep) * 0.30;
    // Unlit dots first, one path; then the lit ones.
    palette.ink.withAlpha (0.07).apply (cr);
    for (int c = 0; c < cols; ++c)
        for (int k = 0; k < rows; ++k)
        {
            // Without a new sub-path, cairo_arc would draw a line from the previous dot to this
            // one.
            cairo_new_sub_path (cr);
            cairo_arc (cr, r.x + (c + 0.5) * step, r.bottom() - (k + 0.5) * rowStep, rad, 0, 2 * M_PI);
        }
    cairo_fill (cr);
    cairo_pattern_t* g = gradient (1.0);
    cairo_set_source (cr, g);
    for (int c = 0; c < cols; ++c)
    {
        // Rounds to whole dots, counted from the bottom: a shaped level of 0.5 gives 4.5, so 5 of
        // the 9 light up, and a level under 1/18 lights none.
        const int lit = (int) std::lround (shaped (bandAt (s, (c + 0.5) / cols)) * rows);
        for (int k = 0; k < lit; ++k)
        {
            cairo_new_sub_path (cr);
            // Slightly larger than the unlit dot beneath, so no rim of it shows.
            cairo_arc (cr, r.x + (c + 0.5) * step, r.bottom() - (k + 0.5) * rowStep, rad * 1.08, 0, 2 * M_PI);
        }
    }
    cairo_fill (cr);
    cairo_pattern_destroy (g);
}
} // namespace elvane::video
