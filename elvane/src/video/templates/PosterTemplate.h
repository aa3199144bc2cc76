#pragma once

#include "video/templates/Template.h"

namespace elvane::video
{
/** The cover over the whole picture, a light header band across the top with the album as a masthead, and the
    track in large light type over a darkened foot. */
class PosterTemplate : public Template
{
public:
    protocol::VideoTemplate id() const override { return protocol::VideoTemplate::poster; }
    Palette palette (const Palette& fromCover) const override { return darkFrom (fromCover); }
    void addBackground (TemplateLayers& out, const SceneContext& ctx) const override;
    void addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    void addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    void addCardBackground (TemplateLayers& out, const SceneContext& ctx) const override;
    cards::CardType cardType() const override;
    protocol::Transition autoTransition() const override { return protocol::Transition::slide; }
};
} // namespace elvane::video
