/*
 * Traces a rounded rectangle as one closed subpath, without filling or stroking it.
 */
#include "video/RoundedRect.h"

#include <algorithm>
#include <cmath>

namespace elvane::video
{
void addRoundedRect (cairo_t* cr, double x, double y, double w, double h, double radius)
{
    radius = std::min (radius, std::min (w, h) / 2);
    cairo_new_sub_path (cr);
    // cairo_arc draws a line from the current point to its start, giving the straight sides.
    cairo_arc (cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc (cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc (cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc (cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path (cr);
}
} // namespace elvane::video
