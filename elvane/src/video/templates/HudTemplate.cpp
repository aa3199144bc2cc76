/*
 * Builds the instrument-display look as a stack of layers: a gridded ground, the cover in
 * brackets, the track words with a boxed number, and the band, progress and clock around them.
 * Each layer-building method works out its own HudLayout; those for the video and the thumbnail
 * also wrap its base in a new context, so that the shared layers use this look's boxes. The
 * helpers paint or compose single parts, and paintGround serves both the background and the cover
 * window's backing, which keeps the two identical.
 */
#include "video/templates/HudTemplate.h"

#include "video/Brackets.h"
#include "video/layers/BackdropLayer.h"
#include "video/layers/BandLayer.h"
#include "video/layers/ClockLayer.h"
#include "video/layers/CornerLogoLayer.h"
#include "video/layers/PaintedLayer.h"
#include "video/layers/ProgressLayer.h"
#include "video/layers/TrackBlocksLayer.h"
#include "video/layers/WindowLayer.h"
#include "video/templates/HudLayout.h"
#include "video/templates/TemplateKit.h"
#include "video/templates/TextStack.h"

#include <cmath>

namespace elvane::video
{
namespace
{
// Shared by the cover and the band, so both sets of brackets stand equally far off.
constexpr double bracketGap = 14; // how far the corner brackets stand off a box

// Moves every edge out by the same distance, so the centre stays put: 100 by 50 grown by 14 is 128
// by 78. A negative distance shrinks the box.
Rect grown (const Rect& r, double by) { return { r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by }; }

/** Black, the fine grid, the frame line with its ticks and bracketed corners. */
void paintGround (cairo_t* cr, const HudLayout& h, const Palette& p)
{
    p.paper.apply (cr);
    cairo_paint (cr);
    const Rect& f = h.frame;
    cairo_set_line_width (cr, 1);
    // Two passes, since a stroke has a single colour: the first draws the faint lines, the second
    // every fifth line (k = 0, 5, 10) more strongly. Each pass strokes its whole path at once, so
    // the crossings within it are not painted twice and stay as faint as the lines.
    for (int strong = 0; strong < 2; ++strong)
    {
        p.ink.withAlpha (strong ? 0.075 : 0.035).apply (cr);
        int k = 0;
        // The extra half pixel keeps a line that lands on the frame's far edge from being lost to
        // rounding.
        for (double x = f.x; x <= f.right() + 0.5; x += h.grid, ++k)
            if ((k % 5 == 0) == (strong == 1))
            {
                // A 1 px line is centred on its coordinate, so it must run through the middle of a
                // pixel; on a whole number it would blur over two.
                cairo_move_to (cr, std::round (x) + 0.5, f.y);
                cairo_line_to (cr, std::round (x) + 0.5, f.bottom());
            }
        // Counting starts again so that the strong rows are measured from the frame's top, as the
        // columns are from its left.
        k = 0;
        for (double y = f.y; y <= f.bottom() + 0.5; y += h.grid, ++k)
            if ((k % 5 == 0) == (strong == 1))
            {
                cairo_move_to (cr, f.x, std::round (y) + 0.5);
                cairo_line_to (cr, f.right(), std::round (y) + 0.5);
            }
        cairo_stroke (cr);
    }
    p.ink.withAlpha (0.30).apply (cr);
    // Inset by half a pixel, with 1 px off the size, so the line lies wholly inside the frame's
    // box.
    cairo_rectangle (cr, f.x + 0.5, f.y + 0.5, f.w - 1, f.h - 1);
    cairo_stroke (cr);
    // Ticks along the frame every fifth grid line, inwards.
    p.ink.withAlpha (0.45).apply (cr);
    // Starts one strong step in and stops short of the far edge, so no tick lies along the frame
    // line itself. In landscape the rows give 240, 440, 640 and 840; the next, 1040, is the bottom
    // edge and is left out.
    for (double x = f.x + h.grid * 5; x < f.right() - 1; x += h.grid * 5)
    {
        cairo_move_to (cr, std::round (x) + 0.5, f.y);
        cairo_line_to (cr, std::round (x) + 0.5, f.y + 10);
        cairo_move_to (cr, std::round (x) + 0.5, f.bottom());
        cairo_line_to (cr, std::round (x) + 0.5, f.bottom() - 10);
    }
    for (double y = f.y + h.grid * 5; y < f.bottom() - 1; y += h.grid * 5)
    {
        cairo_move_to (cr, f.x, std::round (y) + 0.5);
        cairo_line_to (cr, f.x + 10, std::round (y) + 0.5);
        cairo_move_to (cr, f.right(), std::round (y) + 0.5);
        cairo_line_to (cr, f.right() - 10, std::round (y) + 0.5);
    }
    cairo_stroke (cr);
    // Last, so that the accent corners lie over the frame line and the grid.
    strokeBrackets (cr, f, 44, 3, p.accent);
}

TextStyle label (const SceneContext& ctx, double size, const Colour& c, double maxWidth = 0)
{
    TextStyle s = ctx.style (size, true, c, maxWidth, 1);
    s.upper = true;
    // In proportion to the size, so labels of different sizes look equally open: 22 px type gets
    // 4.84 px.
    s.letterSpacing = size * 0.22;
    return s;
}

WindowLayer::Look coverLook (const HudLayout& h, const Palette& p)
{
    WindowLayer::Look look;
    // The plain tile fills its whole box, so the outline and brackets, which are measured from
    // that box, keep their distance from the picture.
    look.tileScale = 1.0;
    look.tileRadius = 0;
    // A fully transparent colour, because leaving the shadow unset would bring in the default one.
    look.shadow = Colour { 0, 0, 0, 0 };
    look.sheen = false;
    // The soft edge fades into the same grid that lies behind it. The function holds references to
    // h and p, so it may run only while both exist.
    look.backing = [&h, &p] (cairo_t* cr) { paintGround (cr, h, p); };
    return look;
}

/** The brackets and outline around the cover. */
std::unique_ptr<Layer> coverFrame (const Rect& box, const Palette& p)
{
    // 4 px more than the brackets' own distance, which leaves room for the thickness of their
    // lines.
    const Rect outer = grown (box, bracketGap + 4);
    return std::make_unique<PaintedLayer> ("texts",
                                           outer,
                                           [&] (cairo_t* cr)
                                           {
                                               p.ink.withAlpha (0.22).apply (cr);
                                               cairo_set_line_width (cr, 1);
                                               // The thin outline runs 6 px off the cover, between
                                               // the picture and the brackets at 14 px.
                                               const Rect o = grown (box, 6);
                                               cairo_rectangle (cr, o.x + 0.5, o.y + 0.5, o.w - 1, o.h - 1);
                                               cairo_stroke (cr);
                                               strokeBrackets (cr, grown (box, bracketGap), 28, 2, p.accent);
                                           });
}

/** Brackets around the band and a scale of ticks under it. */
std::unique_ptr<Layer> bandFrame (const Rect& band, const Palette& p)
{
    const Rect outer = grown (band, bracketGap + 4);
    return std::make_unique<PaintedLayer> ("texts",
                                           outer,
                                           [&] (cairo_t* cr)
                                           {
                                               strokeBrackets (
                                                   cr, grown (band, bracketGap), 20, 2, p.ink.withAlpha (0.6));
                                               p.ink.withAlpha (0.35).apply (cr);
                                               cairo_set_line_width (cr, 1);
                                               // 48 steps make 49 ticks, with a long one at every
                                               // eighth, both ends included. Over the 1728 px
                                               // landscape band they are 36 px apart.
                                               constexpr int ticks = 48;
                                               for (int i = 0; i <= ticks; ++i)
                                               {
                                                   const double x = std::round (band.x + band.w * i / ticks) + 0.5;
                                                   const double len = i % 8 == 0 ? 9 : 4;
                                                   cairo_move_to (cr, x, band.bottom() + bracketGap);
                                                   // Ticks rise from the brackets' lower edge towards
                                                   // the band. Even the long ones, at 9 px, end 5 px
                                                   // short of it because the gap is 14.
                                                   cairo_line_to (cr, x, band.bottom() + bracketGap - len);
                                               }
                                               cairo_stroke (cr);
                                           });
}

TrackBlocksLayer::Block trackBlock (const SceneContext& ctx, const HudLayout& h, const TrackInfo& t, size_t total)
{
    const auto& p = ctx.palette;
    TrackBlocksLayer::Block b;
    auto ts = ctx.style (h.titleSize, true, p.ink, h.track.w, 2);
    ts.upper = true;
    ts.letterSpacing = 1;
    ts.lineSpacing = 0.95;
    std::vector<Sprite> words;
    // The words are placed first because they rest on the box's bottom and the number box has to
    // sit on top of whatever height they take. A dash stands in for a missing title.
    const double used = TextStack::place (ctx,
                                          { { t.title.empty() ? "\u2014" : t.title, ts, h.titleSize * 0.6, 14 },
                                            { t.artist, label (ctx, h.artistSize, p.muted) } },
                                          h.track,
                                          TextStack::Anchor::bottom,
                                          words);

    // The number in an outlined box above the title.
    auto ns = label (ctx, h.numberSize, p.accent);
    // Set before measuring, since the box is sized from the same style that draws the number.
    ns.tabular = true;
    const std::string num = kit::number (t.number);
    double nw = 0, nh = 0;
    ctx.text.measure (num, ns, nw, nh);
    const double padX = std::round (h.numberSize * 0.6), padY = std::round (h.numberSize * 0.3);
    // Worked upwards from the track box's bottom. In landscape that is 760; with words 150 high, a
    // number 30 high and padding of 8, the top is 760 - 150 - 26 - 30 - 16 = 538, and the box ends
    // at 584, 26 px above the words.
    const Rect box {
        h.track.x, std::round (h.track.bottom() - used - 26 - nh - 2 * padY), nw + 2 * padX, nh + 2 * padY
    };
    Sprite frame;
    const Sprite n = ctx.text.render (num, ns, box.x + padX, box.y + padY);
    // Whole pixels, plus 1 px on each side for the outer half of the 2 px outline.
    frame.surface = makeImageSurface ((int) std::ceil (box.w) + 2, (int) std::ceil (box.h) + 2);
    if (frame.surface)
    {
        cairo_t* cr = cairo_create (frame.surface.get());
        p.accent.apply (cr);
        cairo_set_line_width (cr, 2);
        cairo_rectangle (cr, 1, 1, std::ceil (box.w), std::ceil (box.h));
        cairo_stroke (cr);
        // The number was rendered at its place on the canvas, so the canvas is shifted until the
        // box's corner falls on the surface's (1, 1). The finished sprite goes back to box.x - 1,
        // box.y - 1, which undoes the shift.
        cairo_translate (cr, 1 - box.x, 1 - box.y);
        paintSprite (cr, n);
        cairo_destroy (cr);
        frame =
            Sprite { std::move (frame.surface), box.x - 1, box.y - 1, std::ceil (box.w) + 2, std::ceil (box.h) + 2 };
    }
    b.push_back ({ std::move (frame), 0.6 });
    // The second value rises by 0.4 a sprite, from 1.0, and so follows the number box's 0.6.
    for (size_t i = 0; i < words.size(); ++i)
        b.push_back ({ std::move (words[i]), 1.0 + 0.4 * (double) i });

    // A layout without a counter box has width 0 and gets no counter.
    if (h.counter.w > 0)
    {
        auto cs = label (ctx, h.numberSize * 0.8, p.muted);
        cs.tabular = true;
        cs.alignRight = true;
        b.push_back (
            { ctx.text.render (num + " / " + kit::number ((int) total), cs, h.counter.right(), h.counter.y), 0.3 });
    }
    return b;
}
} // namespace

void HudTemplate::addBackground (TemplateLayers& out, const SceneContext& ctx) const
{
    const HudLayout h = hudLayout (ctx.format, kit::logoAspect (ctx), kit::windowOn (ctx));
    // Covers the full canvas and not just the frame, as the margin outside the frame must be
    // painted too.
    out.stack.push_back (std::make_unique<PaintedLayer> ("background",
                                                         Rect { 0, 0, (double) h.base.width, (double) h.base.height },
                                                         [&] (cairo_t* cr) { paintGround (cr, h, ctx.palette); }));
}

void HudTemplate::addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    const HudLayout h = hudLayout (ctx.format, kit::logoAspect (ctx), kit::windowOn (ctx));
    const SceneContext s = kit::with (ctx, h.base);
    const auto& p = ctx.palette;
    if (ctx.settings.background != protocol::Background::none)
        out.stack.push_back (std::make_unique<BackdropLayer> (s, grown (h.frame, -1)));

