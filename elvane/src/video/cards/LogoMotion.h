#pragma once

#include "video/cards/MarkLockup.h"

#include <cairo.h>
#include <string>

namespace elvane::video::cards
{
/** The animations of the default mark: each draws the lockup some part of the way through its entrance. */
namespace logomotion
{
/** Whether a style is one of the animations ("none" is not: it is the still lockup). */
bool known (const std::string& style);

/** Draws the lockup as the style has it at u (0 = the start, nothing yet shown; 1 = settled). From u = 1 on
    every style draws exactly the settled lockup; an unknown style or "none" draws it at once. */
void draw (cairo_t* cr, const MarkLockup& lockup, const std::string& style, double u);
} // namespace logomotion
} // namespace elvane::video::cards
