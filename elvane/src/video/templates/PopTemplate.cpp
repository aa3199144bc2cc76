/*
 * Builds the layer stacks of the pop look for the video and the thumbnail, and the type settings
 * for its cards. Each stack starts from `popLayout`, whose base layout is put into a copy of the
 * scene so that the shared layers and the text drawn here agree on positions. Text becomes sprites
 * painted once onto their own surfaces, with the hard shadow included, and these are then grouped
 * into layers. Layers are pushed from back to front, so the order of the `push_back` calls decides
 * what covers what.
 */
#include "video/templates/PopTemplate.h"

#include "video/RoundedRect.h"
#include "video/layers/BackdropLayer.h"
#include "video/layers/BandLayer.h"
#include "video/layers/CornerLogoLayer.h"
#include "video/layers/PaintedLayer.h"
#include "video/layers/TrackBlocksLayer.h"
#include "video/layers/WindowLayer.h"
#include "video/templates/PopLayout.h"
#include "video/templates/TemplateKit.h"
#include "video/templates/TextStack.h"

#include <algorithm>
#include <cmath>

namespace elvane::video
{
namespace
{
// Every surface that holds a shadowed shape must be larger than the shape by this much, and
// `badgeHeight` takes it off again, so sizes are written as `drop + 1` throughout rather than as
// plain numbers.
constexpr double drop = 10;       // the hard shadow's offset, px
constexpr double cardRadius = 34; // corners of the white cards
constexpr double artistGap = 16;  // between the track's title and its artist badge, px
/** How a title too tall for its card's box is set smaller, step by step, down to a least share of its size. */
constexpr double titleStep = 0.92, smallestTitle = 0.6;
const Colour white { 1, 1, 1 };

Colour shadowOf (const Palette& p) { return p.ink.withAlpha (0.92); }

/** A rounded shape with its hard shadow down and to the right. */
void card (cairo_t* cr, const Rect& r, double radius, const Colour& fill, const Colour& shadow)
{
    shadow.apply (cr);
    addRoundedRect (cr, r.x + drop, r.y + drop, r.w, r.h, radius);
    cairo_fill (cr);
    fill.apply (cr);
    addRoundedRect (cr, r.x, r.y, r.w, r.h, radius);
    cairo_fill (cr);
}

/** Words on a rounded badge; the sprite holds the badge and its shadow, its top-left at (x, y). */
Sprite badge (const SceneContext& ctx, const std::string& text, TextStyle st, const Colour& fill, double x, double y)
{
    // Stays empty when there is no text or no surface could be made. Callers test for that before
    // they leave room for the badge, so a missing subtitle or artist takes no space.
    Sprite out;
    if (text.empty())
        return out;
    // Padding follows the type size: at 34 px it is 21 px at each side and 10 px above and below.
    // The side padding comes off the width limit first, so that the finished badge and not just
    // its words fits the width asked for. A limit of zero is left as it is.
    const double padX = std::round (st.size * 0.62), padY = std::round (st.size * 0.30);
    if (st.maxWidth > 0)
        st.maxWidth -= 2 * padX;
    double w = 0, h = 0;
    ctx.text.measure (text, st, w, h);
    const Rect r { 0, 0, std::ceil (w + 2 * padX), std::ceil (h + 2 * padY) };
    // The shape is drawn at the surface's origin and its shadow 10 px further on, so the surface
    // needs that much more to the right and below, plus a spare pixel for the edge.
    out.surface = makeImageSurface ((int) (r.w + drop + 1), (int) (r.h + drop + 1));
    if (!out.surface)
        return out;
    cairo_t* cr = cairo_create (out.surface.get());
    // One line is a pill; a name on two lines keeps the pill's corners.
    card (cr, r, std::min (r.h / 2, std::round (st.size * 0.6 + padY)), fill, shadowOf (ctx.palette));
    ctx.text.draw (cr, text, st, padX, padY);
    cairo_destroy (cr);
    cairo_surface_flush (out.surface.get());
    out.x = std::round (x);
    out.y = std::round (y);
    out.w = r.w + drop + 1;
    out.h = r.h + drop + 1;
    return out;
}

// Height of the badge's body, without the shadow's room that `badge` adds to the sprite, and zero
// for an empty sprite. Gaps between stacked parts are therefore measured from body to body, with
// the shadow falling inside the gap.
double badgeHeight (const Sprite& s) { return s ? s.h - drop - 1 : 0; }

/** The field: the palette's bright background, two soft discs and a halftone corner. */
void paintField (cairo_t* cr, const Layout& l, const Palette& p)
{
    const double W = l.width, H = l.height, m = std::max (W, H);
    p.paper.apply (cr);
    cairo_paint (cr);
    p.paper.mixed (white, 0.35).apply (cr);
    cairo_arc (cr, W * 0.08, H * 0.1, m * 0.32, 0, 2 * M_PI);
    cairo_fill (cr);
    p.paperEdge.apply (cr);
    cairo_arc (cr, W * 0.98, H * 0.95, m * 0.22, 0, 2 * M_PI);
    cairo_fill (cr);
    // Dots growing towards the lower right, as in a print's halftone.
    const double step = std::round (m / 72);
    p.ink.withAlpha (0.075).apply (cr);
    for (double y = step / 2; y < H; y += step)
        for (double x = step / 2; x < W; x += step)
        {
            // Dot size from 0 to 1 along the diagonal. It is zero while `x / W + y / H` is at most
            // 1.05, so the upper left half stays clear, and full from 1.675 on. At full size the
            // radius is 0.34 of the step, which keeps neighbouring dots from touching.
            const double k = std::clamp ((x / W + y / H - 1.05) * 1.6, 0.0, 1.0);
            if (k <= 0.02)
                continue;
            // Without a new sub-path cairo would join each arc to the end of the last one with a
            // line. All dots go into one path and are filled together after the loops.
            cairo_new_sub_path (cr);
            cairo_arc (cr, x, y, step * 0.34 * k, 0, 2 * M_PI);
        }
    cairo_fill (cr);
}

WindowLayer::Look coverLook (const SceneContext& ctx)
{
    WindowLayer::Look look;
    look.tileScale = 1.0;
    look.tileRadius = cardRadius + 6;
    look.border = 16;
    look.borderColour = white;
    // With no blur and an offset of 14 px, this matches the hard shadow of the cards, a little
    // deeper because the cover is larger.
    look.shadow = shadowOf (ctx.palette);
    look.shadowBlur = 0;
    look.shadowDx = look.shadowDy = drop + 4;
    look.sheen = ctx.settings.logoBg != protocol::LogoWindow::none;
    // The callback keeps a reference to the scene, not a copy, so the scene passed in must outlive
    // every call of it. It repaints the whole field, in canvas coordinates, to stand behind the
    // logo window.
    look.backing = [&ctx] (cairo_t* cr) { paintField (cr, ctx.layout, ctx.palette); };
    return look;
}

TrackBlocksLayer::Block trackBlock (const SceneContext& ctx, const PopLayout& p, const TrackInfo& t)
{
    const auto& pal = ctx.palette;
    TrackBlocksLayer::Block b;
    // Measures everything before placing anything, since the card's height depends on its words.
    // In the square format a title size of 52 gives a pad of 23, and a number size of 32 gives a
    // disc of 67, so the words get 510 - 46 = 464 px.
    const double pad = std::round (p.titleSize * 0.45);
    const double d = std::round (p.numberSize * 2.1); // the number's disc
    const double inner = p.track.w - 2 * pad;

    auto as = ctx.style (p.artistSize, true, pal.ink, inner, 1);
    Sprite artist = badge (ctx, t.artist, as, pal.paper, 0, 0);
    // The disc reaches half its width into the card and its shadow 6 px more, so the title starts
    // 8 px below the disc to clear both.
    const double top = d * 0.5 + 8;
    const double below = (artist ? artistGap + badgeHeight (artist) : 0) + pad;

    // The card grows up from the box's bottom: a title that would lift it out of its box (over the cover in the
    // Shorts) is set smaller.
    std::vector<Sprite> words;
    double titleH = 0;
    // Each pass sets the title again from scratch, 8% smaller, until card and words fit the box.
    // It also stops when the next step would fall below 60% of the full size: the seventh try, at
    // about 0.61, is the last and is kept even if it is still too tall.
    for (double size = p.titleSize;; size *= titleStep)
    {
        auto ts = ctx.style (size, true, pal.ink, inner, 2);
        ts.letterSpacing = -size * 0.01;
        ts.lineSpacing = 0.93;
        // Drops the sprites of the size that did not fit; otherwise they would be shown along with
        // the new ones.
        words.clear();
        titleH = TextStack::place (ctx,
                                   { { t.title.empty() ? "\u2014" : t.title, ts, size * 0.6 } },
                                   { 0, 0, inner, 0 },
                                   TextStack::Anchor::top,
                                   words);
        if (top + titleH + below <= p.track.h || size * titleStep < p.titleSize * smallestTitle)
            break;
    }
    const double h = std::ceil (top + titleH + below);
    // As wide as its words, but never a scrap.
    double wide = p.track.w * 0.55;
    for (const auto& sp : words)
        wide = std::max (wide, sp.x + sp.w + 2 * pad);
    if (artist)
        wide = std::max (wide, artist.w + 2 * pad);
    // The bottom edge stays fixed and the top moves with the height. The width lies between 55%
    // and 100% of the box, in landscape from 539 to 980 px.
    const Rect r { p.track.x, std::round (p.track.bottom() - h), std::ceil (std::min (p.track.w, wide)), h };

    Sprite panel;
    panel.surface = makeImageSurface ((int) (r.w + drop + 1), (int) (r.h + drop + 1));
    if (panel.surface)
    {
        cairo_t* cr = cairo_create (panel.surface.get());
        card (cr, { 0, 0, r.w, r.h }, cardRadius, white, shadowOf (pal));
        cairo_destroy (cr);
        // The surface is moved into a new sprite that gives it its place on the canvas; drawing
        // above was relative to the card's own corner.
        panel = Sprite { std::move (panel.surface), r.x, r.y, r.w + drop + 1, r.h + drop + 1 };
    }
    b.push_back ({ std::move (panel), 0.5 });
    for (auto& s : words)
    {
        // The title was laid out from the origin, before the card's place was known, so it is
        // shifted here to the card's corner plus its padding.
        s.x += r.x + pad;
        s.y += r.y + top;
        b.push_back ({ std::move (s), 1.0 });
    }
    if (artist)
    {
        artist.x = r.x + pad;
        artist.y = std::round (r.y + top + titleH + artistGap);
        b.push_back ({ std::move (artist), 1.3 });
    }

    // The number on a disc of the accent colour, half over the card's top edge.
    Sprite disc;
    disc.surface = makeImageSurface ((int) (d + drop + 1), (int) (d + drop + 1));
    if (disc.surface)
    {
        cairo_t* cr = cairo_create (disc.surface.get());
        shadowOf (pal).apply (cr);
        cairo_arc (cr, d / 2 + drop * 0.6, d / 2 + drop * 0.6, d / 2, 0, 2 * M_PI);
        cairo_fill (cr);
        pal.accent.apply (cr);
        cairo_arc (cr, d / 2, d / 2, d / 2, 0, 2 * M_PI);
        cairo_fill (cr);
        auto ns = ctx.style (p.numberSize, true, inkOn (pal.accent, pal));
        // Digits of equal width keep the number looking the same from track to track; it is then
        // centred by its measured size.
        ns.tabular = true;
        const std::string num = kit::number (t.number);
        double nw = 0, nh = 0;
        ctx.text.measure (num, ns, nw, nh);
        ctx.text.draw (cr, num, ns, std::round ((d - nw) / 2), std::round ((d - nh) / 2));
        cairo_destroy (cr);
        // Moved up by half the disc, which puts its centre on the card's top edge.
        disc = Sprite { std::move (disc.surface), r.x + pad, r.y - d / 2, d + drop + 1, d + drop + 1 };
    }
    b.push_back ({ std::move (disc), 0.2 });
    return b;
}
} // namespace

void PopTemplate::addBackground (TemplateLayers& out, const SceneContext& ctx) const
{
    out.stack.push_back (
        std::make_unique<PaintedLayer> ("background",
                                        Rect { 0, 0, (double) ctx.layout.width, (double) ctx.layout.height },
                                        [&] (cairo_t* cr) { paintField (cr, ctx.layout, ctx.palette); }));
}

void PopTemplate::addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    const PopLayout p = popLayout (ctx.format, kit::logoAspect (ctx), kit::windowOn (ctx));
    // From here on `s` carries the pop layout, while `ctx` still has the one passed in. Layers and
    // badges are given `s`.
    const SceneContext s = kit::with (ctx, p.base);
    const auto& pal = ctx.palette;
    if (ctx.settings.background != protocol::Background::none)
        out.stack.push_back (std::make_unique<BackdropLayer> (s));

