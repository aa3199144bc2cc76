/*
 * Picks a set of display colours from a cover image and recasts it for dark, neon and bright
 * looks. The image is reduced to a histogram of hues, whose strongest entries become the two
 * accents; each look then rebuilds paper and text around the first accent's hue. Colours are
 * chosen in HSV, while readability is judged by luminance contrast, and accents are shifted in
 * steps until they stand out. The fromCover flag travels with the palette: while it is false, the
 * looks use fixed, near-neutral colours.
 */
#include "video/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace elvane::video
{
namespace
{
// Hue comes out as a fraction of a full turn, and greys get 0.
void toHsv (double r, double g, double b, double& h, double& s, double& v)
{
    const double mx = std::max ({ r, g, b }), mn = std::min ({ r, g, b });
    v = mx;
    const double d = mx - mn;
    s = mx > 0 ? d / mx : 0;
    if (d <= 1e-9)
        h = 0;
    else if (mx == r)
        h = std::fmod ((g - b) / d + 6.0, 6.0) / 6.0;
    else if (mx == g)
        h = ((b - r) / d + 2.0) / 6.0;
    else
        h = ((r - g) / d + 4.0) / 6.0;
}

Colour fromHsv (double h, double s, double v)
{
    // Lets callers add an offset without wrapping it themselves: 0.6 + 0.5 = 1.1 comes back to
    // 0.1.
    h = std::fmod (h + 1.0, 1.0) * 6.0;
    const int i = (int) h;
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6)
    {
        case 0:
            return { v, t, p };
        case 1:
            return { q, v, p };
        case 2:
            return { p, v, t };
        case 3:
            return { p, q, v };
        case 4:
            return { t, p, v };
        default:
            return { v, p, q };
    }
}

double hueOf (const Colour& c)
{
    double h, s, v;
    toHsv (c.r, c.g, c.b, h, s, v);
    return h;
}

/** Mixes c towards `towards` in small steps until it reaches the contrast wanted against bg. */
Colour until (Colour c, const Colour& towards, const Colour& bg, double wanted)
{
    // The limit of 16 steps means the result may still fall short of the wanted contrast.
    for (int i = 0; i < 16 && contrast (c, bg) < wanted; ++i)
        c = c.mixed (towards, 0.12);
    return c;
}

const Colour white { 1, 1, 1 };
const Colour black { 0, 0, 0 };

// Undoes the sRGB curve, since luminance has to be summed from linear light.
double channel (double c) { return c <= 0.03928 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4); }
} // namespace

double luminance (const Colour& c) { return 0.2126 * channel (c.r) + 0.7152 * channel (c.g) + 0.0722 * channel (c.b); }

// The order of the arguments doesn't matter. Equal colours give 1, and black on white gives 1.05 /
// 0.05 = 21.
double contrast (const Colour& a, const Colour& b)
{
    const double la = luminance (a), lb = luminance (b);
    return (std::max (la, lb) + 0.05) / (std::min (la, lb) + 0.05);
}

Palette darkFrom (const Palette& c)
{
    Palette p;
    p.fromCover = c.fromCover;
    if (!c.fromCover)
    {
        p.paper = { 0.065, 0.065, 0.072 };
        p.paperEdge = { 0.020, 0.020, 0.024 };
        p.ink = { 0.95, 0.95, 0.96 };
        p.muted = { 0.62, 0.62, 0.65 };
        p.accent = { 0.86, 0.86, 0.88 };
        p.accent2 = { 0.55, 0.55, 0.58 };
        return p;
    }
    const double hue = hueOf (c.accent);
    p.paper = fromHsv (hue, 0.45, 0.10);
    p.paperEdge = fromHsv (hue, 0.50, 0.035);
    p.ink = fromHsv (hue, 0.04, 0.97);
    p.muted = fromHsv (hue, 0.10, 0.68);
    // The main accent must reach 4.5 against the new paper, the second one 3.0.
    p.accent = until (c.accent, white, p.paper, 4.5);
    p.accent2 = until (c.accent2, white, p.paper, 3.0);
    return p;
}

