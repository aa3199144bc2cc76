#pragma once

#include "video/Palette.h"
#include "video/SceneContext.h"
#include "video/TextRenderer.h"

#include <cairo.h>
#include <string>

namespace elvane::video::cards
{
/** The colours and type of the cards, chosen for the background they stand on: the palette's dark ink on a
    light background, light ink on a dark one. */
struct CardLook
{
    Colour ink, muted, accent, rule;
    bool onDark = false;
    std::string families; // the video's font
    bool hasBold = true;

    TextStyle style (double size, bool bold, const Colour& c, double maxWidth = 0, int maxLines = 1) const;

    /** The look for a background picture (its middle decides light or dark). */
    static CardLook forBackground (const SceneContext& ctx, cairo_surface_t* background);
};

/** Mean relative luminance of a region of an image surface (0 black to 1 white). */
double meanLuminance (cairo_surface_t* s, double x, double y, double w, double h);
} // namespace elvane::video::cards
