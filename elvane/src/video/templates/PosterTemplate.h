#pragma once

#include "video/templates/Template.h"

namespace elvane::video
{
/** The cover over the whole picture, a light header band across the top with the album as a masthead, and the
    track in large light type over a darkened foot. */
class PosterTemplate : public Template
{
public:
    std::string name() const override { return "poster"; }
    Palette palette (const Palette& fromCover) const override { return darkFrom (fromCover); }
    void addBackground (TemplateLayers& out, const SceneContext& ctx) const override;
    void addVideoLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    void addThumbnailLayers (TemplateLayers& out, const SceneContext& ctx, const TemplateInput& in) const override;
    std::string autoTransition() const override { return "slide"; }
};
} // namespace elvane::video
