/*
 * Measures how well text contrasts with the pixels behind it and works out the ink or halo that
 * brings it up to the needed contrast. zoneOf grows a run's glyphs into a mask, sampleGround
 * collects ground colours through that mask, reach reduces them to one low-percentile contrast,
 * and mend searches for the smallest change that lifts it. On a picture that already has its
 * words, markGlyphs must have marked every run before sampleGround is called, or letters are
 * sampled as ground. Results go into the caller's surfaces and vectors; no state is kept here.
 */
#include "video/Legibility.h"

#include "video/Mask.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace elvane::video::legibility
{
bool isDisplay (double sizePx, int width, int height)
{
    return sizePx >= displayShare * std::max (1, std::min (width, height));
}

double required (double sizePx, int width, int height)
{
    return isDisplay (sizePx, width, height) ? displayContrast : bodyContrast;
}

double contrastOn (const Colour& ink, const Colour& ground)
{
    // The ink is blended over the ground first, so a fainter ink scores lower; at alpha 0 it
    // equals the ground and the contrast is 1.
    const double a = std::clamp (ink.a, 0.0, 1.0);
    const Colour seen = ground.withAlpha (1).mixed (ink.withAlpha (1), a);
    return contrast (seen, ground);
}

namespace
{
// Picks the value with about the given share of the others below it, reordering c on the way. With
// 2000 values and 0.05 it is the one at index 100; with fewer than 20 it is the lowest. c must not
// be empty, since size() - 1 would wrap; the callers return 21 or skip before that.
double percentileOf (std::vector<double>& c, double percentile)
{
    const size_t k = std::min (c.size() - 1, (size_t) std::floor (percentile * (double) c.size()));
    std::nth_element (c.begin(), c.begin() + (long) k, c.end());
    return c[k];
}

/** reach() for an opaque ink over ground pixels whose luminances are known. */
double reachOpaque (double inkLuminance, const std::vector<double>& groundLuminance, double percentile)
{
    std::vector<double> c;
    c.reserve (groundLuminance.size());
    // The WCAG ratio puts the lighter of the two on top, so it is at least 1; white on black gives
    // 1.05 / 0.05 = 21.
    for (double l : groundLuminance)
        c.push_back ((std::max (l, inkLuminance) + 0.05) / (std::min (l, inkLuminance) + 0.05));
    return percentileOf (c, percentile);
}

std::vector<double> luminances (const std::vector<Colour>& ground)
{
    std::vector<double> out;
    out.reserve (ground.size());
    for (const auto& g : ground)
        out.push_back (luminance (g));
    return out;
}

/** The grounds a run is seen on, each with its luminances, so trying many inks on them is quick. A run reads
    when it reads on each of them: on the worst one. */
struct Measured
{
    // A reference, not a copy: the caller's vector must outlive this object, so a temporary must
    // not be passed in.
    const std::vector<std::vector<Colour>>& colours;
    std::vector<std::vector<double>> lum;
    explicit Measured (const std::vector<std::vector<Colour>>& g) : colours (g)
    {
        for (const auto& one : g)
            lum.push_back (luminances (one));
    }
    double reach (const Colour& ink) const
    {
        // Starts at the highest contrast there is, so empty grounds do not count against the ink,
        // and with no samples at all it passes.
        double worst = 21.0;
        for (size_t i = 0; i < colours.size(); ++i)
        {
            if (colours[i].empty())
                continue;
            // An opaque ink needs just the stored luminances. A translucent one looks different
            // over each pixel, so it is blended with every colour by the free function, qualified
            // because this member hides its name.
            worst = std::min (worst,
                              ink.a >= 0.999 ? reachOpaque (luminance (ink), lum[i], groundPercentile)
                                             : legibility::reach (ink, colours[i]));
        }
        return worst;
    }
};
} // namespace

double reach (const Colour& ink, const std::vector<Colour>& ground, double percentile)
{
    if (ground.empty())
        return 21.0;
    if (ink.a >= 0.999)
        return reachOpaque (luminance (ink), luminances (ground), percentile);
    std::vector<double> c;
    c.reserve (ground.size());
    for (const auto& g : ground)
        c.push_back (contrastOn (ink, g));
    return percentileOf (c, percentile);
}

// The 3 px minimum holds up to about 43 px; a 68 px title gets 4.76, which zoneOf rounds to 5.
double zoneRadius (double sizePx) { return std::max (3.0, 0.07 * sizePx); }

Surface zoneOf (const textruns::Run& run)
{
    if (!run.glyphs)
        return {};
    cairo_surface_t* g = run.glyphs.get();
    const int w = cairo_image_surface_get_width (g), h = cairo_image_surface_get_height (g);
    // The zone keeps the glyph surface's size, so sampleGround can place its pixels with the same
    // glyphsX and glyphsY.
    Surface zone = mask::makeA8 (w, h);
    if (!zone)
        return zone;
    cairo_t* cr = cairo_create (zone.get());
    cairo_set_source_surface (cr, g, 0, 0);
    cairo_paint (cr);
    cairo_destroy (cr);
    mask::dilate (zone.get(), (int) std::lround (zoneRadius (run.size)));
    return zone;
}

void sampleGround (cairo_surface_t* ground,
                   const textruns::Run& run,
                   cairo_surface_t* zone,
                   const textruns::Placement& at,
                   std::vector<Colour>& out,
                   cairo_surface_t* ink,
                   int budget)
{
    if (ground == nullptr || zone == nullptr)
        return;
    // Cairo may hold drawing back, so it is flushed before the pixels are read directly.
    cairo_surface_flush (ground);
    cairo_surface_flush (zone);
    const int gw = cairo_image_surface_get_width (ground), gh = cairo_image_surface_get_height (ground);
    const int gs = cairo_image_surface_get_stride (ground);
    const unsigned char* gd = cairo_image_surface_get_data (ground);
    const int zw = cairo_image_surface_get_width (zone), zh = cairo_image_surface_get_height (zone);
    const int zs = cairo_image_surface_get_stride (zone);
    const unsigned char* zd = cairo_image_surface_get_data (zone);
    if (gd == nullptr || zd == nullptr)
        return;
    const unsigned char* inkData = nullptr;
    int inkStride = 0;
    if (ink != nullptr)
    {
        cairo_surface_flush (ink);
        inkData = cairo_image_surface_get_data (ink);
        inkStride = cairo_image_surface_get_stride (ink);
    }
    // Counts the pixels at least half covered, which sets the grid step: 50000 of them on a budget
    // of 2000 give sqrt (25) = 5, so every fifth pixel of every fifth row.
    long inZone = 0;
    for (int y = 0; y < zh; ++y)
        for (int x = 0; x < zw; ++x)
            inZone += zd[(size_t) y * zs + x] >= 128 ? 1 : 0;
    // An even grid over the zone: every part of a long title counts, and a big one costs no more than a small.
    const int step = std::max (1, (int) std::ceil (std::sqrt ((double) inZone / std::max (1, budget))));
    for (int y = step / 2; y < zh; y += step)
        for (int x = step / 2; x < zw; x += step)
        {
            if (zd[(size_t) y * zs + x] < 128)
                continue;
            // The pixel's centre is what gets transformed, from the run's own pixels to the
            // picture's.
            double px = x + run.glyphsX + 0.5, py = y + run.glyphsY + 0.5;
            cairo_matrix_transform_point (&at.toTarget, &px, &py);
            if (!at.shows (px, py))
                continue;
            // floor, not a plain cast, which would turn -0.4 into 0 and let a point outside the
            // picture in.
            const int gx = (int) std::floor (px), gy = (int) std::floor (py);
            if (gx < 0 || gy < 0 || gx >= gw || gy >= gh)
                continue;
            // Any coverage at all rules the pixel out. The index was checked against the ground's
            // size alone, so ink must be as large as the ground.
            if (inkData != nullptr && inkData[(size_t) gy * inkStride + gx] != 0)
                continue;
            const unsigned char* p = gd + (size_t) gy * gs + (size_t) gx * 4;
            const double a = p[3] / 255.0;
            if (a <= 0)
                continue;
            // Bytes lie blue, green, red, alpha and are premultiplied, so dividing by alpha
            // restores the colour: red 64 at alpha 128 becomes 0.5. Clear pixels were skipped
            // above, as they hold no colour and would divide by zero.
            out.push_back ({ p[2] / 255.0 / a, p[1] / 255.0 / a, p[0] / 255.0 / a, 1.0 });
        }
}

void markGlyphs (cairo_surface_t* ink, const textruns::Run& run, const textruns::Placement& at)
{
    if (ink == nullptr || !run.glyphs)
        return;
    cairo_t* cr = cairo_create (ink);
    // Set before the sources, since cairo ties a source to the matrix in force when it is set. The
    // one-pixel shifts below are therefore in the run's pixels and scale with the placement.
    cairo_transform (cr, &at.toTarget);
    for (const auto& [dx, dy] : { std::pair { 0, 0 }, { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } })
    {
        cairo_set_source_surface (cr, run.glyphs.get(), run.glyphsX + dx, run.glyphsY + dy);
        cairo_paint (cr);
    }
    cairo_destroy (cr);
}

double placedSize (const textruns::Run& run, const textruns::Placement& at)
{
    const auto& m = at.toTarget;
    // The root of the determinant is the mean scale: rotation leaves the size alone, abs allows
    // for mirroring, and 60 px at half scale gives 30.
    return run.size * std::sqrt (std::abs (m.xx * m.yy - m.xy * m.yx));
}

namespace
{
const Colour white { 1, 1, 1 }, black { 0, 0, 0 }, noHalo { 0, 0, 0, 0 };

/** The ink moved towards `to` by t, growing opaque as it goes. */
Colour moved (const Colour& ink, const Colour& to, double t)
{
    Colour c = ink.mixed (to, t);
    // Alpha rises with the move: 0.6 at t = 0.5 becomes 0.8, and t = 1 is fully opaque.
    c.a = ink.a + (1 - ink.a) * t;
    return c;
}

/** The smallest move of the ink towards white or black that reaches `need`; reached stays 0 when none does. */
Mend movedInk (const Colour& ink, const Measured& ground, double need)
{
    Mend best { ink, noHalo, 0 };
    constexpr int steps = 20;
    // Moves in steps of 5 %, the last being pure white or black. The first step that reaches the
    // need wins, and within a step the better of the two directions, even if a larger move would
    // give more contrast.
    for (int i = 1; i <= steps; ++i)
    {
        const double t = (double) i / steps;
        Mend found { ink, noHalo, 0 };
        for (const Colour& to : { white, black })
        {
            const Colour c = moved (ink, to, t);
            const double r = ground.reach (c);
            if (r >= need && r > found.reached)
                found = { c, noHalo, r };
        }
        if (found.reached > 0)
            return found;
    }
    return best;
}

// Copies the grounds as they look with the halo over every pixel. Strength comes from alpha alone;
// at 1.0 each pixel is the halo's shade.
std::vector<std::vector<Colour>>
under (const std::vector<std::vector<Colour>>& grounds, const Colour& halo, double alpha)
{
    std::vector<std::vector<Colour>> out;
    for (const auto& ground : grounds)
    {
        auto& one = out.emplace_back();
        one.reserve (ground.size());
        for (const auto& g : ground)
            one.push_back (g.mixed (halo.withAlpha (1), alpha));
    }
    return out;
}
} // namespace

Mend mend (const Colour& ink, const std::vector<Colour>& ground, double need, const Colour& dark, const Colour& light)
{
    return mend (ink, std::vector<std::vector<Colour>> { ground }, need, dark, light);
}

Mend mend (const Colour& ink,
           const std::vector<std::vector<Colour>>& grounds,
           double need,
           const Colour& dark,
           const Colour& light)
{
    const Measured measured (grounds);
    const double now = measured.reach (ink);
    // Just over the line on the frames measured is under it on others (the music moves what is behind).
    const double aim = need * aimAbove;
    // A need of 4.5 makes the aim 5.4, so a run at 5.0 is mended too. Without samples, now is 21
    // and the ink is kept.
    if (now >= aim)
        return { ink, noHalo, now };
    if (Mend m = movedInk (ink, measured, aim); m.reached > 0)
        return m;
    // No ink reads on all of this ground: a halo evens it out behind the glyphs, opposite the ink.
    const bool lightInk = contrast (ink.withAlpha (1), black) >= contrast (ink.withAlpha (1), white);
    const Colour shade = lightInk ? dark : light;
    // Weakest halo first, and at each strength the ink as it is before a moved one. A faint halo
    // with a moved ink is thus preferred to a stronger halo that would keep the ink.
    for (double alpha : { 0.45, 0.6, 0.75, 0.9, 1.0 })
    {
        const auto evenedColours = under (grounds, shade, alpha);
        const Measured evened (evenedColours);
        if (const double r = evened.reach (ink); r >= aim)
            return { ink, shade.withAlpha (alpha), r };
        if (Mend m = movedInk (ink, evened, aim); m.reached > 0)
            return { m.ink, shade.withAlpha (alpha), m.reached };
    }
    // Last resort when even a full halo misses the aim, as with a mid-tone shade on which neither
    // white nor black gets past about 4.6. reached may then be below the need, so callers that
    // care must check it.
    const Colour extreme = lightInk ? white : black;
    const auto evenedColours = under (grounds, shade, 1.0);
    return { extreme, shade.withAlpha (1.0), Measured (evenedColours).reach (extreme) };
}
} // namespace elvane::video::legibility
