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
    if (ctx.settings.background != "none")
        out.stack.push_back (std::make_unique<BackdropLayer> (ctx));
    auto w = std::make_unique<WindowLayer> (ctx);
    out.window = w.get();
    out.stack.push_back (std::move (w));
    out.stack.push_back (std::make_unique<HeaderTextLayer> (ctx, in.dateText));
    auto t = std::make_unique<TrackTextLayer> (ctx, in.tracks);
    out.trackText = t.get();
    out.stack.push_back (std::move (t));
    if (ctx.settings.style != "none")
        out.stack.push_back (std::make_unique<BandLayer> (ctx));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (ctx));
}

void GlassTemplate::addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const
{
    auto w = std::make_unique<WindowLayer> (ctx);
    out.window = w.get();
    out.stack.push_back (std::move (w));
    std::string tag, big, artist = in.artist;
    if (in.kind == "thumb")
    {
        tag = "Crossfade Demo";
        if (!ctx.settings.subtitle.empty())
            tag += " \u00b7 " + ctx.settings.subtitle;
        big = ctx.settings.album;
    }
    else
    {
        tag = ctx.settings.subtitle;
        big = in.tracks.empty() ? ctx.settings.album : in.tracks.front().title;
        if (!in.tracks.empty() && ctx.settings.artist.empty())
            artist = in.tracks.front().artist;
    }
    out.stack.push_back (std::make_unique<ThumbTextLayer> (ctx, tag, big, artist));
    out.stack.push_back (std::make_unique<CornerLogoLayer> (ctx));
}
} // namespace elvane::video
