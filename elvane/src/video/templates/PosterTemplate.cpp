/*
 * Builds the poster look as layers pushed bottom first onto the caller's stack: the blurred field
 * with the fitted cover (or the logo window), the paper header band, the words and the corner
 * logo. Video frames and thumbnails each take a posterLayout and put its base into a copy of the
 * context, from which the shared layers read their places. Words are set through TextStack before
 * the layer that draws them is made. The picture uses the dark palette, while bandPalette turns it
 * into a light one for the band.
 */
#include "video/templates/PosterTemplate.h"

#include "video/layers/BackdropLayer.h"
#include "video/layers/BandLayer.h"
#include "video/layers/CornerLogoLayer.h"
#include "video/layers/CoverFieldLayer.h"
#include "video/layers/PaintedLayer.h"
#include "video/layers/TrackBlocksLayer.h"
#include "video/layers/WindowLayer.h"
#include "video/templates/PosterLayout.h"
#include "video/templates/TemplateKit.h"
#include "video/templates/TextStack.h"

#include <cmath>

namespace elvane::video
{
namespace
{
// Shared by addBackground, paintArt and windowLook, so the field is the same behind the cards,
// round the fitted cover and behind the logo window.
const CoverFieldLayer::Look field { 0.62, 0.6 };
/** The header band over the cards, px: clear of their words, which start 120 px down. */
constexpr double cardBand = 84;

/** The header band's colours: off-white paper tinted by the cover, near-black ink. */
Palette bandPalette (const Palette& dark)
{
    // Starting from a copy keeps the cover's accent, which paints the strip under the band. Paper
    // and ink are set before muted because muted is mixed from both; taken earlier it would come
    // from the dark palette's colours.
    Palette b = dark;
    b.paper = Colour { 0.965, 0.957, 0.945 }.mixed (dark.accent, 0.05);
    b.ink = dark.paperEdge.mixed ({ 0, 0, 0 }, 0.4);
    b.muted = b.ink.mixed (b.paper, 0.42);
    return b;
}

/** The cover's field over the whole picture, and the whole cover fitted into its box on it: nothing of the
    picture is cropped, and the words beside it stand on the calm field rather than on the picture. */
void paintArt (cairo_t* cr, const SceneContext& ctx, const PosterLayout& p)
{
    CoverFieldLayer::paint (cr, ctx, field);
    cairo_surface_t* cover = ctx.assets.cover.get();
    if (cover == nullptr)
        return;
    const double cw = cairo_image_surface_get_width (cover), ch = cairo_image_surface_get_height (cover);
    const Rect r = fitInto (p.art, cw / std::max (1.0, ch), p.artAlignX, p.artAlignY);
    // A soft shadow lifts the picture off its own field.
    for (int i = 6; i >= 1; --i)
    {
        // The widest rectangle comes first and faintest: i = 6 gives g = 36 at alpha 0.05, i = 1
        // gives g = 6 at 0.30. They overlap, so the dark builds up towards the picture. At g = 36
        // the rectangle starts 3 px below the picture's top and ends 39 px below its bottom, which
        // drops the shadow downwards.
        const double g = i * 6.0;
        cairo_set_source_rgba (cr, 0, 0, 0, 0.05 * (7 - i));
        cairo_rectangle (cr, r.x - g * 0.5, r.y - g * 0.25 + 12, r.w + g, r.h + g);
        cairo_fill (cr);
    }
    cairo_save (cr);
    cairo_rectangle (cr, r.x, r.y, r.w, r.h);
    cairo_clip (cr);
    cairo_translate (cr, r.x, r.y);
    // The surface is drawn in its own pixels, so this maps its cw by ch onto r. It follows the
    // translate so that the shift stays in picture pixels.
    cairo_scale (cr, r.w / cw, r.h / ch);
    cairo_set_source_surface (cr, cover, 0, 0);
    // The filter belongs to the current source, so it has to be set after the source surface.
    cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_GOOD);
    cairo_paint (cr);
    cairo_restore (cr);
}

// Letter spacing grows with the size: 20 px letters stand 4 px further apart. A maxWidth of 0
// leaves the width to TextStack::place, which then takes its box's width.
TextStyle caps (const SceneContext& ctx, double size, const Colour& c, double maxWidth = 0)
{
    TextStyle s = ctx.style (size, true, c, maxWidth, 1);
    s.upper = true;
    s.letterSpacing = size * 0.2;
    return s;
}

/** The header band with the album as masthead, and the subtitle and date at its side (or under it). */
std::unique_ptr<Layer> header (const SceneContext& ctx, const PosterLayout& p, const std::string& dateText)
{
    const Palette b = bandPalette (ctx.palette);
    auto mast = ctx.style (p.mastSize, true, b.ink, 0, 1);
    mast.letterSpacing = -p.mastSize * 0.02;
    std::vector<Sprite> words;
    // An aside box with height gives the subtitle and date a column of their own, centred apart
    // from the album; otherwise they follow the album in one stack in the masthead box.
    const bool side = p.aside.h > 0;
    std::vector<StackLine> lines { { ctx.settings.album, mast, p.mastSize * 0.5, 6 } };
    auto sub = caps (ctx, p.asideSize, b.ink);
    auto date = caps (ctx, p.asideSize, b.muted);
    date.bold = false;
    if (side)
    {
        sub.alignRight = date.alignRight = true;
        TextStack::place (ctx, lines, p.masthead, TextStack::Anchor::middle, words);
        TextStack::place (ctx,
                          { { ctx.settings.subtitle, sub, p.asideSize * 0.75, 8 }, { dateText, date } },
                          p.aside,
                          TextStack::Anchor::middle,
                          words);
    }
    else
    {
        lines.push_back ({ ctx.settings.subtitle, sub, p.asideSize * 0.75, 6 });
        lines.push_back ({ dateText, date });
        TextStack::place (ctx, lines, p.masthead, TextStack::Anchor::middle, words);
    }
    // The drawing borrows b and words by reference, and both end with this function, so it must
    // have run by the time the layer's constructor returns.
    return std::make_unique<PaintedLayer> ("texts",
                                           p.header,
                                           [&] (cairo_t* cr)
                                           {
                                               b.paper.apply (cr);
                                               cairo_rectangle (cr, p.header.x, p.header.y, p.header.w, p.header.h);
                                               cairo_fill (cr);
                                               b.accent.apply (cr);
                                               cairo_rectangle (cr, 0, p.header.bottom() - 6, p.header.w, 6);
                                               cairo_fill (cr);
                                               for (const auto& s : words)
                                                   paintSprite (cr, s);
                                           });
}

// Sets the title and artist first, resting on the bottom of the track box, because the number's
// block is placed from the height they take up. A title that wraps or shrinks therefore moves the
// number with it.
TrackBlocksLayer::Block trackBlock (const SceneContext& ctx, const PosterLayout& p, const TrackInfo& t)
{
    const auto& pal = ctx.palette;
    TrackBlocksLayer::Block b;
    auto ts = ctx.style (p.titleSize, true, pal.ink, p.track.w, 2);
    ts.letterSpacing = -p.titleSize * 0.015;
    ts.lineSpacing = 0.92;
    auto as = ctx.style (p.artistSize, false, pal.ink.withAlpha (0.82), p.track.w, 1);
    std::vector<Sprite> words;
    const double used =
        TextStack::place (ctx,
                          { { t.title.empty() ? "\u2014" : t.title, ts, p.titleSize * 0.55, 12 }, { t.artist, as } },
                          p.track,
                          TextStack::Anchor::bottom,
                          words);

    // The number on a block of the accent colour above the title.
    auto ns = caps (ctx, p.numberSize, inkOn (pal.accent, pal));
    ns.tabular = true;
    const std::string num = kit::number (t.number);
    double nw = 0, nh = 0;
    ctx.text.measure (num, ns, nw, nh);
    const double padX = std::round (p.numberSize * 0.55), padY = std::round (p.numberSize * 0.28);
    // The block ends 22 px above the words. With numberSize 40 the padding is 22 and 11; for a
    // number 48 px high, words 200 px high and a track bottom of 900, y is 900 - 200 - 22 - 48 -
    // 22 = 608 and the height 70, so the block ends at 678 and the words start at 700.
    const Rect box { p.track.x,
                     std::round (p.track.bottom() - used - 22 - nh - 2 * padY),
                     std::ceil (nw + 2 * padX),
                     std::ceil (nh + 2 * padY) };
    const Sprite n = ctx.text.render (num, ns, box.x + padX, box.y + padY);
    Sprite chip;
    chip.surface = makeImageSurface ((int) box.w, (int) box.h);
    if (chip.surface)
    {
        cairo_t* cr = cairo_create (chip.surface.get());
        pal.accent.apply (cr);
        cairo_paint (cr);
        // The number was rendered at its place in the picture; moving the origin by the block's
        // corner brings it to padX, padY inside the chip.
        cairo_translate (cr, -box.x, -box.y);
        paintSprite (cr, n);
        cairo_destroy (cr);
        chip = Sprite { std::move (chip.surface), box.x, box.y, box.w, box.h };
    }
    b.push_back ({ std::move (chip), 0.6 });
    // A word and its shadow carry the same figure, 1.0 for the title and 1.4 for the artist, so
    // the two are treated alike. The shadow goes in first, to lie beneath, and must be made before
    // words[i] is moved from.
    for (size_t i = 0; i < words.size(); ++i)
    {
        // A soft shadow keeps the words off the busiest covers.
        b.push_back ({ kit::shadowOf (words[i], { 0, 0, 0, 0.45 }, 18, 0, 4), 1.0 + 0.4 * (double) i });
        b.push_back ({ std::move (words[i]), 1.0 + 0.4 * (double) i });
    }
    return b;
}

WindowLayer::Look windowLook (const SceneContext& ctx)
{
    WindowLayer::Look look;
    look.shadow = Colour { 0, 0, 0, 0.5 };
    // Keeps a reference to ctx, not a copy, so the backing may be painted only while the context
    // handed in is alive.
    look.backing = [&ctx] (cairo_t* cr) { CoverFieldLayer::paint (cr, ctx, field); };
    return look;
}
} // namespace

