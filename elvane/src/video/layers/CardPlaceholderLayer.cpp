/*
 * Lays out one or two centred lines of text when constructed and only paints the finished sprites
 * for each frame.
 */
#include "video/layers/CardPlaceholderLayer.h"

namespace elvane::video
{
namespace
{
std::string cardTitle (const std::string& card)
{
    if (card == "bumper")
        return "Label logo";
    if (card == "title")
        return "Title";
    if (card == "tracklist")
        return "Tracklist";
    if (card == "release")
        return "Release info";
    // An unknown card shows its own identifier.
    return card;
}
} // namespace

CardPlaceholderLayer::CardPlaceholderLayer (const SceneContext& ctx, const std::string& card)
{
    const auto& l = ctx.layout;
    auto st = ctx.style (64, true, ctx.palette.ink);
    double w = 0, h = 0;
    const auto text = cardTitle (card);
    ctx.text.measure (text, st, w, h);
    // The title ends on the canvas's middle line and the album starts 16 below it, so neither
    // needs the other's height. On a 1920 canvas a title 400 wide starts at x = 760.
    title = ctx.text.render (text, st, (l.width - w) / 2, l.height / 2.0 - h);
    if (!ctx.settings.album.empty())
    {
        auto ss = ctx.style (30, false, ctx.palette.muted, l.width * 0.7, 1);
        ctx.text.measure (ctx.settings.album, ss, w, h);
        sub = ctx.text.render (ctx.settings.album, ss, (l.width - w) / 2, l.height / 2.0 + 16);
    }
}

void CardPlaceholderLayer::draw (cairo_t* cr, const FrameContext&) const
{
    paintSprite (cr, title);
    paintSprite (cr, sub);
}
} // namespace elvane::video
