/*
 * Renders each glyph once when constructed, then sets the time on every frame by placing those
 * sprites in fixed-width cells. readout makes the text, and draw maps each character to its sprite
 * through its index in glyphs.
 */
#include "video/layers/ClockLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace elvane::video
{
ClockLayer::ClockLayer (const SceneContext& ctx, const TextStyle& style, double x0, double y0)
    : x (x0), y (y0), right (style.alignRight)
{
    // Single glyphs are measured and drawn from the left without a width limit; draw applies the
    // right alignment itself.
    TextStyle st = style;
    st.alignRight = false;
    st.maxWidth = 0;
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        const std::string g (1, glyphs[i]);
        double w = 0, h = 0;
        ctx.text.measure (g, st, w, h);
        widths[i] = w;
        // The first ten glyphs are the digits, which share the widest digit's cell; the colon and
        // point share a narrower one.
        if (i < 10)
            advance = std::max (advance, w);
        else
            punctuation = std::max (punctuation, w);
        sprites[i] = ctx.text.render (g, st, 0, 0);
    }
    advance = std::ceil (advance);
    punctuation = std::ceil (punctuation);
}

std::string ClockLayer::readout (double seconds)
{
    // Written as a negation so that NaN also falls back to zero.
    if (!(seconds >= 0) || !std::isfinite (seconds))
        seconds = 0;
    // The small addition makes up for binary rounding: 0.29 * 100 comes out just below 29 and
    // would otherwise show as 28.
    const long long hundredths = (long long) std::floor (seconds * 100 + 1e-6);
    char buf[32];
    std::snprintf (
        buf, sizeof (buf), "%02lld:%02lld.%02lld", hundredths / 6000, (hundredths / 100) % 60, hundredths % 100);
    return buf;
}

void ClockLayer::draw (cairo_t* cr, const FrameContext& f) const
{
    const std::string text = readout (f.t);
    double width = 0;
    for (char ch : text)
        width += (ch >= '0' && ch <= '9') ? advance : punctuation;
    double at = std::round (right ? x - width : x);
    for (char ch : text)
    {
        const char* g = std::strchr (glyphs, ch);
        if (g == nullptr)
            continue;
        const size_t i = (size_t) (g - glyphs);
        const double cell = (ch >= '0' && ch <= '9') ? advance : punctuation;
        // Each glyph centred in its cell.
        paintSprite (cr, sprites[i], 1.0, std::round (at + (cell - widths[i]) / 2), y);
        at += cell;
    }
}
} // namespace elvane::video
