#pragma once

#include "protocol/Options.h"
#include "video/cards/MarkLockup.h"

#include <cairo.h>

namespace elvane::video::cards
{
/** The animations of the default mark: each draws the lockup some part of the way through its entrance. */
namespace logomotion
{
/** Draws the lockup as the style has it at u (0 = the start, nothing yet shown; 1 = settled). From u = 1 on
    every style draws exactly the settled lockup; none draws it at once. */
void draw (cairo_t* cr, const MarkLockup& lockup, protocol::LogoMotion style, double u);
} // namespace logomotion
} // namespace elvane::video::cards
