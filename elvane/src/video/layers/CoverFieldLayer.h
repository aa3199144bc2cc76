#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

namespace elvane::video
{
/** A dark field of the cover's colours: the cover blurred past recognition under a veil of the palette's
    background, darker towards the edges. Without a cover, the veil's own gradient. */
class CoverFieldLayer : public Layer
{
public:
    struct Look
    {
        double veil = 0.72;     // how much of the palette's background lies over the blurred cover
        double vignette = 0.65; // how dark the corners get
    };

    CoverFieldLayer (const SceneContext& ctx, const Look& look);
    std::string name() const override { return "background"; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

    /** Paints the field over the whole canvas (also what a soft window edge fades into). */
    static void paint (cairo_t* cr, const SceneContext& ctx, const Look& look);

private:
    Sprite sprite;
};
} // namespace elvane::video
