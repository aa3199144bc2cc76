#include "video/layers/TracklistLayer.h"

#include "video/Legibility.h"
#include "video/RoundedRect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace elvane::video
{
namespace
{
double easeInOut (double u)
{
    u = std::clamp (u, 0.0, 1.0);
    return u < 0.5 ? 4 * u * u * u : 1 - std::pow (-2 * u + 2, 3) / 2;
}

Rect lerp (const Rect& a, const Rect& b, double k)
{
    return { a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k, a.w + (b.w - a.w) * k, a.h + (b.h - a.h) * k };
}
} // namespace

TracklistLayer::Grid TracklistLayer::gridFor (int n, double boxHeight, double minRow, double maxRow, int maxColumns)
{
    Grid g;
    n = std::max (1, n);
    const int fit = std::max (1, (int) std::floor (boxHeight / std::max (1.0, minRow)));
    g.columns = std::clamp ((n + fit - 1) / fit, 1, std::max (1, maxColumns));
    const int room = fit * g.columns;
    // A list longer than a page is split into pages of even size, so the last one is never a stray row or two.
    const int pages = (n + room - 1) / room;
    g.perPage = (n + pages - 1) / pages;
    g.rowsPerColumn = std::min (fit, (g.perPage + g.columns - 1) / g.columns);
    g.rowHeight = std::min (maxRow, boxHeight / g.rowsPerColumn);
    return g;
}

TracklistLayer::Grid TracklistLayer::gridFor (int n, const Look& look)
{
    if (!tall (n, look))
        return gridFor (n, look.box.h, look.minRow, look.maxRow, look.maxColumns);
    Grid g;
    g.rowsPerColumn = g.perPage = n;
    g.rowHeight = std::floor (look.box.h / n);
    return g;
}

TracklistLayer::TracklistLayer (const SceneContext& ctx, const std::vector<TrackInfo>& tracks, const Look& look)
{
    const auto& p = ctx.palette;
    barColour = p.accent;
    const Colour litInk = inkOn (barColour, p);
    // The lit row's quieter words (number, artist) are the lit ink let through the bar a little; on a bar of a
    // middle lightness only a stronger ink reads.
    Colour litSoft = litInk.withAlpha (0.78);
    while (litSoft.a < 1
           && legibility::contrastOn (litSoft, barColour) < legibility::bodyContrast * legibility::aimAbove)
        litSoft.a = std::min (1.0, litSoft.a + 0.02);
    const int n = (int) tracks.size();
    const Grid g = gridFor (n, look);
    const bool tallRows = tall (n, look);
    const double gap = g.columns > 1 ? 28 : 0;
    const double colW = (look.box.w - gap * (g.columns - 1)) / g.columns;
    const double rowH = g.rowHeight;
    radius = std::round (std::min (rowH * 0.22, 28.0));
    const double pad = std::round (tallRows ? std::clamp (rowH * 0.14, 18.0, 44.0) : rowH * 0.30);
    // Tall rows take the type of a heading (a single track's the most); a list of many, a list's.
    const double titleSize = std::round (tallRows ? std::clamp (rowH * (n == 1 ? 0.15 : 0.22), 30.0, 72.0)
                                                  : std::clamp (rowH * 0.40, 17.0, 34.0));
    const double smallSize = std::round (tallRows ? std::max (20.0, titleSize * 0.5) : titleSize * 0.78);
    const bool artists = look.artists && (tallRows || colW >= 620);
    const int pageCount = (n + g.perPage - 1) / std::max (1, g.perPage);

    // One sheet per page: the plain rows and the rules between them.
    for (int pg = 0; pg < pageCount; ++pg)
    {
        Sprite sheet;
        sheet.surface = makeImageSurface ((int) std::ceil (look.box.w), (int) std::ceil (look.box.h));
        sheet.x = look.box.x;
        sheet.y = look.box.y;
        sheet.w = std::ceil (look.box.w);
        sheet.h = std::ceil (look.box.h);
        pages.push_back (std::move (sheet));
    }

    for (int i = 0; i < n; ++i)
    {
        const auto& t = tracks[(size_t) i];
        Row row;
        row.page = i / g.perPage;
        const int slot = i % g.perPage, col = slot / g.rowsPerColumn, line = slot % g.rowsPerColumn;
        row.at = { std::round (look.box.x + col * (colW + gap)),
                   std::round (look.box.y + line * rowH),
                   std::floor (colW),
                   std::floor (rowH) };

        char num[16];
        std::snprintf (num, sizeof (num), "%02d", std::max (0, t.number));
        auto ns = ctx.style (smallSize, true, p.muted);
        if (tallRows)
            ns.size = titleSize;
        ns.tabular = true;
        ns.letterSpacing = 1;
        const bool numbered = !(tallRows && n == 1);
        double nw = 0, nh = 0;
        ctx.text.measure ("00", ns, nw, nh);
        const double numberW = numbered ? nw + (tallRows ? titleSize * 0.6 : pad * 0.9) : 0;
        const std::string title = t.title.empty() ? "\u2014" : t.title;
        const bool withArtist = artists && !t.artist.empty();

        auto ts = ctx.style (titleSize, true, p.ink, 40, 1);
        auto as = ctx.style (smallSize, false, p.muted, std::round (row.at.w * 0.34), 1);
        double numberY = 0, titleY = 0, artistY = 0, artistX = 0;
        if (tallRows)
        {
            // The title on as many lines as the row has room for (a single track's three), set smaller before it
            // is cut; the artist under it; the pair in the middle of the row.
            const double textW = row.at.w - 2 * pad - numberW;
            const double artistH = withArtist ? smallSize * 1.9 : 0;
            const int lines =
                std::clamp ((int) ((row.at.h - 2 * pad - artistH) / (titleSize * 1.25)), 1, n == 1 ? 3 : 2);
            ts.maxWidth = textW;
            ts.maxLines = lines;
            ts.lineSpacing = 0.95;
            ts.balanced = true;
            ts = ctx.text.shrunk (title, ts, titleSize * 0.7);
            as.maxWidth = textW;
            double tw = 0, th = 0, aw = 0, ah = 0;
            ctx.text.measure (title, ts, tw, th);
            if (withArtist)
                ctx.text.measure (t.artist, as, aw, ah);
            const double gapUnder = withArtist ? std::round (ts.size * 0.3) : 0;
            titleY = std::round ((row.at.h - th - gapUnder - ah) / 2);
            numberY = titleY + ctx.text.baseline (title, ts) - ctx.text.baseline (num, ns);
            artistY = titleY + th + gapUnder;
            artistX = pad + numberW;
        }
        else
        {
            double aw = 0, ah = 0;
            as.alignRight = true;
            if (withArtist)
                ctx.text.measure (t.artist, as, aw, ah);
            const double titleW = row.at.w - 2 * pad - numberW - (withArtist ? std::min (aw, as.maxWidth) + pad : 0);
            ts.maxWidth = std::max (40.0, titleW);
            // Every word of the row sits on one baseline, where a Latin title centred in the row would have it.
            double refW = 0, refH = 0;
            ctx.text.measure ("Hg", ts, refW, refH);
            const double base = row.at.h / 2 - refH / 2 + ctx.text.baseline ("Hg", ts);
            numberY = base - ctx.text.baseline (num, ns);
            titleY = base - ctx.text.baseline (title, ts);
            artistY = withArtist ? base - ctx.text.baseline (t.artist, as) : 0;
            artistX = row.at.w - pad;
        }

        // Words are placed relative to the row, then drawn twice: on the page and lit for the bar.
        const auto words = [&] (cairo_t* cr, double ox, double oy, const Colour& ink, const Colour& soft)
        {
            if (numbered)
            {
                ns.colour = soft;
                ctx.text.draw (cr, num, ns, std::round (ox + pad), std::round (oy + numberY));
            }
            ts.colour = ink;
            ctx.text.draw (cr, title, ts, std::round (ox + pad + numberW), std::round (oy + titleY));
            if (withArtist)
            {
                as.colour = soft;
                ctx.text.draw (cr, t.artist, as, std::round (ox + artistX), std::round (oy + artistY));
            }
        };
        if (Sprite& sheet = pages[(size_t) row.page]; sheet)
        {
            cairo_t* cr = cairo_create (sheet.surface.get());
            const double ox = row.at.x - sheet.x, oy = row.at.y - sheet.y;
            words (cr, ox, oy, p.ink, p.muted);
            if (line + 1 < g.rowsPerColumn && slot + 1 < g.perPage && i + 1 < n)
            {
                p.ink.withAlpha (0.10).apply (cr);
                cairo_rectangle (cr, ox + pad * 0.5, oy + row.at.h - 0.5, row.at.w - pad, 1);
                cairo_fill (cr);
            }
            cairo_destroy (cr);
        }
        row.lit.surface = makeImageSurface ((int) row.at.w, (int) row.at.h);
        row.lit.x = row.at.x;
        row.lit.y = row.at.y;
        row.lit.w = row.at.w;
        row.lit.h = row.at.h;
        if (row.lit)
        {
            cairo_t* cr = cairo_create (row.lit.surface.get());
            words (cr, 0, 0, litInk, litSoft);
            cairo_destroy (cr);
            cairo_surface_flush (row.lit.surface.get());
        }
        rows.push_back (std::move (row));
    }
    for (auto& s : pages)
        if (s)
            cairo_surface_flush (s.surface.get());
}

void TracklistLayer::paint (cairo_t* cr, int page, const Rect& bar, double alpha) const
{
    if (page < 0 || page >= (int) pages.size())
        return;
    // Around the bar only: the page's words under it are covered, and so never judged as standing on it.
    const Sprite& sheet = pages[(size_t) page];
    cairo_save (cr);
    cairo_new_path (cr);
    const double x0 = std::min (sheet.x, bar.x), y0 = std::min (sheet.y, bar.y);
    const double x1 = std::max (sheet.x + sheet.w, bar.right()), y1 = std::max (sheet.y + sheet.h, bar.bottom());
    cairo_rectangle (cr, x0, y0, x1 - x0, bar.y - y0);
    cairo_rectangle (cr, x0, bar.bottom(), x1 - x0, y1 - bar.bottom());
    cairo_rectangle (cr, x0, bar.y, bar.x - x0, bar.h);
    cairo_rectangle (cr, bar.right(), bar.y, x1 - bar.right(), bar.h);
    cairo_clip (cr);
    paintSprite (cr, sheet, alpha);
    cairo_restore (cr);
    cairo_save (cr);
    cairo_new_path (cr);
    addRoundedRect (cr, bar.x, bar.y, bar.w, bar.h, radius);
    barColour.withAlpha (alpha).apply (cr);
    cairo_fill_preserve (cr);
    cairo_clip (cr);
    for (const auto& r : rows)
        if (r.page == page && r.at.intersects (bar))
            paintSprite (cr, r.lit, alpha);
    cairo_restore (cr);
}

void TracklistLayer::draw (cairo_t* cr, const FrameContext& f) const
{
    if (rows.empty())
        return;
    const Moment m = momentAt (f);
    const size_t now = std::min (m.index, rows.size() - 1), before = std::min (m.previous, rows.size() - 1);
    const Row& to = rows[now];
    const Row& from = rows[before];
    if (m.entering && from.page != to.page)
    {
        // A new page: it comes in as the glass block does, the bar already on its row.
        paint (cr, to.page, to.at, std::max (0.0, 1 - std::pow (1 - std::clamp (m.in / fadeIn, 0.0, 1.0), 3)));
        return;
    }
    const double k = m.entering ? easeInOut (m.in / slide) : 1.0;
    paint (cr, to.page, lerp (from.at, to.at, k), 1.0);
}

void TracklistLayer::drawTrack (cairo_t* cr, size_t index, double alpha, double) const
{
    if (index >= rows.size())
        return;
    paint (cr, rows[index].page, rows[index].at, alpha);
}
} // namespace elvane::video
