#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

#include <memory>
#include <string>
#include <vector>

namespace elvane::video
{
class Template;
}

namespace elvane::video::cards
{
/** What the cards stand on: the chosen card background image (filled to the screen under a scrim that keeps
    text readable), else the template's own background. */
class CardBackground
{
public:
    bool build (const SceneContext& ctx,
                const Template& look,
                const std::string& imagePath,
                std::vector<std::string>& warnings);

    /** Paints the whole canvas as it is at time t: replacing what was there, or over it at an opacity below 1.
        Thread-safe. */
    void paint (cairo_t* cr, double t, double opacity = 1) const;

    /** The background at time 0 (its colours choose the cards' look; the export writes it). */
    cairo_surface_t* picture() const { return still.get(); }

    /** Whether it is the template's own background rather than a chosen picture. */
    bool ownGround() const { return fromTemplate; }

private:
    Surface still;
    std::vector<std::unique_ptr<Layer>> live; // a template background that moves; empty when it is still
    bool fromTemplate = true;
};

/** Fills a w x h canvas with an image, cropped to fill, under a light or dark scrim chosen by its brightness. */
Surface filledBackground (cairo_surface_t* image, int w, int h);
} // namespace elvane::video::cards
