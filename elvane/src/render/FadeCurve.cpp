/*
 * Turns a fade position into a gain; log leaves the switch for the last line, giving about 0.74 at
 * the midpoint.
 */
#include "render/FadeCurve.h"

#include <algorithm>
#include <cmath>

namespace elvane::render
{
double fadeIn (Curve curve, double x)
{
    x = std::clamp (x, 0.0, 1.0);
    switch (curve)
    {
        case Curve::linear:
            return x;
        case Curve::equalPower:
            return std::sin (x * M_PI / 2.0);
        case Curve::log:
            break;
    }
    return std::log10 (1.0 + 9.0 * x);
}
} // namespace elvane::render
