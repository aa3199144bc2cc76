/*
 * Builds the layer stacks of the tracklist look, one for a video and one for a thumbnail, and the
 * type settings for its cards. Both builders first ask for a TracklistLayout, pass its base to
 * kit::with, and give the resulting context to the layers while taking the boxes for their own
 * texts straight from the layout. The stack owns the layers; `window` and `trackText` in the
 * output are plain pointers into it, so they last only as long as the stack keeps those layers.
 * Texts are rendered to sprites first and wrapped in a layer afterwards.
 */
#include "video/templates/TracklistTemplate.h"

#include "video/layers/BackdropLayer.h"
#include "video/layers/BandLayer.h"
#include "video/layers/CornerLogoLayer.h"
#include "video/layers/PaintedLayer.h"
#include "video/layers/PaperLayer.h"
#include "video/layers/TracklistLayer.h"
#include "video/layers/WindowLayer.h"
#include "video/templates/TemplateKit.h"
#include "video/templates/TextStack.h"
#include "video/templates/TracklistLayout.h"

#include <algorithm>
#include <cmath>

namespace elvane::video
{
namespace
{
// Shared by the video and the thumbnail, so a change here alters the cover in both.
WindowLayer::Look coverLook (const SceneContext& ctx)
{
    WindowLayer::Look look;
    look.tileScale = 1.0;
    // The square format gets a tighter corner, 16 against 22 in the others.
    look.tileRadius = ctx.format == Format::square ? 16 : 22;
    look.shadow = ctx.palette.ink.withAlpha (0.22);
    look.shadowBlur = 48;
    look.shadowDy = 20;
    look.sheen = false;
    return look;
}

// Renders the album, artist and subtitle as one stack and the list's title line apart from it,
// because the two have their own boxes, then puts them all in one layer with the rule under the
// title line.
std::unique_ptr<Layer> words (const SceneContext& ctx, const TracklistLayout& t, const TemplateInput& in)
{
    const auto& p = ctx.palette;
    auto album = ctx.style (t.albumSize, true, p.ink, 0, 2);
    album.letterSpacing = -0.5;
    album.lineSpacing = 0.95;
    album.alignCentre = t.centred;
    auto artist = ctx.style (t.artistSize, false, p.ink.mixed (p.muted, 0.5), 0, 1);
    artist.alignCentre = t.centred;
    auto sub = ctx.style (t.subtitleSize, false, p.muted, 0, 1);
    sub.alignCentre = t.centred;
    std::vector<StackLine> lines { { ctx.settings.album, album, t.albumSize * 0.7, 10 },
                                   { in.artist, artist, 0, 6 },
                                   { ctx.settings.subtitle, sub, 0, 0 } };
    std::vector<Sprite> sprites;
    TextStack::place (ctx, lines, t.words, TextStack::Anchor::top, sprites);

    // The list's title line: "Tracklist" and the count at the far end.
    auto head = ctx.style (t.headingSize, true, p.accent);
    // Spacing follows the heading's size, so the line keeps its look in each format: a size of 25
    // gives 4.
    head.letterSpacing = t.headingSize * 0.16;
    head.upper = true;
    // Copied after the spacing and capitals are set, so the count shares them; a later change to
    // `head` would not reach it.
    auto count = head;
    count.bold = false;
    count.colour = p.muted;
    count.alignRight = true;
    count.tabular = true;
    // One track is not a list: its video says which track it is playing.
    const bool one = in.tracks.size() == 1;
    sprites.push_back (ctx.text.render (one ? "Now playing" : "Tracklist", head, t.heading.x, t.heading.y));
    // front() is reached only when there is exactly one track; an empty list takes the other
    // branch and reads "0 tracks".
    const std::string n =
        one ? "Track " + kit::number (in.tracks.front().number) : std::to_string (in.tracks.size()) + " tracks";
    sprites.push_back (ctx.text.render (n, count, t.heading.right(), t.heading.y));

    // The rule fills the last 2 units of the heading box: a box from 100 to 140 has it from 138 to
    // 140.
    const Rect rule { t.heading.x, t.heading.bottom() - 2, t.heading.w, 2 };
    const Rect used = kit::bounds (sprites);
    // The layer's box must hold both the texts and the rule. With texts from x 100 to 500 and the
    // rule from 90 to 600, x0 is 90 and the width 510.
    const double x0 = std::min (used.x, rule.x), y0 = std::min (used.y, rule.y);
    const Rect all { x0, y0, std::max (used.right(), rule.right()) - x0, std::max (used.bottom(), rule.bottom()) - y0 };
    // The callback refers to this function's locals, so it may run only before the function
    // returns.
    return std::make_unique<PaintedLayer> ("texts",
                                           all,
                                           [&] (cairo_t* cr)
                                           {
                                               for (const auto& s : sprites)
                                                   paintSprite (cr, s);
                                               p.ink.withAlpha (0.85).apply (cr);
                                               cairo_rectangle (cr, rule.x, rule.y, rule.w, rule.h);
                                               cairo_fill (cr);
                                           });
}
} // namespace

void TracklistTemplate::addBackground (TemplateLayers& out, const SceneContext& ctx) const
{
    out.stack.push_back (std::make_unique<PaperLayer> (ctx));
}

void TracklistTemplate::addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    const TracklistLayout t = tracklistLayout (ctx.format, kit::logoAspect (ctx), kit::windowOn (ctx));
    const SceneContext c = kit::with (ctx, t.base);
    // With no background chosen, the cover is the first layer this method adds.
    if (ctx.settings.background != protocol::Background::none)
        out.stack.push_back (std::make_unique<BackdropLayer> (c));
    auto w = std::make_unique<WindowLayer> (c, coverLook (c));
    // The pointer is taken before the move, which leaves `w` null; the list layer below follows
    // the same order.
    out.window = w.get();
    out.stack.push_back (std::move (w));
    out.stack.push_back (words (c, t, in));
    TracklistLayer::Look look;
    look.box = t.list;
    look.maxRow = t.maxRow;
    auto list = std::make_unique<TracklistLayer> (c, in.tracks, look);
    out.trackText = list.get();
    out.stack.push_back (std::move (list));
    if (ctx.settings.style != protocol::BandStyle::none)
        out.stack.push_back (std::make_unique<BandLayer> (c));
    auto date = ctx.style (t.base.dateSize, false, ctx.palette.muted, t.base.date.w, 1);
    date.letterSpacing = 1.5;
    date.alignCentre = t.centred;
    std::vector<Sprite> dateSprite;
    TextStack::place (c, { { in.dateText, date } }, t.base.date, TextStack::Anchor::bottom, dateSprite);
    out.stack.push_back (kit::spritesLayer ("texts", dateSprite));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (c));
}

