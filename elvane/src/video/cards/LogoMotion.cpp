#include "video/cards/LogoMotion.h"

#include "protocol/ConfigSchema.h"
#include "video/cards/LogoMotionParts.h"

namespace elvane::video::cards::logomotion
{
bool known (const std::string& style) { return protocol::values::isOneOf (style, protocol::values::logoMotion); }

void draw (cairo_t* cr, const MarkLockup& lockup, const std::string& style, double u)
{
    if (u >= 1 || !known (style))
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
