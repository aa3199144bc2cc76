#pragma once

#include <cairo.h>

namespace elvane::video
{
struct Colour
{
    double r = 0, g = 0, b = 0, a = 1;
    Colour withAlpha (double alpha) const { return { r, g, b, alpha }; }
    Colour mixed (const Colour& o, double t) const
    {
        return { r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t };
    }
    void apply (cairo_t* cr) const { cairo_set_source_rgba (cr, r, g, b, a); }
};

/** The colours of one video: light paper, dark ink, and two accents taken from the cover. */
struct Palette
{
    Colour paper { 0.953, 0.945, 0.933 };     // background
    Colour paperEdge { 0.890, 0.882, 0.870 }; // background corners
    Colour ink { 0.075, 0.075, 0.085 };       // main text
    Colour muted { 0.42, 0.42, 0.44 };        // secondary text
    Colour accent { 0.20, 0.20, 0.22 };       // visuals and highlights
    Colour accent2 { 0.45, 0.45, 0.47 };      // second visual colour
    bool fromCover = false;

    /** The monochrome palette used without a cover. */
    static Palette monochrome() { return {}; }

    /** Picks the palette from a cover image: its most vivid frequent hue for the accents, tinted paper. */
    static Palette fromImage (cairo_surface_t* cover);
};

/** A dark look from a cover's palette: a deep tone of the cover's hue for the background, light text, and the
    accents lifted until they stand out on it (monochrome stays grey). */
Palette darkFrom (const Palette& cover);

/** Near-black with the accents at full strength, as on an instrument display. */
Palette neonFrom (const Palette& cover);

/** A bright field of the cover's hue, dark ink, and accents strong enough for white cards. */
Palette brightFrom (const Palette& cover);

/** The text colour for words on a fill: near-white unless the palette's darkest colour reads clearly better. */
Colour inkOn (const Colour& fill, const Palette& p);

/** Relative luminance (sRGB) of a colour, 0 to 1. */
double luminance (const Colour& c);

/** Contrast ratio of two colours (1 to 21). */
double contrast (const Colour& a, const Colour& b);
} // namespace elvane::video
