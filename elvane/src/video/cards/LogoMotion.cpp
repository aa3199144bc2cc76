/*
 * Hands each frame of a logo motion to the groups in turn until one claims the style; the settled
 * and blank ends are dealt with before that.
 */
#include "video/cards/LogoMotion.h"

#include "video/cards/LogoMotionParts.h"

namespace elvane::video::cards::logomotion
{
void draw (cairo_t* cr, const MarkLockup& lockup, protocol::LogoMotion style, double u)
{
    // Tested before u <= 0, so that none shows the lockup even at u = 0.
    if (u >= 1 || style == protocol::LogoMotion::none)
    {
        lockup.drawSettled (cr);
        return;
    }
    if (u <= 0)
        return;
    using namespace motionparts;
    cairo_save (cr);
    if (!drawMove (cr, lockup, style, u) && !drawLines (cr, lockup, style, u))
        drawReveal (cr, lockup, style, u);
    cairo_restore (cr);
}
} // namespace elvane::video::cards::logomotion
