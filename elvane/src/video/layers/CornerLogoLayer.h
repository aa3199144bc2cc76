#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

namespace elvane::video
{
/** The small label logo in the corner: the chosen PNG with its transparency, or the default mark with its name. */
class CornerLogoLayer : public Layer
{
public:
    explicit CornerLogoLayer (const SceneContext& ctx);
    std::string name() const override { return "logo"; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

private:
    Sprite sprite;
};
} // namespace elvane::video
