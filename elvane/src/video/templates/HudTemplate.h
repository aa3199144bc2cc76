#pragma once

#include "video/templates/Template.h"

namespace elvane::video
{
/** An instrument display: black with a fine grid and frame lines, bracketed boxes, a running clock and the
    current track's progress. */
class HudTemplate : public Template
{
public:
    std::string name() const override { return "hud"; }
    Palette palette (const Palette& fromCover) const override { return neonFrom (fromCover); }
    void addBackground (TemplateLayers& out, const SceneContext& ctx) const override;
    void addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    void addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    std::string autoTransition() const override { return "glitch"; }
};
} // namespace elvane::video
