#pragma once

#include "video/templates/Template.h"

namespace elvane::video
{
/** Dark and wide: the cover blurred into a dark field between letterbox bars, a big track number, a serif title
    and the cover itself to the side. */
class CinemaTemplate : public Template
{
public:
    protocol::VideoTemplate id() const override { return protocol::VideoTemplate::cinema; }
    Palette palette (const Palette& fromCover) const override { return darkFrom (fromCover); }
    void addBackground (TemplateLayers& out, const SceneContext& ctx) const override;
    void addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    void addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    void addCardBackground (TemplateLayers& out, const SceneContext& ctx) const override;
    cards::CardType cardType() const override;
    protocol::Transition autoTransition() const override { return protocol::Transition::fade; }
};
} // namespace elvane::video