    std::vector<Sprite> badges;
    // A long name takes a second line before it is set smaller, as in the other looks.
    auto album = ctx.style (p.badgeSize, true, pal.ink, p.badges.w, 2);
    album.balanced = true;
    album = ctx.text.shrunk (ctx.settings.album, album, p.badgeSize * 0.6);
    badges.push_back (badge (s, ctx.settings.album, album, white, p.badges.x, p.badges.y));
    auto sub = ctx.style (p.badgeSize * 0.68, true, inkOn (pal.accent, pal), p.badges.w, 1);
    // The subtitle sits 14 px under the album badge, or takes its place at the top when there is
    // no album name. An album badge 61 px tall in landscape would put it at 72 + 61 + 14 = 147.
    const double subY = p.badges.y + badgeHeight (badges.back()) + (badges.back() ? 14 : 0);
    badges.push_back (badge (s, ctx.settings.subtitle, sub, pal.accent, p.badges.x, subY));
    out.stack.push_back (kit::spritesLayer ("texts", badges));

    auto w = std::make_unique<WindowLayer> (s, coverLook (s));
    // The plain pointer is taken before ownership moves into the stack. It stays valid because
    // moving the `unique_ptr` does not move the layer, and it lasts as long as the stack holds
    // that layer.
    out.window = w.get();
    out.stack.push_back (std::move (w));
    // The date is a sticker: above the cover card where it overlaps it.
    std::vector<Sprite> date;
    auto ds = ctx.style (p.dateSize, true, inkOn (pal.accent2, pal), p.date.w, 1);
    date.push_back (badge (s, in.dateText, ds, pal.accent2, p.date.x, p.date.y));
    out.stack.push_back (kit::spritesLayer ("texts", date));
    std::vector<TrackBlocksLayer::Block> blocks;
    // One block for each track, in the order of the input.
    for (const auto& t : in.tracks)
        blocks.push_back (trackBlock (s, p, t));
    auto tracks = std::make_unique<TrackBlocksLayer> (std::move (blocks));
    out.trackText = tracks.get();
    out.stack.push_back (std::move (tracks));
    if (ctx.settings.style != protocol::BandStyle::none)
    {
        // The card goes in before the band so that it lies behind it, and both are left out
        // together when there is no band. Its layer's box is widened for the shadow, and the card
        // is drawn at its canvas position, not at the origin as the badges are.
        const Rect c = p.bandCard;
        out.stack.push_back (std::make_unique<PaintedLayer> ("texts",
                                                             Rect { c.x, c.y, c.w + drop + 1, c.h + drop + 1 },
                                                             [&] (cairo_t* cr)
                                                             { card (cr, c, cardRadius, white, shadowOf (pal)); }));
        out.stack.push_back (std::make_unique<BandLayer> (s));
    }
    out.stack.push_back (std::make_unique<CornerLogoLayer> (s));
}

