#pragma once

#include "video/Surface.h"

namespace elvane::video
{
/** Alpha-mask helpers for the logo window, used once per video (not per frame). */
namespace mask
{
/** A8 surface of size w x h. */
Surface makeA8 (int w, int h);

/** Box blur of an A8 surface, three passes (close to a Gaussian of sigma ~ radius / 1.7). */
void blur (cairo_surface_t* a8, int radius);

/** Grows the opaque area by about r px (blur, then a steep threshold). */
void dilate (cairo_surface_t* a8, int r);
} // namespace mask
} // namespace elvane::video