void PosterTemplate::addBackground (TemplateLayers& out, const SceneContext& ctx) const
{
    out.stack.push_back (std::make_unique<CoverFieldLayer> (ctx, field));
}

void PosterTemplate::addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    const bool window = kit::windowOn (ctx);
    const PosterLayout p = posterLayout (ctx.format, kit::logoAspect (ctx), window);
    const SceneContext s = kit::with (ctx, p.base);
    if (!window)
    {
        out.stack.push_back (
            std::make_unique<PaintedLayer> ("background",
                                            Rect { 0, 0, (double) p.base.width, (double) p.base.height },
                                            [&] (cairo_t* cr) { paintArt (cr, s, p); }));
        // This is the box offered to the cover, not the smaller rectangle it may end up filling.
        out.coverBox = p.art;
        out.coverWhole = true;
    }
    // Placed here, the backdrop lies over the fitted cover but under the window, the header and
    // the words.
    if (ctx.settings.background != protocol::Background::none)
        out.stack.push_back (std::make_unique<BackdropLayer> (s));
    if (window)
    {
        auto w = std::make_unique<WindowLayer> (s, windowLook (s));
        // The raw pointer is taken before the move empties w. The stack then owns the layer, so
        // out.window is good only as long as the layer lives there; trackText below works the same
        // way.
        out.window = w.get();
        out.stack.push_back (std::move (w));
    }
    out.stack.push_back (header (s, p, in.dateText));
    std::vector<TrackBlocksLayer::Block> blocks;
    for (const auto& t : in.tracks)
        blocks.push_back (trackBlock (s, p, t));
    auto tracks = std::make_unique<TrackBlocksLayer> (std::move (blocks));
    out.trackText = tracks.get();
    out.stack.push_back (std::move (tracks));
    if (ctx.settings.style != protocol::BandStyle::none)
        out.stack.push_back (std::make_unique<BandLayer> (s));
    // The logo comes after the header, or the band's paper would hide it. On the band it needs the
    // light palette's dark ink; elsewhere it keeps the dark palette.
    if (p.cornerInHeader)
        out.stack.push_back (std::make_unique<CornerLogoLayer> (kit::with (s, p.base, bandPalette (ctx.palette))));
    else
        out.stack.push_back (std::make_unique<CornerLogoLayer> (s));
}

