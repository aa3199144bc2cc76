#pragma once

#include "video/templates/Template.h"

namespace elvane::video
{
/** The whole track list beside the cover, the current track on a sliding bar of the cover's colour. */
class TracklistTemplate : public Template
{
public:
    std::string name() const override { return "tracklist"; }
    void addBackground (TemplateLayers& out, const SceneContext& ctx) const override;
    void addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    void addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    std::string autoTransition() const override { return "slide"; }
};
} // namespace elvane::video
