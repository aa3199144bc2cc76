#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

namespace elvane::video
{
/** The background logo as a window onto the cover ("glass": crisp edge, "reveal": wide soft edge), or, with
    the window off, the cover as a plain tile. Drawn once; it also hides the background visual inside it. */
class WindowLayer : public Layer
{
public:
    explicit WindowLayer (const SceneContext& ctx);
    std::string name() const override { return "window"; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

    /** The window's shape as white on transparent, canvas-sized (for the After Effects export). */
    Surface maskImage() const;

    /** The cover as it fills the window's rectangle, canvas-sized, without the mask. */
    Surface coverImage() const;

private:
    void addShape (cairo_t* cr, double x, double y, double w, double h) const;
    void paintContent (cairo_t* cr, const Rect& r) const;

    Layout layout;
    Palette palette;
    std::string mode;
    const SceneAssets& assets;
    Rect rect; // where the window (or tile) sits
    Sprite overlay;
};
} // namespace elvane::video
