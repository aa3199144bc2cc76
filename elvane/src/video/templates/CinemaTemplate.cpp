#include "video/templates/CinemaTemplate.h"

#include "video/Fonts.h"
#include "video/layers/BackdropLayer.h"
#include "video/layers/BandLayer.h"
#include "video/layers/CornerLogoLayer.h"
#include "video/layers/CoverFieldLayer.h"
#include "video/layers/PaintedLayer.h"
#include "video/layers/TrackBlocksLayer.h"
#include "video/layers/WindowLayer.h"
#include "video/templates/CinemaLayout.h"
#include "video/templates/TemplateKit.h"
#include "video/templates/TextStack.h"

#include <algorithm>
#include <cmath>

namespace elvane::video
{
namespace
{
const CoverFieldLayer::Look field { 0.70, 0.70 };
const Colour barColour { 0.0, 0.0, 0.0, 0.92 };
/** Space kept between the words and the cover beside them, px. */
constexpr double coverGap = 48;
/** Between the name and the subtitle in the top bar, px. */
constexpr double barGap = 48;
/** A name too long for the bar is set smaller, down to this share of the header's size, before it is cut. */
constexpr double smallestHeader = 0.75;
/** Space kept between the big number and a cover above it, px. */
constexpr double numberGap = 12;

/** The title face: the serif whatever the chosen font (its CJK fallbacks stay). */
TextStyle serif (const SceneContext& ctx, double size, const Colour& c, double maxWidth, int lines)
{
    TextStyle s = ctx.style (size, false, c, maxWidth, lines);
    s.families = fonts::familiesFor (protocol::VideoFont::serif);
    s.bold = false;
    return s;
}

/** Small capitals spaced out: the credits' lettering. */
TextStyle spaced (const SceneContext& ctx, double size, const Colour& c, double maxWidth = 0)
{
    TextStyle s = ctx.style (size, false, c, maxWidth, 1);
    s.upper = true;
    s.letterSpacing = size * 0.28;
    return s;
}

WindowLayer::Look coverLook (const SceneContext& ctx)
{
    WindowLayer::Look look;
    look.tileScale = 1.0;
    look.tileRadius = 4;
    look.shadow = Colour { 0, 0, 0, 0.65 };
    look.shadowBlur = 70;
    look.shadowDy = 24;
    look.sheen = false;
    look.backing = [&ctx] (cairo_t* cr) { CoverFieldLayer::paint (cr, ctx, field); };
    return look;
}

/** A letterbox bar with words on it. */
std::unique_ptr<Layer> bar (const Rect& r, const std::vector<Sprite>& words)
{
    return std::make_unique<PaintedLayer> ("texts",
                                           r,
                                           [&] (cairo_t* cr)
                                           {
                                               barColour.apply (cr);
                                               cairo_rectangle (cr, r.x, r.y, r.w, r.h);
                                               cairo_fill (cr);
                                               for (const auto& s : words)
                                                   paintSprite (cr, s);
                                           });
}

/** One line centred in a bar's height: at the left of the box, or at its right end. */
Sprite inBar (const SceneContext& ctx, const std::string& text, TextStyle st, const Rect& box, bool right)
{
    if (text.empty())
        return {};
    double w = 0, h = 0;
    st.alignRight = right;
    ctx.text.measure (text, st, w, h);
    return ctx.text.render (text, st, right ? box.right() : box.x, std::round (box.y + (box.h - h) / 2));
}

TrackBlocksLayer::Block trackBlock (const SceneContext& ctx, const CinemaLayout& c, const TrackInfo& t)
{
    const auto& p = ctx.palette;
    TrackBlocksLayer::Block b;
    auto ns = serif (ctx, c.numberSize, p.accent, 0, 1);
    ns.letterSpacing = -c.numberSize * 0.02;
    ns.tabular = true;
    const std::string num = kit::number (t.number);
    Sprite number = ctx.text.render (num, ns, c.number.x, c.number.y);
    // The number keeps clear of the cover (under it in vertical videos): whatever part of it lay on the
    // picture would be lost in it.
    double numberY = c.number.y;
    if (const Rect box { number.x, number.y, number.w, number.h }; box.intersects (c.base.window))
    {
        const double down = c.base.window.bottom() + numberGap - box.y;
        numberY += down;
        number.y += down;
    }
    b.push_back ({ std::move (number), 0.5 });

    // The title stands just under the number's baseline (figures have no descenders).
    Rect box = c.title;
    box.y = std::round (numberY + ctx.text.baseline (num, ns) + c.numberSize * 0.10);
    // Where that is still beside the cover (square videos), the words keep to the cover's left.
    if (box.y < c.cover.bottom() && c.cover.x > box.x)
        box.w = std::min (box.w, c.cover.x - coverGap - box.x);
    auto ts = serif (ctx, c.titleSize, p.ink, box.w, 2);
    ts.lineSpacing = 0.92;
    std::vector<Sprite> words;
    const double h = TextStack::place (ctx,
                                       { { t.title.empty() ? "\u2014" : t.title, ts, c.titleSize * 0.58, 22 } },
                                       box,
                                       TextStack::Anchor::top,
                                       words);
    for (auto& s : words)
        b.push_back ({ std::move (s), 1.0 });
    words.clear();
    const double ruleY = std::round (box.y + h + 22);
    Sprite rule;
    rule.surface = makeImageSurface (72, 2);
    if (rule.surface)
    {
        cairo_t* cr = cairo_create (rule.surface.get());
        p.accent.apply (cr);
        cairo_paint (cr);
        cairo_destroy (cr);
        rule = Sprite { std::move (rule.surface), c.title.x, ruleY, 72, 2 };
    }
    b.push_back ({ std::move (rule), 1.2 });
    if (!t.artist.empty())
        b.push_back (
            { ctx.text.render (t.artist, spaced (ctx, c.artistSize, p.muted, box.w), c.title.x, ruleY + 22), 1.4 });
    return b;
}
} // namespace

void CinemaTemplate::addBackground (TemplateLayers& out, const SceneContext& ctx) const
{
    out.stack.push_back (std::make_unique<CoverFieldLayer> (ctx, field));
}

void CinemaTemplate::addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    const CinemaLayout c = cinemaLayout (ctx.format, kit::logoAspect (ctx), kit::windowOn (ctx));
    const SceneContext s = kit::with (ctx, c.base);
    const auto& p = ctx.palette;
    if (ctx.settings.background != protocol::Background::none)
        out.stack.push_back (std::make_unique<BackdropLayer> (s));

