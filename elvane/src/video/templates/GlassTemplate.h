#pragma once

#include "video/templates/Template.h"

namespace elvane::video
{
/** The light paper look: a soft terrain behind the cover in its glass window, the track text beside it
    and the sound as a band below. */
class GlassTemplate : public Template
{
public:
    protocol::VideoTemplate id() const override { return protocol::VideoTemplate::glass; }
    void addBackground (TemplateLayers& out, const SceneContext& ctx) const override;
    void addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    void addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
};
} // namespace elvane::video
