#pragma once

#include "video/Layout.h"

#include <string>

namespace elvane::video
{
/** How a cover meets its place in a picture: its own size, the box it fills there (in pixels of the output,
    4K counted), and whether it is fitted whole into the box or cropped to fill it. */
struct CoverFit
{
    int width = 0, height = 0; // the cover's pixels; 0 when the picture shows no cover
    Rect place;
    bool whole = false;

    /** Beyond twice its own size a picture's edges and lettering turn visibly soft, and the encoder softens
        them further: a cover enlarged more than this looks blurred. */
    static constexpr double mostEnlarged = 2.0;
    /** A cover that keeps less than this share of itself when cropped to its place (a panorama in a square),
        or fills less of its place when fitted whole, loses what it shows. A 16:9 picture in a square keeps
        0.56 of itself and still reads. */
    static constexpr double leastShapeMatch = 0.5;

    /** How much the cover is enlarged to fill its place (below 1: made smaller). */
    double enlargement() const;
    /** The share of the cover that shows when cropped, or of the place it fills when fitted whole: 1 when the
        two have one shape. */
    double shapeMatch() const;

    /** The one warning the picture's cover deserves, its shape first (the worse fault); empty when it fits. */
    std::string warning() const;
};
} // namespace elvane::video