void PosterTemplate::addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    const bool window = kit::windowOn (ctx);
    const PosterLayout p = posterLayout (Format::thumbnail, kit::logoAspect (ctx), window);
    const SceneContext s = kit::with (ctx, p.base);
    const auto& pal = ctx.palette;
    if (window)
    {
        auto w = std::make_unique<WindowLayer> (s, windowLook (s));
        out.window = w.get();
        out.stack.push_back (std::move (w));
    }
    else
    {
        out.stack.push_back (
            std::make_unique<PaintedLayer> ("background",
                                            Rect { 0, 0, (double) p.base.width, (double) p.base.height },
                                            [&] (cairo_t* cr) { paintArt (cr, s, p); }));
        out.coverBox = p.art;
        out.coverWhole = true;
    }
    const ThumbWords words = ThumbWords::of (ctx.settings, in);
    // The big name is the masthead; the tag and the artist stand over the darkened foot.
    const Palette b = bandPalette (pal);
    auto mast = ctx.style (p.mastSize, true, b.ink, 0, 1);
    mast.letterSpacing = -p.mastSize * 0.02;
    std::vector<Sprite> top;
    TextStack::place (s, { { words.big, mast, p.mastSize * 0.45 } }, p.masthead, TextStack::Anchor::middle, top);
    out.stack.push_back (std::make_unique<PaintedLayer> ("texts",
                                                         p.header,
                                                         [&] (cairo_t* cr)
                                                         {
                                                             b.paper.apply (cr);
                                                             cairo_paint (cr);
                                                             b.accent.apply (cr);
                                                             cairo_rectangle (
                                                                 cr, 0, p.header.bottom() - 6, p.header.w, 6);
                                                             cairo_fill (cr);
                                                             for (const auto& sp : top)
                                                                 paintSprite (cr, sp);
                                                         }));
    std::vector<Sprite> foot;
    // The tag stands on the darkened foot, not on a chip of the accent: light, in the accent's hue.
    auto tag = caps (s, p.numberSize, pal.accent.mixed ({ 1, 1, 1 }, 0.55), p.track.w);
    // The stack rests on the box's bottom, so when the artist's name takes two lines the tag above
    // it rises by the extra height. The tag may shrink to 12 px, the artist to 60 % of titleSize.
    TextStack::place (s,
                      { { words.tag, tag, 12, 14 },
                        { words.artist, ctx.style (p.titleSize, true, pal.ink, p.track.w, 2), p.titleSize * 0.6 } },
                      p.track,
                      TextStack::Anchor::bottom,
                      foot);
    std::vector<Sprite> shadows;
    for (const auto& f : foot)
        shadows.push_back (kit::shadowOf (f, { 0, 0, 0, 0.5 }, 16, 0, 4));
    // All the shadows form one layer under all the words, so the artist's shadow cannot darken the
    // tag above it.
    out.stack.push_back (kit::spritesLayer ("texts", shadows));
    out.stack.push_back (kit::spritesLayer ("texts", foot));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (s));
}

