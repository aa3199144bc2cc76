#include "video/cards/CardLook.h"

#include <algorithm>
#include <cmath>

namespace elvane::video::cards
{
namespace
{
/** Above this the background reads as light and takes dark text. */
constexpr double lightBackground = 0.36;
/** Least contrast kept between the accent and the background: the accent sets small captions. */
constexpr double accentContrast = 4.5;
} // namespace

TextStyle CardLook::style (double size, bool bold, const Colour& c, double maxWidth, int maxLines) const
{
    TextStyle s;
    s.families = families;
    s.size = size;
    s.bold = bold && hasBold;
    s.colour = c;
    s.maxWidth = maxWidth;
    s.maxLines = maxLines;
    return s;
}

TextStyle CardLook::display (double size, const Colour& c, double maxWidth, int maxLines) const
{
    TextStyle s = style (size, type.displayBold, c, maxWidth, maxLines);
    if (!type.displayFamilies.empty())
    {
        s.families = type.displayFamilies;
        s.bold = false; // a face of its own has one weight here (the serif has no bold)
    }
    s.upper = type.displayUpper;
    s.letterSpacing = size * type.displayTracking;
    return s;
}

double meanLuminance (cairo_surface_t* s, double x, double y, double w, double h)
{
    if (s == nullptr || cairo_surface_status (s) != CAIRO_STATUS_SUCCESS)
        return 1;
    cairo_surface_flush (s);
    const int sw = cairo_image_surface_get_width (s), sh = cairo_image_surface_get_height (s);
    const int stride = cairo_image_surface_get_stride (s);
    const unsigned char* data = cairo_image_surface_get_data (s);
    const int x0 = std::clamp ((int) x, 0, sw), x1 = std::clamp ((int) (x + w), 0, sw);
    const int y0 = std::clamp ((int) y, 0, sh), y1 = std::clamp ((int) (y + h), 0, sh);
    if (data == nullptr || x1 <= x0 || y1 <= y0)
        return 1;
    double sum = 0;
    long n = 0;
    const int step = std::max (1, std::min (x1 - x0, y1 - y0) / 120);
    for (int yy = y0; yy < y1; yy += step)
        for (int xx = x0; xx < x1; xx += step)
        {
            const unsigned char* p = data + (size_t) yy * stride + (size_t) xx * 4;
            sum += luminance ({ p[2] / 255.0, p[1] / 255.0, p[0] / 255.0 });
            ++n;
        }
    return n > 0 ? sum / n : 1;
}

CardLook
CardLook::forBackground (const SceneContext& ctx, cairo_surface_t* background, const CardType& type, bool ownGround)
{
    CardLook k;
    k.families = ctx.families;
    k.hasBold = ctx.fonts_hasBold;
    k.type = type;
    const auto& p = ctx.palette;
    const int w = ctx.layout.width, h = ctx.layout.height;
    const double lum = meanLuminance (background, w * 0.1, h * 0.1, w * 0.8, h * 0.8);
    const Colour bg = lum > 0.5 ? p.paper : Colour { 0.08, 0.08, 0.09 };
    k.onDark = lum <= lightBackground;
    if (!k.onDark)
    {
        k.ink = p.ink;
        k.muted = p.muted;
        k.accent = p.accent;
        // Deepen the accent until its captions read on the light ground.
        for (int i = 0; i < 10 && contrast (k.accent, bg) < accentContrast; ++i)
            k.accent = k.accent.mixed (p.ink, 0.18);
    }
    else
    {
        k.ink = { 0.965, 0.957, 0.945 };
        k.muted = k.ink.mixed (bg, 0.38);
        k.accent = p.accent;
        // Lighten the accent until it reads on the dark ground.
        for (int i = 0; i < 10 && contrast (k.accent, bg) < accentContrast; ++i)
            k.accent = k.accent.mixed ({ 1, 1, 1 }, 0.18);
    }
    if (ownGround)
    {
        // The template's colours were chosen for its ground (every template's ink reads on its paper).
        k.ink = p.ink;
        k.muted = p.muted;
        k.accent = p.accent;
    }
    k.rule = k.ink.withAlpha (k.onDark ? 0.22 : 0.16);
    return k;
}
} // namespace elvane::video::cards