    auto head = spaced (s, c.headerSize, p.ink, c.header.w * 0.55);
    auto sub = spaced (s, c.headerSize * 0.9, p.muted, c.header.w * 0.4);
    auto date = spaced (s, c.base.dateSize, p.muted, c.base.date.w);
    if (c.headerInBar)
    {
        std::vector<Sprite> top, bottom;
        // The name has the bar but for what the subtitle takes, and is set smaller before it is cut.
        double subW = 0, subH = 0;
        if (!ctx.settings.subtitle.empty())
            s.text.measure (ctx.settings.subtitle, sub, subW, subH);
        head.maxWidth = std::max (head.maxWidth, c.header.w - std::min (subW, sub.maxWidth) - barGap);
        head = s.text.shrunk (ctx.settings.album, head, c.headerSize * smallestHeader);
        top.push_back (inBar (s, ctx.settings.album, head, c.header, false));
        top.push_back (inBar (s, ctx.settings.subtitle, sub, c.header, true));
        bottom.push_back (inBar (s, in.dateText, date, c.base.date, false));
        out.stack.push_back (bar ({ 0, 0, (double) c.base.width, c.bar }, top));
        out.stack.push_back (bar ({ 0, c.base.height - c.bar, (double) c.base.width, c.bar }, bottom));
    }
    else
    {
        std::vector<Sprite> words;
        // Stacked, the name and the subtitle each have the header's whole width.
        head.maxLines = 2;
        head.maxWidth = c.header.w;
        sub.maxWidth = c.header.w;
        TextStack::place (s,
                          { { ctx.settings.album, head, 0, 10 }, { ctx.settings.subtitle, sub } },
                          c.header,
                          TextStack::Anchor::top,
                          words);
        TextStack::place (s, { { in.dateText, date } }, c.base.date, TextStack::Anchor::top, words);
        out.stack.push_back (kit::spritesLayer ("texts", words));
    }

    auto w = std::make_unique<WindowLayer> (s, coverLook (s));
    out.window = w.get();
    out.stack.push_back (std::move (w));
    std::vector<TrackBlocksLayer::Block> blocks;
    for (const auto& t : in.tracks)
        blocks.push_back (trackBlock (s, c, t));
    auto tracks = std::make_unique<TrackBlocksLayer> (std::move (blocks));
    out.trackText = tracks.get();
    out.stack.push_back (std::move (tracks));
    if (ctx.settings.style != protocol::BandStyle::none)
        out.stack.push_back (std::make_unique<BandLayer> (s));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (s));
}

void CinemaTemplate::addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    const CinemaLayout c = cinemaLayout (Format::thumbnail, kit::logoAspect (ctx), kit::windowOn (ctx));
    const SceneContext s = kit::with (ctx, c.base);
    const auto& p = ctx.palette;
    out.stack.push_back (bar ({ 0, 0, (double) c.base.width, c.bar }, {}));
    out.stack.push_back (bar ({ 0, c.base.height - c.bar, (double) c.base.width, c.bar }, {}));
    auto w = std::make_unique<WindowLayer> (s, coverLook (s));
    out.window = w.get();
    out.stack.push_back (std::move (w));

    const ThumbWords words = ThumbWords::of (ctx.settings, in);
    auto big = serif (s, c.titleSize, p.ink, 0, 3);
    big.lineSpacing = 0.9;
    std::vector<Sprite> sprites;
    TextStack::place (s,
                      { { words.tag, spaced (s, c.headerSize, p.accent), 12, 22 },
                        { words.big, big, c.titleSize * 0.55, 24 },
                        { words.artist, spaced (s, c.artistSize, p.muted) } },
                      c.words,
                      TextStack::Anchor::middle,
                      sprites);
    out.stack.push_back (kit::spritesLayer ("texts", sprites));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (s));
}

void CinemaTemplate::addCardBackground (TemplateLayers& out, const SceneContext& ctx) const
{
    addBackground (out, ctx);
    // The cards stand between the video's letterbox bars.
    const CinemaLayout c = cinemaLayout (Format::landscape, kit::logoAspect (ctx), false);
    const double w = ctx.layout.width, h = ctx.layout.height;
    out.stack.push_back (bar ({ 0, 0, w, c.bar }, {}));
    out.stack.push_back (bar ({ 0, h - c.bar, w, c.bar }, {}));
}

cards::CardType CinemaTemplate::cardType() const
{
    // The serif of the video's titles, light captions spaced out like its credits, a near-square tile.
    cards::CardType t;
    t.displayFamilies = fonts::familiesFor (protocol::VideoFont::serif);
    t.displayBold = false;
    t.captionBold = false;
    t.captionTracking = 0.28;
    t.tileRadius = 4;
    return t;
}
} // namespace elvane::video
