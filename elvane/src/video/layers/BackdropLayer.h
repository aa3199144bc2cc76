#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

namespace elvane::video
{
/** The faint moving background visual: "terrain", "ripple", "contour" or "blobs". It is drawn under the window
    layer, which hides it inside the window. */
class BackdropLayer : public Layer
{
public:
    explicit BackdropLayer (const SceneContext& ctx);
    /** Kept inside an area of the canvas (a template's frame). */
    BackdropLayer (const SceneContext& ctx, const Rect& area);
    std::string name() const override { return "background_visual"; }
    bool soundDriven() const override { return true; }
    bool isStatic() const override { return false; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

private:
    void terrain (cairo_t* cr, const SoundFrame& s) const;
    void ripple (cairo_t* cr, const SoundFrame& s) const;
    void contour (cairo_t* cr, const SoundFrame& s) const;
    void blobs (cairo_t* cr, const SoundFrame& s) const;

    protocol::Background style;
    Layout layout;
    Palette palette;
    Sprite blob; // one soft disc, painted scaled for every blob
    Rect area;   // empty: the whole canvas
};
} // namespace elvane::video
