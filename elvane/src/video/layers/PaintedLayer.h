#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

#include <functional>
#include <string>

namespace elvane::video
{
/** A still piece of a template (a background, a frame, a panel, a set of words), drawn once into a sprite of its
    bounds. The name tells the After Effects export where it belongs: "background" or "texts". */
class PaintedLayer : public Layer
{
public:
    /** Draws in canvas coordinates; only what falls inside the bounds is kept. */
    using Painter = std::function<void (cairo_t*)>;

    PaintedLayer (std::string name, const Rect& bounds, const Painter& paint);
    std::string name() const override { return layerName; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

private:
    std::string layerName;
    Sprite sprite;
};
} // namespace elvane::video
