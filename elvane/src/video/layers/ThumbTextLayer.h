#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

#include <vector>

namespace elvane::video
{
/** The thumbnail's words: a small tag line ("Crossfade Demo · subtitle"), the big name and the artist. */
class ThumbTextLayer : public Layer
{
public:
    ThumbTextLayer (const SceneContext& ctx, const std::string& tag, const std::string& big, const std::string& artist);
    std::string name() const override { return "texts"; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

private:
    std::vector<Sprite> sprites;
    Rect pill;
    Colour pillColour;
};
} // namespace elvane::video