void PosterTemplate::addCardBackground (TemplateLayers& out, const SceneContext& ctx) const
{
    addBackground (out, ctx);
    // The video's header band across the top, empty: the cards' words stand under it.
    const Palette b = bandPalette (ctx.palette);
    const double w = ctx.layout.width;
    // This drawing holds copies of b and w, so it does not depend on this function's locals. The
    // accent strip runs from 78 to 84 px, which leaves 36 px before the cards' words.
    out.stack.push_back (std::make_unique<PaintedLayer> ("background",
                                                         Rect { 0, 0, w, cardBand },
                                                         [b, w] (cairo_t* cr)
                                                         {
                                                             b.paper.apply (cr);
                                                             cairo_rectangle (cr, 0, 0, w, cardBand);
                                                             cairo_fill (cr);
                                                             b.accent.apply (cr);
                                                             cairo_rectangle (cr, 0, cardBand - 6, w, 6);
                                                             cairo_fill (cr);
                                                         }));
}

cards::CardType PosterTemplate::cardType() const
{
    // The masthead's tight bold, captions on blocks of the accent as the track number stands, a square cover.
    cards::CardType t;
    // The same proportions as in the video: header() tightens the masthead by 0.02 of its size and
    // caps() spreads its letters by 0.2, so a change there belongs here too.
    t.displayTracking = -0.02;
    t.captionTracking = 0.2;
    t.captionMark = cards::CardType::Mark::block;
    t.tileRadius = 0;
    return t;
}
} // namespace elvane::video
