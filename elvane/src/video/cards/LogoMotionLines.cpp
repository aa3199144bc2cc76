// The logo motions that draw the mark's outline first: draw-stroke, draw-pen, draw-outline, draw-segments.
#include "video/cards/LogoMotionParts.h"

namespace elvane::video::cards::motionparts
{
namespace
{
void strokeIn (cairo_t* cr, const MarkLockup& l, double width, double alpha)
{
    if (alpha <= 0)
        return;
    l.colour().withAlpha (alpha).apply (cr);
    cairo_set_line_width (cr, width);
    cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join (cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke (cr);
}

void drawStroke (cairo_t* cr, const MarkLockup& l, double u)
{
    const auto& w = l.outline();
    const double h = l.markRect().h;
    // One pen along the whole outline, the body and then the head; the fill follows and the line fades.
    w.addPrefix (cr, w.length() * easeInOut (phase (u, 0, 0.55)));
    strokeIn (cr, l, h * 0.018, 1 - phase (u, 0.7, 0.95));
    l.fillMark (cr, easeOut (phase (u, 0.5, 0.8)));
    lettersInTurn (cr, l, u, 0.55, 1.0);
}

void drawPen (cairo_t* cr, const MarkLockup& l, double u)
{
    const auto& w = l.outline();
    const Rect& m = l.markRect();
    const double p = phase (u, 0, 0.6);
    const double len = w.length() * p;
    w.addPrefix (cr, len);
    strokeIn (cr, l, m.h * 0.008, 1 - phase (u, 0.85, 1.0));
    if (p > 0 && p < 1)
    {
        // The pen's nib where the line is being drawn.
        double left = len;
        size_t piece = 0;
        while (piece + 1 < w.pieces() && left > w.pieceLength (piece))
            left -= w.pieceLength (piece++);
        const auto at = w.pointAt (piece, left);
        l.colour().apply (cr);
        cairo_arc (cr, at.x, at.y, m.h * 0.022, 0, 2 * M_PI);
        cairo_fill (cr);
    }
    // The ink runs down from the top once the outline is closed.
    const double f = easeInOut (phase (u, 0.55, 0.85));
    if (f > 0)
    {
        cairo_save (cr);
        cairo_rectangle (cr, m.x - 4, m.y - 4, m.w + 8, (m.h + 8) * f);
        cairo_clip (cr);
        l.fillMark (cr);
        cairo_restore (cr);
    }
    // The name is written left to right.
    const Rect& b = l.bounds();
    const double g = easeInOut (phase (u, 0.6, 0.97));
    if (g > 0)
    {
        cairo_save (cr);
        const double x0 = m.right();
        cairo_rectangle (cr, x0, b.y - m.h, (b.right() - x0 + m.h * 0.1) * g, b.h + 2 * m.h);
        cairo_clip (cr);
        for (size_t i = 0; i < l.letters().size(); ++i)
            l.drawLetter (cr, i, 1);
        cairo_restore (cr);
    }
}

void drawOutline (cairo_t* cr, const MarkLockup& l, double u)
{
    const auto& w = l.outline();
    const double h = l.markRect().h;
    // Every part at once, from its starting point both ways round, meeting on the far side.
    const double p = easeInOut (phase (u, 0, 0.5));
    for (size_t i = 0; i < w.pieces(); ++i)
    {
        const double len = w.pieceLength (i);
        w.addStretch (cr, i, 0, len * p / 2);
        w.addStretch (cr, i, len * (1 - p / 2), len);
    }
    strokeIn (cr, l, h * 0.012, 1);
    // Then the fill grows inwards from the outline.
    const double f = easeInOut (phase (u, 0.45, 0.88));
    if (f > 0)
    {
        cairo_save (cr);
        l.addMarkPath (cr);
        cairo_clip (cr);
        l.addMarkPath (cr);
        strokeIn (cr, l, h * 0.02 + h * 0.7 * f, 1);
        cairo_restore (cr);
    }
    // The name appears from its middle outwards.
    const size_t n = l.letters().size();
    for (size_t i = 0; i < n; ++i)
    {
        const double d = std::abs ((double) i - (n - 1) / 2.0) / std::max (1.0, (n - 1) / 2.0);
        const double q = easeOut (phase (u, 0.5 + d * 0.25, 0.75 + d * 0.25));
        l.drawLetter (cr, i, q);
    }
}

void drawSegments (cairo_t* cr, const MarkLockup& l, double u)
{
    const auto& w = l.outline();
    const double h = l.markRect().h;
    constexpr int segments = 9;
    const double each = w.length() / segments;
    // The outline is laid in straight pieces, each snapping on in turn, each a flash brighter at first.
    for (int k = 0; k < segments; ++k)
    {
        const double at = 0.05 * k;
        if (u < at)
            break;
        double from = each * k, to = each * (k + 1);
        for (size_t i = 0; i < w.pieces(); ++i)
        {
            const double len = w.pieceLength (i);
            w.addStretch (cr, i, from, to);
            from -= len;
            to -= len;
        }
        const double flash = 1 - phase (u, at, at + 0.08);
        strokeIn (cr, l, h * (0.022 + 0.02 * flash), 1 - phase (u, 0.72, 0.9));
    }
    const double f = phase (u, 0.55, 0.68);
    l.fillMark (cr, f);
    const size_t n = l.letters().size();
    for (size_t i = 0; i < n; ++i)
    {
        const double at = 0.6 + 0.045 * i;
        if (u < at)
            continue;
        const double pop = 1 + 0.18 * (1 - phase (u, at, at + 0.08));
        l.drawLetter (cr, i, 1, 0, 0, pop, pop);
    }
}
} // namespace

bool drawLines (cairo_t* cr, const MarkLockup& l, protocol::LogoMotion style, double u)
{
    using protocol::LogoMotion;
    switch (style)
    {
        case LogoMotion::drawStroke:
            drawStroke (cr, l, u);
            return true;
        case LogoMotion::drawPen:
            drawPen (cr, l, u);
            return true;
        case LogoMotion::drawOutline:
            drawOutline (cr, l, u);
            return true;
        case LogoMotion::drawSegments:
            drawSegments (cr, l, u);
            return true;
        default:
            return false;
    }
}
} // namespace elvane::video::cards::motionparts
