#pragma once

#include "video/Layout.h"
#include "video/Palette.h"
#include "video/Surface.h"

#include <cairo.h>

namespace elvane::video
{
/** A halo behind the glyphs of a run of text: their shape grown past the ground the legibility rule measures,
    softened, in a shade of the template. It travels with the glyphs' surface, so every way a sprite of words is
    painted (paintSprite) paints its halo first, and a halo needs no place of its own in any layer. */
namespace halo
{
struct Halo
{
    Surface surface; // the halo's pixels, `pad` larger than the glyphs' surface on every side
    int pad = 0;
};

/** Gives a glyph sprite's surface a halo of the shade for letters of that size (px). */
void attach (const Sprite& glyphs, const Colour& shade, double size);

/** The halo of a surface, null when it has none. */
const Halo* of (cairo_surface_t* glyphs);

/** What a sprite covers on the canvas with its halo. */
Rect extent (const Sprite& s);
} // namespace halo
} // namespace elvane::video