void TracklistTemplate::addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    // The layout is asked for the thumbnail format whatever format `ctx` carries.
    const TracklistLayout t = tracklistLayout (Format::thumbnail, kit::logoAspect (ctx), kit::windowOn (ctx));
    const SceneContext c = kit::with (ctx, t.base);
    const auto& p = ctx.palette;
    auto w = std::make_unique<WindowLayer> (c, coverLook (c));
    out.window = w.get();
    out.stack.push_back (std::move (w));

    const ThumbWords words = ThumbWords::of (ctx.settings, in);
    auto tag = ctx.style (t.subtitleSize, true, p.accent, 0, 1);
    tag.letterSpacing = 2.5;
    tag.upper = true;
    auto big = ctx.style (t.albumSize, true, p.ink, 0, 3);
    big.letterSpacing = -1;
    big.lineSpacing = 0.92;
    auto artist = ctx.style (t.artistSize, false, p.muted, 0, 2);
    std::vector<Sprite> sprites;
    // A track's thumbnail has no list under its words: they stand in the middle, the album under them.
    const bool list = in.kind == protocol::OutputKind::thumb;
    auto album = ctx.style (t.subtitleSize, true, p.muted, 0, 2);
    album.upper = true;
    album.letterSpacing = 2;
    // The result serves as the height of the placed words: the rows below start from t.words.y
    // plus it. That works because the list case is anchored to the top of t.words; the other case,
    // centred over the cover's height, draws no rows.
    const double used = TextStack::place (c,
                                          { { words.tag, tag, 13, 16 },
                                            { words.big, big, t.albumSize * 0.6, 14 },
                                            { words.artist, artist, 0, 30 },
                                            { list ? std::string() : ctx.settings.album, album } },
                                          list ? t.words : Rect { t.words.x, t.cover.y, t.words.w, t.cover.h },
                                          list ? TextStack::Anchor::top : TextStack::Anchor::middle,
                                          sprites);

    // The first tracks under the words, as on the back of a sleeve.
    if (list && !in.tracks.empty())
    {
        constexpr size_t most = 5;
        constexpr double rowH = 36, size = 21;
        // When the tracks do not all fit, one of the five lines goes to the "more" line. Five
        // tracks give five rows, six give four rows and "+ 2 more", so that line never stands for
        // a single track.
        const size_t shown = in.tracks.size() > most ? most - 1 : in.tracks.size();
        auto num = ctx.style (size, true, p.accent);
        num.tabular = true;
        double nw = 0, nh = 0;
        // Two digits set the width of the number column. Titles start 16 after it and are given
        // the width that is left, so they end at the right edge of the words box.
        ctx.text.measure ("00", num, nw, nh);
        auto row = ctx.style (size, false, p.ink, t.words.w - nw - 16, 1);
        double y = std::round (t.words.y + used + 40);
        // Turns the top of the first row into a baseline. One sample text serves for all rows, so
        // the letters in a title do not shift its line.
        y += ctx.text.baseline ("Hg", row);
        // Rows also stop where they would run into the corner logo: with the corner's top at 600,
        // a baseline may be at most 564.
        for (size_t i = 0; i < shown && y + rowH <= t.base.corner.y; ++i, y += rowH)
        {
            sprites.push_back (kit::onBaseline (c, kit::number (in.tracks[i].number), num, t.words.x, y));
            sprites.push_back (kit::onBaseline (c, in.tracks[i].title, row, t.words.x + nw + 16, y));
        }
        if (shown < in.tracks.size())
        {
            // Recoloured only after the loop, since the titles use the same style; `y` has already
            // moved on to the next line.
            row.colour = p.muted;
            sprites.push_back (kit::onBaseline (
                c, "+ " + std::to_string (in.tracks.size() - shown) + " more", row, t.words.x + nw + 16, y));
        }
    }
    out.stack.push_back (kit::spritesLayer ("texts", sprites));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (c));
}

cards::CardType TracklistTemplate::cardType() const
{
    // A sleeve's list: headings spaced and ruled as the video's, quiet numbers, the count of tracks at the right.
    cards::CardType t;
    // The same share of the text size as the heading spacing in words(); change the two together
    // to keep cards and video alike.
    t.captionTracking = 0.16;
    t.captionMark = cards::CardType::Mark::rule;
    // Equals the cover's corner radius outside the square format.
    t.tileRadius = 22;
    t.accentNumbers = false;
    t.countInHeading = true;
    return t;
}
} // namespace elvane::video