    std::vector<Sprite> words;
    auto album = label (s, h.headerSize, p.ink);
    album.maxLines = 2;
    album.balanced = true; // "Vol. 02" never stands alone on a line
    TextStack::place (s,
                      { { ctx.settings.album, album, h.headerSize * 0.7, 10 },
                        { ctx.settings.subtitle, label (s, h.headerSize * 0.55, p.muted) } },
                      h.header,
                      TextStack::Anchor::top,
                      words);
    auto date = label (s, h.base.dateSize, p.muted, h.base.date.w);
    // Lighter than the other labels, like the clock, which shares its row.
    date.bold = false;
    TextStack::place (s, { { in.dateText, date } }, h.base.date, TextStack::Anchor::top, words);
    out.stack.push_back (kit::spritesLayer ("texts", words));

    auto w = std::make_unique<WindowLayer> (s, coverLook (h, p));
    out.window = w.get();
    out.stack.push_back (std::move (w));
    // Measured from the fitted window and not from h.cover, so the brackets follow the shape of
    // the logo or the square tile.
    out.stack.push_back (coverFrame (h.base.window, p));

    std::vector<TrackBlocksLayer::Block> blocks;
    for (const auto& t : in.tracks)
        blocks.push_back (trackBlock (s, h, t, in.tracks.size()));
    auto tracks = std::make_unique<TrackBlocksLayer> (std::move (blocks));
    // Read before the move empties tracks; the stack owns the layer from then on.
    out.trackText = tracks.get();
    out.stack.push_back (std::move (tracks));
    out.stack.push_back (std::make_unique<ProgressLayer> (h.progress, p.ink.withAlpha (0.14), p.accent));

