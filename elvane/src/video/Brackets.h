#pragma once

#include "video/Layout.h"
#include "video/Palette.h"

#include <cairo.h>

namespace elvane::video
{
/** Strokes four corner brackets on a box's corners, each arm `len` long, as an instrument frames what it aims at. */
void strokeBrackets (cairo_t* cr, const Rect& r, double len, double width, const Colour& c);
} // namespace elvane::video
