#pragma once

#include "protocol/Options.h"
#include "video/cards/MarkLockup.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>

// Shared by the three groups of logo motions (moves, lines, reveals); not for use elsewhere.
namespace elvane::video::cards::motionparts
{
inline double clamp01 (double v) { return std::clamp (v, 0.0, 1.0); }
/** How far u is through the span [a, b], clamped. */
inline double phase (double u, double a, double b) { return b > a ? clamp01 ((u - a) / (b - a)) : (u >= b ? 1 : 0); }
inline double easeOut (double u) { return 1 - std::pow (1 - clamp01 (u), 3); }
inline double easeInOut (double u)
{
    u = clamp01 (u);
    return u < 0.5 ? 4 * u * u * u : 1 - std::pow (-2 * u + 2, 3) / 2;
}
inline double easeOutBack (double u)
{
    constexpr double c1 = 1.70158, c3 = c1 + 1;
    u = clamp01 (u);
    return 1 + c3 * std::pow (u - 1, 3) + c1 * std::pow (u - 1, 2);
}
inline double easeOutBounce (double u)
{
    u = clamp01 (u);
    constexpr double n = 7.5625, d = 2.75;
    if (u < 1 / d)
        return n * u * u;
    if (u < 2 / d)
    {
        const double v = u - 1.5 / d;
        return n * v * v + 0.75;
    }
    if (u < 2.5 / d)
    {
        const double v = u - 2.25 / d;
        return n * v * v + 0.9375;
    }
    const double v = u - 2.625 / d;
    return n * v * v + 0.984375;
}
/** A repeatable pseudo-random number in [0, 1) for (a, b). */
inline double noise (uint32_t a, uint32_t b)
{
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return (h & 0xFFFFFF) / (double) 0x1000000;
}
inline double centreX (const Rect& r) { return r.x + r.w / 2; }
inline double centreY (const Rect& r) { return r.y + r.h / 2; }

/** The letters fading in one after another between a and b. */
inline void lettersInTurn (cairo_t* cr, const MarkLockup& l, double u, double a, double b, double rise = 0)
{
    const size_t n = l.letters().size();
    const double step = n > 1 ? (b - a) * 0.5 / (n - 1) : 0, each = (b - a) * 0.5;
    for (size_t i = 0; i < n; ++i)
    {
        const double p = easeOut (phase (u, a + i * step, a + i * step + each));
        l.drawLetter (cr, i, p, 0, rise * (1 - p));
    }
}

/** The whole lockup scaled about a point. */
inline void scaledSettled (cairo_t* cr, const MarkLockup& l, double k, double cx, double cy, double alpha)
{
    if (k <= 0 || alpha <= 0)
        return;
    cairo_save (cr);
    cairo_translate (cr, cx, cy);
    cairo_scale (cr, k, k);
    cairo_translate (cr, -cx, -cy);
    l.drawSettled (cr, alpha);
    cairo_restore (cr);
}

// The groups; each returns false when the style is not one of its own.
bool drawMove (cairo_t* cr, const MarkLockup& l, protocol::LogoMotion style, double u);
bool drawLines (cairo_t* cr, const MarkLockup& l, protocol::LogoMotion style, double u);
bool drawReveal (cairo_t* cr, const MarkLockup& l, protocol::LogoMotion style, double u);
} // namespace elvane::video::cards::motionparts
