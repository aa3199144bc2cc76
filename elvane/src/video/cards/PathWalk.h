#pragma once

#include <cairo.h>
#include <cstddef>
#include <vector>

namespace elvane::video::cards
{
/** A path flattened into polylines, measured along its length, so a pen can draw any part of it. */
class PathWalk
{
public:
    struct Point
    {
        double x = 0, y = 0;
    };

    /** Flattens the current path of cr (in cr's user space, to within tolerance px); the path is kept. */
    static PathWalk fromCurrentPath (cairo_t* cr, double tolerance = 0.25);

    /** The polylines themselves, each closed or open, with their points. */
    PathWalk() = default;
    void addPolyline (std::vector<Point> pts, bool closed);

    double length() const { return total; }
    size_t pieces() const { return polys.size(); }
    double pieceLength (size_t i) const;

    /** Adds the stretch between the arc lengths a and b of piece i (a < b; measured from its start) to cr. */
    void addStretch (cairo_t* cr, size_t piece, double a, double b) const;

    /** Adds the first `len` of the whole path, pieces one after another. */
    void addPrefix (cairo_t* cr, double len) const;

    /** The point at arc length s of piece i. */
    Point pointAt (size_t piece, double s) const;

private:
    struct Poly
    {
        std::vector<Point> pts; // closed polylines repeat their first point at the end
        std::vector<double> at; // arc length at each point
    };
    std::vector<Poly> polys;
    double total = 0;
};
} // namespace elvane::video::cards
