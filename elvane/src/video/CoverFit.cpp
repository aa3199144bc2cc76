/*
 * Judges how well a cover suits the box it is drawn in. warning() combines the two measures, scale
 * and shape, and reports at most one problem; unknown sizes give the neutral value 1 or no
 * warning.
 */
#include "video/CoverFit.h"

#include "core/Messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace elvane::video
{
double CoverFit::enlargement() const
{
    if (width <= 0 || height <= 0)
        return 1;
    // An 800x400 cover in a 400x400 box gives 0.5 across and 1 down: fitted whole it takes 0.5,
    // cropped it takes 1.
    const double across = place.w / width, down = place.h / height;
    return whole ? std::min (across, down) : std::max (across, down);
}

double CoverFit::shapeMatch() const
{
    if (width <= 0 || height <= 0 || place.w <= 0 || place.h <= 0)
        return 1;
    const double cover = (double) width / height, box = place.w / place.h;
    // Taking the smaller ratio treats too wide and too tall alike: 3:1 or 1:3 in a square both
    // give 0.33.
    return std::min (cover / box, box / cover);
}

std::string CoverFit::warning() const
{
    if (width <= 0 || height <= 0 || place.w < 1 || place.h < 1)
        return {};
    const auto px = [] (double v) { return std::to_string ((long) std::lround (v)); };
    const std::string size = std::to_string (width) + "\u00d7" + std::to_string (height);
    const std::string box = px (place.w) + "\u00d7" + px (place.h);
    if (shapeMatch() < leastShapeMatch)
        return whole ? tr ("The cover is {0} px, far from the shape of its {1} px place in the picture: it fills only "
                           "a strip of it",
                           { size, box })
                     : tr ("The cover is {0} px, far from the shape of its {1} px place in the picture: most of it "
                           "is cut away",
                           { size, box });
    if (enlargement() > mostEnlarged)
    {
        // One decimal below ten, as in 2.5, and none from there on.
        char times[16];
        std::snprintf (times, sizeof (times), enlargement() < 10 ? "%.1f" : "%.0f", enlargement());
        return tr ("The cover is only {0} px: it is enlarged {1} times to fill its {2} px place in the picture and "
                   "looks blurred",
                   { size, times, box });
    }
    return {};
}
} // namespace elvane::video
