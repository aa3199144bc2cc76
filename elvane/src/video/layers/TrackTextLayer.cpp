/*
 * Renders every track's number, title and artist into sprites at construction, so a frame only has
 * to place and fade them. momentAt turns the frame's time into a track index, an opacity and an
 * offset, and draw passes these to drawTrack. Since drawTrack and count are virtual, a derived
 * look keeps this timing while painting blocks of its own.
 */
#include "video/layers/TrackTextLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace elvane::video
{
TrackTextLayer::TrackTextLayer (const SceneContext& ctx, const std::vector<TrackInfo>& tracks)
    : accent (ctx.palette.accent)
{
    const auto& l = ctx.layout;
    const auto& p = ctx.palette;
    for (const auto& t : tracks)
    {
        Block b;
        char num[16];
        std::snprintf (num, sizeof (num), "%02d", std::max (0, t.number));
        auto ns = ctx.style (l.numberSize, true, p.accent);
        ns.letterSpacing = 3;
        double nw = 0, nh = 0;
        ctx.text.measure (num, ns, nw, nh);
        b.number = ctx.text.render (num, ns, l.track.x, l.track.y);
        b.ruleX = l.track.x + nw + 18;
        b.ruleW = 64;
        b.ruleY = l.track.y + nh * 0.55;

        double y = l.track.y + nh + 14;
        auto ts = ctx.style (l.titleSize, true, p.ink, l.track.w, 2);
        ts.letterSpacing = -0.5;
        ts.lineSpacing = 0.95;
        if (!t.title.empty())
        {
            double tw = 0, th = 0;
            ctx.text.measure (t.title, ts, tw, th);
            b.title = ctx.text.render (t.title, ts, l.track.x, y);
            y += th + 8;
        }
        if (!t.artist.empty())
        {
            const auto as = ctx.style (l.artistSize, false, p.muted, l.track.w, 1);
            double aw = 0, ah = 0;
            ctx.text.measure (t.artist, as, aw, ah);
            b.artist = ctx.text.render (t.artist, as, l.track.x, y);
            y += ah;
        }
        if (l.trackBottom)
        {
            // Rest the block on the bottom of its box, whatever the number of title lines.
            const double shift = std::max (0.0, l.track.bottom() - y);
            // The sprites and the rule must move by the same amount to keep their spacing. If y
            // ends at 840 in a box whose bottom is 900, all go down 60; a block taller than its
            // box stays at the top and runs over.
            for (Sprite* s : { &b.number, &b.title, &b.artist })
                s->y += shift;
            b.ruleY += shift;
        }
        blocks.push_back (std::move (b));
    }
}

void TrackTextLayer::drawTrack (cairo_t* cr, size_t index, double alpha, double dy) const
{
    if (index >= blocks.size() || alpha <= 0)
        return;
    const Block& b = blocks[index];
    paintSprite (cr, b.number, alpha, 0, dy);
    accent.withAlpha (alpha).apply (cr);
    cairo_rectangle (cr, b.ruleX, b.ruleY + dy, b.ruleW, 3);
    cairo_fill (cr);
    // Title and artist trail the number a little, so the block settles in a gentle cascade.
    paintSprite (cr, b.title, alpha, 0, dy * 1.3);
    paintSprite (cr, b.artist, alpha, 0, dy * 1.6);
}

TrackTextLayer::Moment TrackTextLayer::momentAt (const FrameContext& f)
{
    Moment m;
    const auto& tl = f.timeline;
    double since = 0, until = tl.length;
    if (!tl.marks.empty())
    {
        const int mark = tl.markAt (f.t);
        // The index is the track the mark names, not the mark's own position; a negative one
        // becomes 0.
        m.index = (size_t) std::max (0, tl.marks[(size_t) mark].track);
        m.previous = mark > 0 ? (size_t) std::max (0, tl.marks[(size_t) mark - 1].track) : m.index;
        tl.around (f.t, since, until);
    }
    m.in = f.t - since;
    // The very first track is on screen from the first frame: no entrance at time 0.
    m.entering = m.in < fadeIn && since > 0;
    if (m.entering)
    {
        const double u = std::clamp (m.in / fadeIn, 0.0, 1.0);
        // A cubic ease-out, quick at first: 0.35 s after the change u is 0.5, so alpha is 0.875
        // and the block is 3.5 px from its place.
        const double ease = 1 - std::pow (1 - u, 3);
        m.alpha = ease;
        m.dy = rise * (1 - ease);
    }
    // A span that reaches the end of the video has no fade-out, so its track stays up to the last
    // frame.
    const bool hasNext = tl.marks.size() > 1 && until < tl.length - 1e-6;
    // Multiplying keeps the entrance's alpha when a short track is still fading in. With 0.07 s
    // left the factor is 0.2.
    if (hasNext && until - f.t < fadeOut)
        m.alpha *= std::clamp ((until - f.t) / fadeOut, 0.0, 1.0);
    return m;
}

void TrackTextLayer::draw (cairo_t* cr, const FrameContext& f) const
{
    if (count() == 0)
        return;
    const Moment m = momentAt (f);
    drawTrack (cr, m.index, m.alpha, m.dy);
}
} // namespace elvane::video
