#pragma once

#include "video/Layout.h"
#include "video/Palette.h"
#include "video/Surface.h"
#include "video/TextRenderer.h"
#include "video/cards/PathWalk.h"

#include <string>
#include <vector>

namespace elvane::video::cards
{
/** The default mark with the label's name beside it ("stacked": in two lines, "inline": in one), laid out
    once around a centre point; the logo motions animate its parts. */
class MarkLockup
{
public:
    struct Letter
    {
        Sprite sprite;
        int line = 0;
    };

    MarkLockup (TextRenderer& text, const Colour& ink, bool inlineName, double markHeight, double cx, double cy);

    /** The width a lockup of that mark height takes (to fit it before it is made). */
    static double widthFor (TextRenderer& text, bool inlineName, double markHeight);

    const Rect& bounds() const { return box; }
    const Rect& markRect() const { return mark; }
    const std::vector<Letter>& letters() const { return name; }
    /** The mark's outline on the canvas: the body first, then the head. */
    const PathWalk& outline() const { return walk; }
    const Colour& colour() const { return ink; }

    /** Adds the mark's outline to cr's path. */
    void addMarkPath (cairo_t* cr) const;
    /** Fills the mark in the ink at that alpha. */
    void fillMark (cairo_t* cr, double alpha = 1) const;
    /** Paints letter i, moved and scaled about its own centre. */
    void
    drawLetter (cairo_t* cr, size_t i, double alpha, double dx = 0, double dy = 0, double sx = 1, double sy = 1) const;
    /** The finished lockup, pre-drawn (every motion ends on exactly this picture). */
    const Sprite& settled() const { return still; }
    void drawSettled (cairo_t* cr, double alpha = 1) const;

private:
    Colour ink;
    Rect box, mark;
    std::vector<Letter> name;
    PathWalk walk;
    Sprite still;
};
} // namespace elvane::video::cards
