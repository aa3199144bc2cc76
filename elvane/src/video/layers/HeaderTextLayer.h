#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

#include <vector>

namespace elvane::video
{
/** The fixed texts of a video: album name with the subtitle below it (top left) and the date line (bottom left). */
class HeaderTextLayer : public Layer
{
public:
    HeaderTextLayer (const SceneContext& ctx, const std::string& dateText);
    std::string name() const override { return "texts"; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

private:
    std::vector<Sprite> sprites;
};
} // namespace elvane::video
