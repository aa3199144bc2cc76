#pragma once

#include "video/templates/Template.h"

namespace elvane::video
{
/** The whole track list beside the cover, the current track on a sliding bar of the cover's colour. */
class TracklistTemplate : public Template
{
public:
    protocol::VideoTemplate id() const override { return protocol::VideoTemplate::tracklist; }
    void addBackground (TemplateLayers& out, const SceneContext& ctx) const override;
    void addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    void addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    cards::CardType cardType() const override;
    protocol::Transition autoTransition() const override { return protocol::Transition::slide; }
};
} // namespace elvane::video
