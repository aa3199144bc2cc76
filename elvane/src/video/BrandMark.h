#pragma once

#include <cairo.h>

namespace elvane::video
{
/** The default label mark, drawn as a vector path in its own 431.098 x 458.495 design box. */
namespace brandmark
{
constexpr double boxWidth = 431.098;
constexpr double boxHeight = 458.495;
constexpr double aspect = boxWidth / boxHeight;

/** Adds the mark's outline to the current path, scaled to fill the rectangle (its aspect is kept by the caller). */
void addPath (cairo_t* cr, double x, double y, double w, double h);
} // namespace brandmark
} // namespace elvane::video
