/*
 * Stacks words in two passes: the first fits and measures each line from zero, the second renders
 * them once the total height has fixed the top. Sprites are added to out, after what it already
 * holds.
 */
#include "video/templates/TextStack.h"

#include <cmath>

namespace elvane::video
{
double TextStack::place (const SceneContext& ctx,
                         const std::vector<StackLine>& lines,
                         const Rect& box,
                         Anchor anchor,
                         std::vector<Sprite>& out)
{
    struct Ready
    {
        const std::string* text;
        TextStyle style;
        double y = 0, h = 0;
    };
    std::vector<Ready> ready;
    double y = 0;
    for (const auto& l : lines)
    {
        if (l.text.empty())
            continue;
        Ready r { &l.text, l.style };
        if (r.style.maxWidth <= 0)
            r.style.maxWidth = box.w;
        if (l.minSize > 0)
            r.style = ctx.text.shrunk (l.text, r.style, l.minSize);
        double w = 0;
        ctx.text.measure (l.text, r.style, w, r.h);
        r.y = y;
        y += r.h + l.gapAfter;
        ready.push_back (r);
    }
    if (ready.empty())
        return 0;
    const double height = ready.back().y + ready.back().h;
    double top = box.y;
    if (anchor == Anchor::bottom)
        top = box.bottom() - height;
    else if (anchor == Anchor::middle)
        top = box.y + (box.h - height) / 2;
    top = std::round (top);
    for (const auto& r : ready)
    {
        const double x = r.style.alignRight ? box.right() : box.x;
        out.push_back (ctx.text.render (*r.text, r.style, std::round (x), top + std::round (r.y)));
    }
    return height;
}
} // namespace elvane::video
