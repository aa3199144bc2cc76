#pragma once

#include "video/Layout.h"
#include "video/Surface.h"

namespace elvane::video
{
/** Ways the looks paint the cover outside its window: cropped to fill a box, or as a soft colour field. */
namespace coverart
{
/** Paints the cover cropped to fill r, the crop placed by alignX / alignY (0.5 = centred); nothing without one. */
void fill (cairo_t* cr, cairo_surface_t* cover, const Rect& r, double alignX = 0.5, double alignY = 0.5);

/** A small copy of the cover (longer side `side` px) blurred by a box blur of about `radius` px there. */
Surface blurred (cairo_surface_t* cover, int side, int radius);

/** Box blur of an ARGB surface in place, three passes (close to a Gaussian). */
void blur (cairo_surface_t* argb, int radius);
} // namespace coverart
} // namespace elvane::video
