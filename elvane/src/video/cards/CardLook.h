#pragma once

#include "video/Palette.h"
#include "video/SceneContext.h"
#include "video/TextRenderer.h"
#include "video/cards/CardType.h"

#include <cairo.h>
#include <string>

namespace elvane::video::cards
{
/** The colours and type of the cards, chosen for the background they stand on: on the template's own ground
    its own colours, on a chosen picture the palette's dark ink where it is light and light ink where dark; and
    the template's lettering. */
struct CardLook
{
    Colour ink, muted, accent, rule;
    bool onDark = false;
    std::string families; // the video's font
    bool hasBold = true;
    CardType type;

    /** Text in the video's font. */
    TextStyle style (double size, bool bold, const Colour& c, double maxWidth = 0, int maxLines = 1) const;
    /** The big words in the template's face. */
    TextStyle display (double size, const Colour& c, double maxWidth = 0, int maxLines = 1) const;

    /** The look for a background picture (its middle decides light or dark); ownGround: the picture is the
        template's own background, whose palette the template chose to read on it. */
    static CardLook
    forBackground (const SceneContext& ctx, cairo_surface_t* background, const CardType& type, bool ownGround);
};

/** Mean relative luminance of a region of an image surface (0 black to 1 white). */
double meanLuminance (cairo_surface_t* s, double x, double y, double w, double h);
} // namespace elvane::video::cards
