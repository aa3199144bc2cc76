#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

namespace elvane::video
{
/** The light template background: a soft radial wash from the paper colour to its edge tone. */
class PaperLayer : public Layer
{
public:
    explicit PaperLayer (const SceneContext& ctx);
    std::string name() const override { return "background"; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

    /** Fills the whole canvas with the paper (used under cards and in the window's soft edge). */
    static void paint (cairo_t* cr, const Layout& l, const Palette& p);

private:
    Sprite sprite;
};
} // namespace elvane::video
