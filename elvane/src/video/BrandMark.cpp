#include "video/BrandMark.h"

#include <cmath>
#include <vector>

namespace elvane::video::brandmark
{
namespace
{
struct P
{
    double x, y;
};

// A closed polygon with every corner rounded by radius r (kept below half of the shorter side).
void roundedPolygon (cairo_t* cr, const std::vector<P>& pts, double r)
{
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
    {
        const P& prev = pts[(i + n - 1) % n];
        const P& cur = pts[i];
        const P& next = pts[(i + 1) % n];
        double ax = prev.x - cur.x, ay = prev.y - cur.y, bx = next.x - cur.x, by = next.y - cur.y;
        const double la = std::hypot (ax, ay), lb = std::hypot (bx, by);
        ax /= la;
        ay /= la;
        bx /= lb;
        by /= lb;
        const double angle = std::acos (std::fmax (-1.0, std::fmin (1.0, ax * bx + ay * by)));
        double t = r / std::tan (angle / 2);
        t = std::fmin (t, std::fmin (la, lb) * 0.45);
        const double rr = t * std::tan (angle / 2);
        const P p1 { cur.x + ax * t, cur.y + ay * t }, p2 { cur.x + bx * t, cur.y + by * t };
        if (i == 0)
            cairo_move_to (cr, p1.x, p1.y);
        else
            cairo_line_to (cr, p1.x, p1.y);
        // The arc's centre lies on the bisector.
        double mx = ax + bx, my = ay + by;
        const double ml = std::hypot (mx, my);
        mx /= ml;
        my /= ml;
        const double d = std::hypot (t, rr);
        const double cx = cur.x + mx * d, cy = cur.y + my * d;
        const double a1 = std::atan2 (p1.y - cy, p1.x - cx), a2 = std::atan2 (p2.y - cy, p2.x - cx);
        const double cross = ax * by - ay * bx;
        if (cross > 0)
            cairo_arc_negative (cr, cx, cy, rr, a1, a2);
        else
            cairo_arc (cr, cx, cy, rr, a1, a2);
    }
    cairo_close_path (cr);
}
} // namespace

void addPath (cairo_t* cr, double x, double y, double w, double h)
{
    cairo_save (cr);
    cairo_translate (cr, x, y);
    cairo_scale (cr, w / boxWidth, h / boxHeight);
    // Two broad arms meeting in a rounded point, with a round head resting in the notch between them.
    const double W = boxWidth, H = boxHeight;
    roundedPolygon (
        cr,
        { { 0, 92 }, { 148, 92 }, { W / 2, 318 }, { W - 148, 92 }, { W, 92 }, { W / 2 + 64, H }, { W / 2 - 64, H } },
        26);
    cairo_new_sub_path (cr);
    cairo_arc (cr, W / 2, 78, 64, 0, 2 * M_PI);
    cairo_close_path (cr);
    cairo_restore (cr);
}
} // namespace elvane::video::brandmark