Palette neonFrom (const Palette& c)
{
    Palette p = darkFrom (c);
    p.paper = { 0.018, 0.020, 0.024 };
    p.paperEdge = { 0.0, 0.0, 0.0 };
    p.ink = { 0.91, 0.93, 0.94 };
    p.muted = { 0.52, 0.55, 0.58 };
    // Without a cover hue, the accents stay the greys darkFrom chose.
    if (!c.fromCover)
        return p;
    double h, s, v;
    toHsv (c.accent.r, c.accent.g, c.accent.b, h, s, v);
    // Starts again from the cover's accent, not the one darkFrom lightened, so its saturation
    // survives; the floor of 0.7 makes dull covers glow too.
    p.accent = until (fromHsv (h, std::max (0.7, s), 1.0), white, p.paper, 7.0);
    toHsv (c.accent2.r, c.accent2.g, c.accent2.b, h, s, v);
    p.accent2 = until (fromHsv (h, std::max (0.55, s), 0.95), white, p.paper, 5.0);
    return p;
}

Palette brightFrom (const Palette& c)
{
    Palette p = c;
    if (!c.fromCover)
    {
        p.paper = { 0.90, 0.90, 0.89 };
        p.paperEdge = { 0.80, 0.80, 0.79 };
        p.ink = { 0.06, 0.06, 0.07 };
        p.muted = { 0.36, 0.36, 0.38 };
        p.accent = { 0.10, 0.10, 0.11 };
        p.accent2 = { 0.50, 0.50, 0.52 };
        return p;
    }
    const double hue = hueOf (c.accent);
    p.paper = fromHsv (hue, 0.42, 0.96);
    p.paperEdge = fromHsv (hue, 0.55, 0.86);
    p.ink = fromHsv (hue, 0.55, 0.12);
    p.muted = fromHsv (hue, 0.35, 0.36);
    // The accents sit on white cards and on the field: dark enough for both.
    p.accent = until (fromHsv (hue, 0.80, 0.80), black, p.paper, 2.6);
    // The second accent is the opposite hue of the first here, and the cover's own second colour
    // is not used.
    p.accent2 = until (fromHsv (hue + 0.5, 0.70, 0.85), black, white, 3.0);
    return p;
}

Colour inkOn (const Colour& fill, const Palette& p)
{
    // White reads as well as dark ink on mid tones and looks cleaner there, so it wins any near tie.
    const Colour light { 0.99, 0.99, 0.99 };
    // The palette's darkest colour: its ink in a light look, its background in a dark one.
    const Colour dark = luminance (p.ink) < luminance (p.paperEdge) ? p.ink : p.paperEdge;
    // Light ink wins once it reaches 3.5, even if dark would score higher: 4 against 5 picks
    // light, 2.5 against 8 picks dark.
    return contrast (light, fill) >= std::min (3.5, contrast (dark, fill)) ? light : dark;
}

