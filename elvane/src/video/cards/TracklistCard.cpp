#include "video/cards/CardBuild.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace elvane::video::cards
{
namespace
{
constexpr double listTop = 250, listBottom = 950, columnGap = 80;
constexpr double tallestRow = 104;
constexpr size_t oneColumn = 8, twoColumns = 18;
constexpr double twoLineRow = 64;
/** Between a title and the artist at the row's end, px. */
constexpr double artistGap = 32;
/** A title too long for its row is set smaller, down to this share of its size, before it is cut. */
constexpr double smallestTitle = 0.8;
} // namespace

std::unique_ptr<Card> makeTracklistCard (const CardBuild& b)
{
    const auto& k = b.look;
    const auto& tracks = b.in.tracks;
    std::vector<Element> parts;
    const double left = frame::side, right = frame::width - frame::side;
    const bool ruled = k.type.captionMark == CardType::Mark::rule;
    auto head = b.caption ("TRACKLIST", left, frame::top, 0, 24, right - left);
    const double headH = ruled ? head.h - 2 - 12 : head.h;
    parts.push_back ({ std::move (head.sprite), 0.1, 14 });
    // At the heading's right: the album, or as a printed list has it, the count of tracks.
    const std::string aside = k.type.countInHeading
                                  ? std::to_string (tracks.size()) + (tracks.size() == 1 ? " TRACK" : " TRACKS")
                                  : b.ctx.settings.album;
    if (!aside.empty())
    {
        auto st = k.style (26, false, k.muted, (right - left) * 0.6, 1);
        if (k.type.countInHeading)
        {
            st.letterSpacing = 26 * 0.16;
            st.tabular = true;
        }
        auto album = b.line (aside, st, right, frame::top - 2, 1, 18);
        parts.push_back ({ std::move (album.sprite), 0.15, 14 });
    }
    const double ruleY = std::round (frame::top + headH + 26);
    if (!ruled)
        parts.push_back ({ shapeSprite (left,
                                        ruleY,
                                        right - left,
                                        2,
                                        [&] (cairo_t* cr)
                                        {
                                            k.rule.apply (cr);
                                            cairo_rectangle (cr, left, ruleY, right - left, 2);
                                            cairo_fill (cr);
                                        }),
                           0.15,
                           0 });

    const size_t n = tracks.size();
    const int cols = n <= oneColumn ? 1 : n <= twoColumns ? 2 : 3;
    const size_t rows = std::max<size_t> (1, (n + cols - 1) / cols);
    const double rowH = std::min (tallestRow, (listBottom - listTop) / rows);
    const double colW = (right - left - columnGap * (cols - 1)) / cols;
    // Side by side columns are narrow: there the artist goes under the title, when the rows have room for it.
    const bool twoLines = cols > 1 && rowH >= twoLineRow;
    const double titleSize = std::clamp (rowH * (twoLines ? 0.32 : 0.42), 18.0, 44.0);
    const double numberSize = titleSize * 0.72, artistSize = titleSize * (twoLines ? 0.68 : 0.72);
    // A short list stands in the middle of its room.
    const double top = std::round (listTop + std::max (0.0, (listBottom - listTop - rowH * rows) / 2));
    const double stagger = n > 1 ? std::min (0.08, (maxEntranceDelay - 0.3) / (n - 1)) : 0;
    for (size_t i = 0; i < n; ++i)
    {
        const auto& t = tracks[i];
        const int c = (int) (i / rows);
        const double x = left + c * (colW + columnGap), y = top + rowH * (double) (i % rows);
        const double mid = y + rowH / 2;
        char num[16];
        std::snprintf (num, sizeof (num), "%02d", std::max (0, t.number));
        auto ns = k.style (numberSize, true, k.type.accentNumbers ? k.accent : k.muted);
        ns.letterSpacing = 2;
        auto ts = k.display (titleSize, k.ink);
        double tw = 0, th = 0;
        b.ctx.text.measure ("Ag", ts, tw, th);
        const double numberW = numberSize * 2.2;
        // The artist takes the room its name needs (up to a share of the row), the title all the rest.
        auto as = k.style (artistSize, false, k.muted);
        double aw = 0, ah = 0;
        if (!t.artist.empty())
            b.ctx.text.measure (t.artist, as, aw, ah);
        const double artistW = t.artist.empty() ? 0
                               : twoLines       ? colW - numberW
                                                : std::min (std::ceil (aw), colW * 0.36);
        as.maxWidth = artistW;
        const double titleX = x + numberW;
        const double titleW = colW - numberW - (artistW > 0 && !twoLines ? artistW + artistGap : 0);
        ts.maxWidth = titleW;
        ts = b.ctx.text.shrunk (t.title, ts, titleSize * smallestTitle);
        // Two lines: the pair is centred on the row. Every word of a line stands on the baseline a Latin title
        // centred there would have, whatever script the title is in (a CJK face has a taller line box).
        const double titleTop = twoLines && artistW > 0 ? mid - (th + ah) / 2 : mid - th / 2;
        const double base = titleTop + b.ctx.text.baseline ("Ag", k.display (titleSize, k.ink));
        const double titleY = base - b.ctx.text.baseline (t.title, ts);
        const double numberY = base - b.ctx.text.baseline (num, ns);
        const double artistY = twoLines ? titleTop + th : base - (artistW > 0 ? b.ctx.text.baseline (t.artist, as) : 0);
        Element row;
        row.delay = 0.25 + stagger * (double) i;
        row.rise = 12;
        row.sprite = shapeSprite (x,
                                  y,
                                  colW,
                                  rowH,
                                  [&] (cairo_t* cr)
                                  {
                                      b.ctx.text.draw (cr, num, ns, x, numberY);
                                      b.ctx.text.draw (cr, t.title, ts, titleX, titleY);
                                      if (artistW > 0 && twoLines)
                                          b.ctx.text.draw (cr, t.artist, as, titleX, artistY);
                                      else if (artistW > 0)
                                      {
                                          auto right = as;
                                          right.alignRight = true;
                                          b.ctx.text.draw (cr, t.artist, right, x + colW, artistY);
                                      }
                                      if (i % rows + 1 < rows && i + 1 < n)
                                      {
                                          k.rule.withAlpha (k.rule.a * 0.6).apply (cr);
                                          cairo_rectangle (cr, titleX, std::round (y + rowH) - 1, colW - numberW, 1);
                                          cairo_fill (cr);
                                      }
                                  });
        parts.push_back (std::move (row));
    }
    return std::make_unique<ElementCard> (CardKind::tracklist, std::move (parts));
}
} // namespace elvane::video::cards
