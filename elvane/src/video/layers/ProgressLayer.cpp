/*
 * Draws the bar's track, its filled share and a bright head anew on each frame, taking the share
 * from the timeline marks around the frame's time.
 */
#include "video/layers/ProgressLayer.h"

#include <algorithm>

namespace elvane::video
{
ProgressLayer::ProgressLayer (const Rect& rect, const Colour& t, const Colour& f) : r (rect), track (t), fill (f) { }

double ProgressLayer::share (const Timeline& tl, double t)
{
    double since = 0, until = tl.length;
    if (!tl.marks.empty())
        tl.around (t, since, until);
    // An empty span gives 0 instead of dividing by zero. With since 60, until 240 and t 105, the
    // share is 45 / 180 = 0.25.
    return until > since ? std::clamp ((t - since) / (until - since), 0.0, 1.0) : 0.0;
}

void ProgressLayer::draw (cairo_t* cr, const FrameContext& f) const
{
    track.apply (cr);
    cairo_rectangle (cr, r.x, r.y, r.w, r.h);
    cairo_fill (cr);
    const double k = share (f.timeline, f.t);
    fill.apply (cr);
    cairo_rectangle (cr, r.x, r.y, r.w * k, r.h);
    cairo_fill (cr);
    // A bright head where the bar has got to.
    cairo_rectangle (cr, r.x + r.w * k - 1, r.y - r.h * 1.5, 2, r.h * 4);
    cairo_fill (cr);
}
} // namespace elvane::video