Palette Palette::fromImage (cairo_surface_t* cover)
{
    Palette p;
    if (cover == nullptr || cairo_surface_status (cover) != CAIRO_STATUS_SUCCESS)
        return p;
    cairo_surface_flush (cover);
    const int w = cairo_image_surface_get_width (cover), h = cairo_image_surface_get_height (cover);
    const int stride = cairo_image_surface_get_stride (cover);
    const unsigned char* data = cairo_image_surface_get_data (cover);
    if (data == nullptr || w <= 0 || h <= 0)
        return p;

    // A hue histogram weighted by how vivid each pixel is; greys count towards the overall tone only.
    constexpr int bins = 36;
    std::array<double, bins> weight {}, sumS {}, sumV {};
    double greyV = 0, greyN = 0;
    // Samples about 96 points along the shorter side, so the cost hardly grows with the cover:
    // 1000 x 1000 is read every 10 pixels. Below 192 pixels, every one is read.
    const int step = std::max (1, std::min (w, h) / 96);
    for (int y = 0; y < h; y += step)
        for (int x = 0; x < w; x += step)
        {
            // The bytes are taken as blue, green, red, alpha, which is cairo's ARGB32 on a
            // little-endian machine.
            const unsigned char* px = data + (size_t) y * stride + (size_t) x * 4;
            const double a = px[3] / 255.0;
            if (a < 0.5)
                continue;
            // Cairo stores colours multiplied by alpha, and dividing restores them: 64 at alpha
            // 128 is 0.5. Skipping thin pixels above keeps the divisor at 0.5 or more.
            const double r = px[2] / 255.0 / a, g = px[1] / 255.0 / a, b = px[0] / 255.0 / a;
            double hh, s, v;
            toHsv (r, g, b, hh, s, v);
            if (s < 0.18 || v < 0.12)
            {
                greyV += v;
                greyN += 1;
                continue;
            }
            const int bin = std::min (bins - 1, (int) (hh * bins));
            // Squaring the saturation lets a small vivid area beat a large dull one: at v = 0.7, s
            // = 0.8 weighs 0.64 and s = 0.4 only 0.16.
            const double wgt = s * s * (0.3 + v);
            weight[bin] += wgt;
            sumS[bin] += s * wgt;
            sumV[bin] += v * wgt;
        }

    // Smooth over neighbouring bins so a hue split across a bin edge still wins.
    int best = -1;
    double bestW = 0, total = 0;
    for (int i = 0; i < bins; ++i)
    {
        total += weight[i];
        // The indexes wrap, so the first and last bins, both reds, support each other.
        const double wv = weight[i] + 0.5 * (weight[(i + 1) % bins] + weight[(i + bins - 1) % bins]);
        if (wv > bestW)
        {
            bestW = wv;
            best = i;
        }
    }
    const double samples = total + greyN;
    // The last test also protects the divisions by weight[best] below. A colour weight of 100
    // beside 9900 grey samples is a share of 0.01 and counts as monochrome.
    if (best < 0 || samples <= 0 || total / samples < 0.02 || weight[best] <= 0)
    {
        // A black-and-white cover keeps the monochrome look.
        return p;
    }

    // Takes the middle of the bin; bin 0 stands for 5 degrees.
    const double hue = (best + 0.5) / bins;
    // The averages are clamped so that a pale, garish or very dark cover still gives a usable
    // accent.
    const double sat = std::clamp (sumS[best] / weight[best], 0.45, 0.85);
    const double val = std::clamp (sumV[best] / weight[best], 0.45, 0.78);
    p.fromCover = true;
    p.accent = fromHsv (hue, sat, val);
    // Keep the accent readable on the light paper.
    for (int i = 0; i < 8 && contrast (p.accent, p.paper) < 3.0; ++i)
        p.accent = p.accent.mixed ({ 0, 0, 0 }, 0.15);

    // Second colour: the next strongest hue at least 60 degrees away, else a lighter shift of the first.
    int second = -1;
    double secondW = 0;
    for (int i = 0; i < bins; ++i)
    {
        // Distance goes the short way round the circle: bins 2 and 34 are 4 apart, too close for
        // the 6 required.
        const int d = std::min (std::abs (i - best), bins - std::abs (i - best));
        if (d >= bins / 6 && weight[i] > secondW)
        {
            secondW = weight[i];
            second = i;
        }
    }
    // A rival hue with at most 15% of the winner's weight is treated as stray pixels.
    if (second >= 0 && secondW > 0.15 * weight[best])
        p.accent2 = fromHsv ((second + 0.5) / bins,
                             std::clamp (sumS[second] / weight[second], 0.35, 0.8),
                             std::clamp (sumV[second] / weight[second], 0.5, 0.85));
    else
        p.accent2 = fromHsv (hue + 0.08, sat * 0.7, std::min (0.9, val + 0.15));

    p.paper = Colour { 0.957, 0.950, 0.940 }.mixed (fromHsv (hue, 0.35, 0.95), 0.10);
    p.paperEdge = p.paper.mixed (fromHsv (hue, 0.5, 0.55), 0.12);
    // Text takes the accent's hue as well, kept dark and weakly saturated so it reads as ink.
    p.ink = fromHsv (hue, 0.35, 0.10);
    p.muted = fromHsv (hue, 0.12, 0.40);
    return p;
}
} // namespace elvane::video
