/*
 * Lays out the release card: wording, album, artist and facts in one block, a white panel with the
 * QR code beside it, and the web address at the bottom. The code is made first, because whether it
 * exists decides the block's width and place and whether the shop is listed as a fact. The block
 * is stacked from y = 0 and moved to its final height once its full size is known. Everything ends
 * up as elements with their own delays in one ElementCard.
 */
#include "core/Messages.h"
#include "video/RoundedRect.h"
#include "video/cards/CardBuild.h"
#include "video/cards/QrCode.h"

#include <algorithm>
#include <cmath>

namespace elvane::video::cards
{
namespace
{
// The panel less its padding on both sides is 460 - 80 = 380, exactly qrSide.
constexpr double panelW = 460, panelPad = 40, panelRadius = 22;
constexpr double qrSide = 380;
constexpr double soloColumn = 1100;
/** Below this many pixels a module is hard for a phone to pick out of a screen across the room. */
constexpr int smallestModule = 4;
// The panel is white whatever the palette, so the code and the address under it have a dark ink of
// their own.
const Colour panelInk { 0.07, 0.07, 0.08 };

struct Info
{
    const char* label;
    std::string value;
};
} // namespace

std::unique_ptr<Card> makeReleaseCard (const CardBuild& b)
{
    const auto& k = b.look;
    const auto& c = b.in.settings;
    std::vector<Element> parts;

    QrCode code;
    // A code that can't be made costs only a warning; the card is still built, in its one-column
    // form.
    if (c.qr && !b.in.qrUrl.empty())
    {
        std::string why;
        code = QrCode::encode (b.in.qrUrl, why);
        if (!code)
            b.warnings.push_back (tr ("The shop QR code is left out: {0}", { why }));
    }
    const bool qr = (bool) code;
    // With the code, the facts stand at the left and the code at the right; without it they form one column
    // in the middle.
    const double blockW = qr ? frame::width - 2 * frame::side - panelW - 120 : soloColumn;
    const double left = qr ? frame::side : std::round ((frame::width - blockW) / 2);

    // The left block: the release wording, the album, then the facts in two columns.
    std::vector<Element> block;
    double y = 0;
    // Appends a line and moves y below it. A box without a sprite takes neither space nor gap, so
    // missing texts leave no hole.
    const auto add = [&] (TextBox box, double gapAfter, double delay)
    {
        if (!box.sprite)
            return;
        block.push_back ({ std::move (box.sprite), delay, 16 });
        y += box.h + gapAfter;
    };
    const auto& w = b.in.wording;
    // Decides which line is the large one: a heading of OUT NOW or the user's own release text is,
    // with the date small below it; otherwise the heading is a small caption over a large date.
    const bool big = w.heading == "OUT NOW" || !c.release.releaseText.empty();
    if (big)
    {
        auto st = k.display (112, k.ink, blockW, 2);
        add (b.line (w.heading, st, left, y, 0, 60), 6, 0.15);
        // Without a date the extra 34 joins the heading's gap of 6, giving the same 40 that
        // follows a date.
        if (!w.dateLine.empty())
            add (b.line (w.dateLine, k.style (34, false, k.muted, blockW, 1), left, y, 0, 22), 40, 0.22);
        else
            y += 34;
    }
    else
    {
        add (b.caption (w.heading, left, y, 0, 24, blockW), 14, 0.15);
        auto st = k.display (104, k.ink, blockW, 1);
        add (b.line (w.dateLine, st, left, y, 0, 56), 40, 0.22);
    }
    if (!b.ctx.settings.album.empty())
    {
        auto album = k.display (44, k.ink, blockW, 2);
        album.balanced = true;
        add (b.line (b.ctx.settings.album, album, left, y, 0, 30), 8, 0.3);
    }
    if (!b.in.artist.empty())
        add (b.line (b.in.artist, k.style (30, false, k.muted, blockW, 1), left, y, 0, 20), 44, 0.34);

    std::vector<Info> facts = { { "EVENT", trimmedText (c.release.event) },
                                { "FORMAT", trimmedText (c.release.spec) },
                                { "PRICE", trimmedText (c.release.price) },
                                { "CATALOG NO.", trimmedText (c.release.catalog) } };
    // With a code the shop is printed under it in the panel, so it is listed here only without
    // one.
    if (!qr)
        facts.push_back ({ "SHOP", b.in.shop });
    // Empty facts go before the grid is laid out, so the rest close up.
    facts.erase (std::remove_if (facts.begin(), facts.end(), [] (const Info& f) { return f.value.empty(); }),
                 facts.end());
    // Two equal cells with 40 between them: a column of 1100 gives cells of 530, the second
    // starting 570 from the left.
    const double cellW = (blockW - 40) / 2;
    double rowTop = y, rowH = 0;
    for (size_t i = 0; i < facts.size(); ++i)
    {
        const double x = left + (i % 2) * (cellW + 40);
        // Each even index after the first starts a new row, 26 below the taller cell of the row
        // above.
        if (i % 2 == 0 && i > 0)
        {
            rowTop += rowH + 26;
            rowH = 0;
        }
        auto label = b.caption (facts[i].label, x, rowTop, 0, 17, cellW);
        auto value = b.line (facts[i].value, k.style (32, false, k.ink, cellW, 2), x, rowTop + label.h + 6, 0, 22);
        // The taller of the two cells counts, so a value that wraps pushes the next row down
        // without touching its neighbour.
        rowH = std::max (rowH, label.h + 6 + value.h);
        const double delay = 0.4 + 0.06 * i;
        block.push_back ({ std::move (label.sprite), delay, 12 });
        block.push_back ({ std::move (value.sprite), delay, 12 });
    }
    // y has to be the bottom of the last row before the block is centred by it.
    if (!facts.empty())
        y = rowTop + rowH;
    // Centres the block, then lifts it by 20: 600 high on a canvas of 1080, it starts at 220. The
    // panel below is lifted by the same amount, so the two stay level.
    const double blockTop = std::round (frame::height / 2 - y / 2 - 20);
    for (auto& e : block)
    {
        e.sprite.y += blockTop;
        parts.push_back (std::move (e));
    }

    if (qr)
    {
        int m = qrModulePx (code, qrSide);
        // In 380 px a code of 85 modules still gets 4 px each (380 / 93), one of 89 only 3 (380 /
        // 97). The dense code is drawn all the same.
        if (m < smallestModule)
            b.warnings.push_back (
                tr ("The shop address is long, so its QR code is dense; a shorter address reads better"));
        // The same sum as in drawQr(), needed here because the panel's height is fixed before the
        // code is drawn.
        const int side = (code.size + 2 * qrQuietModules) * m;
        TextStyle ss = k.style (26, true, panelInk, panelW - 2 * panelPad, 2);
        // sh stays 0 without a shop address; the panel's height and the drawing below both go by
        // it, so they agree on whether that line is there.
        double sw = 0, sh = 0;
        if (!b.in.shop.empty())
            b.ctx.text.measure (b.in.shop, ss, sw, sh);
        // A code of 370 with an address 30 high makes 40 + 370 + 22 + 30 + 32 = 494.
        const double panelH = panelPad + side + (sh > 0 ? 22 + sh : 0) + panelPad * 0.8;
        const double px = frame::width - frame::side - panelW;
        const double py = std::round (frame::height / 2 - panelH / 2 - 20);
        Element panel;
        panel.delay = 0.3;
        panel.rise = 20;
        panel.sprite = shapeSprite (
            px - 30,
            py - 30,
            panelW + 60,
            panelH + 60,
            [&] (cairo_t* cr)
            {
                // The white card takes the corners and the shadow of the template's tiles.
                const double radius = std::min (panelRadius, k.type.tileRadius);
                if (k.type.hardShadow)
                {
                    b.ctx.palette.ink.withAlpha (0.92).apply (cr);
                    addRoundedRect (cr, px + 12, py + 12, panelW, panelH, radius);
                    cairo_fill (cr);
                }
                else
                    for (int i = 8; i >= 1; --i)
                    {
                        // Eight faint layers from the widest to the narrowest, with alpha rising
                        // from 0.012 to 0.096; where they overlap they add up, so the shadow
                        // darkens towards the panel.
                        cairo_set_source_rgba (cr, 0, 0, 0, 0.012 * (9 - i));
                        addRoundedRect (
                            cr, px - i * 2.0, py - i * 1.0 + 8, panelW + i * 4.0, panelH + i * 4.0, radius + i * 2.0);
                        cairo_fill (cr);
                    }
                // Painted after the shadow, so that it covers the shadow's middle.
                cairo_set_source_rgb (cr, 1, 1, 1);
                addRoundedRect (cr, px, py, panelW, panelH, radius);
                cairo_fill (cr);
                // Whole-pixel modules often leave the code narrower than 380, so it is centred: a
                // side of 370 sits 45 in from the panel's edge.
                const double qx = std::round (px + (panelW - side) / 2);
                drawQr (cr, code, qx, std::round (py + panelPad), m, panelInk.r, panelInk.g, panelInk.b);
                if (sh > 0)
                {
                    ss.alignCentre = true;
                    ss.maxWidth = panelW - 2 * panelPad;
                    b.ctx.text.draw (cr, b.in.shop, ss, px + panelPad, py + panelPad + side + 22);
                }
            });
        parts.push_back (std::move (panel));
    }

    if (!b.in.web.empty())
    {
        auto web = b.line (b.in.web,
                           k.style (26, false, k.muted, frame::width - 2 * frame::side, 1),
                           frame::width / 2,
                           frame::bottom,
                           0.5,
                           18);
        // The line was placed with its top at frame::bottom; raising it by its own height makes it
        // end there instead.
        web.sprite.y -= web.h;
        parts.push_back ({ std::move (web.sprite), 0.6, 10 });
    }
    return std::make_unique<ElementCard> (CardKind::release, std::move (parts));
}
} // namespace elvane::video::cards
