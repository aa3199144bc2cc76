#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

#include <functional>
#include <optional>

namespace elvane::video
{
/** The background logo as a window onto the cover ("glass": crisp edge, "reveal": wide soft edge), or, with
    the window off, the cover as a plain tile. Drawn once; it also hides the background visual inside it. */
class WindowLayer : public Layer
{
public:
    /** How a template dresses the window and the plain tile; the defaults are the glass look's. */
    struct Look
    {
        double tileScale = 0.9; // the tile's side (window off) against the shorter side of the window's box
        double tileRadius = 18;
        std::optional<Colour> shadow; // default: the palette's ink, faint
        double shadowBlur = 40, shadowDx = 0, shadowDy = 18;
        bool sheen = true; // the glassy light across the window and its lit rim
        double border = 0; // a frame of borderColour inside the tile's edge, px (window off)
        Colour borderColour { 1, 1, 1 };
        std::function<void (cairo_t*)> backing; // what the soft edge of "reveal" fades into; default the paper
    };

    explicit WindowLayer (const SceneContext& ctx);
    WindowLayer (const SceneContext& ctx, Look look);
    std::string name() const override { return "window"; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

    /** The window's shape as white on transparent, canvas-sized (for the After Effects export). */
    Surface maskImage() const;

    /** The cover as it fills the window's rectangle, canvas-sized, without the mask. */
    Surface coverImage() const;

    /** The box the cover is cropped to fill: the window's, or the plain tile's. */
    const Rect& box() const { return rect; }

private:
    void addShape (cairo_t* cr, double x, double y, double w, double h) const;
    void paintContent (cairo_t* cr, const Rect& r) const;

    Layout layout;
    Palette palette;
    protocol::LogoWindow mode;
    const SceneAssets& assets;
    Look look;
    Rect rect; // where the window (or tile) sits
    Sprite overlay;
};
} // namespace elvane::video
