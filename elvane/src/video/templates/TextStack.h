#pragma once

#include "video/Layout.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

#include <string>
#include <vector>

namespace elvane::video
{
/** One line (or wrapped paragraph) of a stack of words. */
struct StackLine
{
    std::string text;   // empty lines are left out, with their gap
    TextStyle style;    // maxWidth 0 = the box's width
    double minSize = 0; // above 0: shrinks down to this size before the text is cut
    double gapAfter = 0;
};

/** Words stacked down a box, each line under the one before, as high as it really is. */
struct TextStack
{
    enum class Anchor
    {
        top,    // hangs from the box's top
        bottom, // rests on the box's bottom
        middle  // centred in the box's height
    };

    /** Renders the lines into sprites (in order) and returns the stack's height. Lines are centred across the box
        when their style says alignCentre, right-aligned at its right edge when alignRight. */
    static double place (const SceneContext& ctx,
                         const std::vector<StackLine>& lines,
                         const Rect& box,
                         Anchor anchor,
                         std::vector<Sprite>& out);
};
} // namespace elvane::video
