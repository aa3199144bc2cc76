#pragma once

#include "video/templates/Template.h"

namespace elvane::video
{
/** Bright and playful: a field of the cover's hue with a halftone corner, the cover and the track on white
    cards with hard shadows, rounded badges for the album, the number and the date. */
class PopTemplate : public Template
{
public:
    protocol::VideoTemplate id() const override { return protocol::VideoTemplate::pop; }
    Palette palette (const Palette& fromCover) const override { return brightFrom (fromCover); }
    void addBackground (TemplateLayers& out, const SceneContext& ctx) const override;
    void addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    void addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    cards::CardType cardType() const override;
    protocol::Transition autoTransition() const override { return protocol::Transition::slide; }
};
} // namespace elvane::video
