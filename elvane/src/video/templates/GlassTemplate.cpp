/*
 * Assembles the glass look by pushing shared layers onto the template's stack, with no layout or
 * drawing of its own: every layer reads the context as it was passed in. The video and the
 * thumbnail both record their window layer in the output, and the video its track text as well.
 */
#include "video/templates/GlassTemplate.h"

#include "video/layers/BackdropLayer.h"
#include "video/layers/BandLayer.h"
#include "video/layers/CornerLogoLayer.h"
#include "video/layers/HeaderTextLayer.h"
#include "video/layers/PaperLayer.h"
#include "video/layers/ThumbTextLayer.h"
#include "video/layers/TrackTextLayer.h"
#include "video/layers/WindowLayer.h"

namespace elvane::video
{
void GlassTemplate::addBackground (TemplateLayers& out, const SceneContext& ctx) const
{
    out.stack.push_back (std::make_unique<PaperLayer> (ctx));
}

void GlassTemplate::addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    if (ctx.settings.background != protocol::Background::none)
        out.stack.push_back (std::make_unique<BackdropLayer> (ctx));
    auto w = std::make_unique<WindowLayer> (ctx);
    // Taken before the move, which leaves w null. The stack then owns the layer, so this plain
    // pointer is good only as long as the stack keeps it.
    out.window = w.get();
    out.stack.push_back (std::move (w));
    out.stack.push_back (std::make_unique<HeaderTextLayer> (ctx, in.dateText));
    auto t = std::make_unique<TrackTextLayer> (ctx, in.tracks);
    out.trackText = t.get();
    out.stack.push_back (std::move (t));
    // With the style set to none no band layer exists at all.
    if (ctx.settings.style != protocol::BandStyle::none)
        out.stack.push_back (std::make_unique<BandLayer> (ctx));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (ctx));
}

void GlassTemplate::addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    auto w = std::make_unique<WindowLayer> (ctx);
    out.window = w.get();
    out.stack.push_back (std::move (w));
    const ThumbWords words = ThumbWords::of (ctx.settings, in);
    out.stack.push_back (std::make_unique<ThumbTextLayer> (ctx, words.tag, words.big, words.artist));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (ctx));
}
} // namespace elvane::video
