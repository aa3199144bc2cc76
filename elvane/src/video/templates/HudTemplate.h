#pragma once

#include "video/templates/Template.h"

namespace elvane::video
{
/** An instrument display: black with a fine grid and frame lines, bracketed boxes, a running clock and the
    current track's progress. */
class HudTemplate : public Template
{
public:
    protocol::VideoTemplate id() const override { return protocol::VideoTemplate::hud; }
    Palette palette (const Palette& fromCover) const override { return neonFrom (fromCover); }
    void addBackground (TemplateLayers& out, const SceneContext& ctx) const override;
    void addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    void addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    cards::CardType cardType() const override;
    protocol::Transition autoTransition() const override { return protocol::Transition::glitch; }
};
} // namespace elvane::video