    if (ctx.settings.style != protocol::BandStyle::none)
    {
        // Tied to the band, so that switching it off does not leave empty brackets and a scale
        // behind.
        out.stack.push_back (bandFrame (h.base.band, p));
        out.stack.push_back (std::make_unique<BandLayer> (s));
    }
    auto clock = label (s, h.clockSize, p.accent);
    clock.bold = false;
    clock.alignRight = true;
    // The x passed is the box's right end, to match alignRight.
    out.stack.push_back (std::make_unique<ClockLayer> (s, clock, h.clock.right(), h.clock.y));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (s));
}

void HudTemplate::addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    // Uses the thumbnail's boxes whatever format the context names.
    const HudLayout h = hudLayout (Format::thumbnail, kit::logoAspect (ctx), kit::windowOn (ctx));
    const SceneContext s = kit::with (ctx, h.base);
    const auto& p = ctx.palette;
    auto w = std::make_unique<WindowLayer> (s, coverLook (h, p));
    out.window = w.get();
    out.stack.push_back (std::move (w));
    out.stack.push_back (coverFrame (h.base.window, p));

    const ThumbWords words = ThumbWords::of (ctx.settings, in);
    auto big = ctx.style (h.titleSize, true, p.ink, 0, 3);
    big.upper = true;
    big.lineSpacing = 0.92;
    std::vector<Sprite> sprites;
    TextStack::place (s,
                      { { words.tag, label (s, h.headerSize, p.accent), 12, 22 },
                        { words.big, big, h.titleSize * 0.5, 20 },
                        { words.artist, label (s, h.artistSize, p.muted) } },
                      h.words,
                      TextStack::Anchor::middle,
                      sprites);
    out.stack.push_back (kit::spritesLayer ("texts", sprites));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (s));
}

cards::CardType HudTemplate::cardType() const
{
    // The instrument's lettering: capitals, captions in outlined boxes, the cover square in its brackets.
    cards::CardType t;
    t.displayUpper = true;
    t.displayTracking = 0.03;
    // The same share of the size as label's letter spacing, so cards and video captions match.
    t.captionTracking = 0.22;
    t.captionMark = cards::CardType::Mark::outline;
    t.tileRadius = 0;
    t.tileBrackets = true;
    return t;
}
} // namespace elvane::video
