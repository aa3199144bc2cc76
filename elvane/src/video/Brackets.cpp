/*
 * Draws the four corners of a box as separate open paths, all painted by a single stroke.
 */
#include "video/Brackets.h"

namespace elvane::video
{
void strokeBrackets (cairo_t* cr, const Rect& r, double len, double width, const Colour& c)
{
    c.apply (cr);
    cairo_set_line_width (cr, width);
    // Square caps carry each arm half the line width past its end point.
    cairo_set_line_cap (cr, CAIRO_LINE_CAP_SQUARE);
    const double x0 = r.x, y0 = r.y, x1 = r.right(), y1 = r.bottom();
    // Each row runs arm end, corner, arm end, so the corner is a join.
    const double pts[4][3][2] = { { { x0, y0 + len }, { x0, y0 }, { x0 + len, y0 } },
                                  { { x1 - len, y0 }, { x1, y0 }, { x1, y0 + len } },
                                  { { x1, y1 - len }, { x1, y1 }, { x1 - len, y1 } },
                                  { { x0 + len, y1 }, { x0, y1 }, { x0, y1 - len } } };
    for (const auto& p : pts)
    {
        cairo_move_to (cr, p[0][0], p[0][1]);
        cairo_line_to (cr, p[1][0], p[1][1]);
        cairo_line_to (cr, p[2][0], p[2][1]);
    }
    cairo_stroke (cr);
}
} // namespace elvane::video
