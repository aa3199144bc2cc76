#pragma once

#include <cairo.h>

namespace elvane::video
{
/** Adds a closed rounded rectangle to the path; the radius is kept to half the shorter side. */
void addRoundedRect (cairo_t* cr, double x, double y, double w, double h, double radius);
} // namespace elvane::video
