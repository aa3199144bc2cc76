/*
 * Cuts a cairo path into polylines with the running length stored at each point, so that parts can
 * be drawn by distance. fromCurrentPath() splits the flattened path at its moves and closes and
 * hands each piece to addPolyline(), which measures it. addStretch() finds its two cut ends with
 * pointAt(), and addPrefix() spends a length over the pieces in order.
 */
#include "video/cards/PathWalk.h"

#include <algorithm>
#include <cmath>

namespace elvane::video::cards
{
PathWalk PathWalk::fromCurrentPath (cairo_t* cr, double tolerance)
{
    PathWalk w;
    const double old = cairo_get_tolerance (cr);
    // The tolerance belongs to the caller's context, so it is put back as soon as the path is
    // copied.
    cairo_set_tolerance (cr, tolerance);
    cairo_path_t* path = cairo_copy_path_flat (cr);
    cairo_set_tolerance (cr, old);
    if (path == nullptr)
        return w;
    std::vector<Point> cur;
    bool closed = false;
    // Single points are dropped, such as the move-to that cairo adds after a close-path.
    const auto flush = [&]
    {
        if (cur.size() > 1)
            w.addPolyline (std::move (cur), closed);
        cur.clear();
        closed = false;
    };
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
    {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type)
        {
            case CAIRO_PATH_MOVE_TO:
                flush();
                cur.push_back ({ d[1].point.x, d[1].point.y });
                break;
            case CAIRO_PATH_LINE_TO:
                cur.push_back ({ d[1].point.x, d[1].point.y });
                break;
            case CAIRO_PATH_CLOSE_PATH:
                closed = true;
                flush();
                break;
            case CAIRO_PATH_CURVE_TO: // a flat path has none
                break;
        }
    }
    flush();
    cairo_path_destroy (path);
    return w;
}

void PathWalk::addPolyline (std::vector<Point> pts, bool closed)
{
    if (pts.size() < 2)
        return;
    // The repeated first point gives the closing edge a length: a closed 10 x 10 square measures
    // 40, not 30.
    if (closed && (pts.front().x != pts.back().x || pts.front().y != pts.back().y))
        pts.push_back (pts.front());
    Poly p;
    p.pts = std::move (pts);
    p.at.resize (p.pts.size());
    double s = 0;
    for (size_t i = 0; i < p.pts.size(); ++i)
    {
        if (i > 0)
            s += std::hypot (p.pts[i].x - p.pts[i - 1].x, p.pts[i].y - p.pts[i - 1].y);
        p.at[i] = s;
    }
    total += s;
    polys.push_back (std::move (p));
}

double PathWalk::pieceLength (size_t i) const { return i < polys.size() ? polys[i].at.back() : 0.0; }

PathWalk::Point PathWalk::pointAt (size_t piece, double s) const
{
    if (piece >= polys.size())
        return {};
    const Poly& p = polys[piece];
    s = std::clamp (s, 0.0, p.at.back());
    // Finds the first point beyond s. With lengths 0, 10, 20 and s = 15, j is 2 and t is 0.5; at s
    // = 20 the search runs off the end and the clamp brings j back to 2.
    const auto it = std::upper_bound (p.at.begin(), p.at.end(), s);
    const size_t j = std::clamp<size_t> ((size_t) (it - p.at.begin()), 1, p.pts.size() - 1);
    const double seg = p.at[j] - p.at[j - 1];
    // Repeated points make a segment of no length, which must not be divided by.
    const double t = seg > 0 ? (s - p.at[j - 1]) / seg : 0;
    return { p.pts[j - 1].x + (p.pts[j].x - p.pts[j - 1].x) * t, p.pts[j - 1].y + (p.pts[j].y - p.pts[j - 1].y) * t };
}

void PathWalk::addStretch (cairo_t* cr, size_t piece, double a, double b) const
{
    if (piece >= polys.size())
        return;
    const Poly& p = polys[piece];
    a = std::clamp (a, 0.0, p.at.back());
    b = std::clamp (b, 0.0, p.at.back());
    if (b <= a)
        return;
    const Point start = pointAt (piece, a);
    cairo_move_to (cr, start.x, start.y);
    // Only points strictly inside are added, since both ends are drawn separately.
    for (size_t j = 0; j < p.pts.size(); ++j)
        if (p.at[j] > a && p.at[j] < b)
            cairo_line_to (cr, p.pts[j].x, p.pts[j].y);
    const Point end = pointAt (piece, b);
    cairo_line_to (cr, end.x, end.y);
}

void PathWalk::addPrefix (cairo_t* cr, double len) const
{
    // For pieces of 40 and 20, a len of 50 draws the whole first piece and 10 of the second.
    for (size_t i = 0; i < polys.size() && len > 0; ++i)
    {
        const double l = pieceLength (i);
        addStretch (cr, i, 0, std::min (l, len));
        len -= l;
    }
}
} // namespace elvane::video::cards
