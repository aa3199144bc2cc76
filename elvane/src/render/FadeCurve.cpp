#include "render/FadeCurve.h"

#include <algorithm>
#include <cmath>

namespace elvane::render
{
Curve curveFromName (const std::string& name)
{
    if (name == "equal_power")
        return Curve::EqualPower;
    if (name == "linear")
        return Curve::Linear;
    return Curve::Log;
}

double fadeIn (Curve curve, double x)
{
    x = std::clamp (x, 0.0, 1.0);
    switch (curve)
    {
        case Curve::Linear:
            return x;
        case Curve::EqualPower:
            return std::sin (x * M_PI / 2.0);
        case Curve::Log:
            break;
    }
    return std::log10 (1.0 + 9.0 * x);
}
} // namespace elvane::render