void PopTemplate::addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    // Asks for the thumbnail's layout outright, whatever format the scene has.
    const PopLayout p = popLayout (Format::thumbnail, kit::logoAspect (ctx), kit::windowOn (ctx));
    const SceneContext s = kit::with (ctx, p.base);
    const auto& pal = ctx.palette;
    auto w = std::make_unique<WindowLayer> (s, coverLook (s));
    out.window = w.get();
    out.stack.push_back (std::move (w));

    const ThumbWords words = ThumbWords::of (ctx.settings, in);
    std::vector<Sprite> sprites;
    auto tag = ctx.style (p.badgeSize, true, inkOn (pal.accent, pal), p.words.w, 1);
    tag = ctx.text.shrunk (words.tag, tag, p.badgeSize * 0.7);
    sprites.push_back (badge (s, words.tag, tag, pal.accent, p.words.x, p.words.y));
    // The name starts 30 px below the tag, or at the top of the words' box when there is no tag.
    const double top = p.words.y + badgeHeight (sprites.back()) + (sprites.back() ? 30 : 0);
    auto big = ctx.style (p.titleSize, true, pal.ink, 0, 3);
    big.letterSpacing = -1.5;
    big.lineSpacing = 0.9;
    // Adds the name's sprites after the tag's and returns the height they took. The artist badge
    // is placed from that height, 26 px lower, so it follows a name of one, two or three lines.
    const double used = TextStack::place (s,
                                          { { words.big, big, p.titleSize * 0.55 } },
                                          { p.words.x, top, p.words.w, 0 },
                                          TextStack::Anchor::top,
                                          sprites);
    auto as = ctx.style (p.artistSize, true, pal.ink, p.words.w, 1);
    sprites.push_back (badge (s, words.artist, as, white, p.words.x, top + used + 26));
    out.stack.push_back (kit::spritesLayer ("texts", sprites));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (s));
}

cards::CardType PopTemplate::cardType() const
{
    // Badges and white cards with hard shadows, as the video's.
    cards::CardType t;
    t.displayTracking = -0.01;
    t.captionTracking = 0.12;
    t.captionMark = cards::CardType::Mark::pill;
    // Radius and border repeat the values in `coverLook`, 40 and 16, so change them in both places
    // to keep cards and video alike.
    t.tileRadius = cardRadius + 6;
    t.tileBorder = 16;
    t.hardShadow = true;
    return t;
}
} // namespace elvane::video
