#include "video/cards/CardText.h"

#include <algorithm>
#include <cmath>

namespace elvane::video::cards
{
namespace
{
constexpr double shrinkStep = 0.92;
constexpr int unlimitedLines = 100;

/** Whether the text fits its line limit at this size: laid out without a limit it is no taller. */
bool fits (TextRenderer& text, const std::string& s, const TextStyle& st)
{
    if (st.maxWidth <= 0)
        return true;
    TextStyle free = st;
    free.maxLines = unlimitedLines;
    double w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    text.measure (s, st, w1, h1);
    text.measure (s, free, w2, h2);
    return h2 <= h1 + 0.5;
}
} // namespace

void measureText (TextRenderer& text, const std::string& s, const TextStyle& style, double& w, double& h)
{
    text.measure (s, style, w, h);
}

TextBox
layoutText (TextRenderer& text, const std::string& s, TextStyle st, double x, double y, double alignX, double minSize)
{
    TextBox box;
    if (s.empty())
        return box;
    minSize = minSize > 0 ? std::min (minSize, st.size) : st.size;
    // Without a width, a width limit only matters when the single line is too long: shrink it to fit.
    while (st.size > minSize && !fits (text, s, st))
        st.size = std::max (minSize, st.size * shrinkStep);
    double w = 0, h = 0;
    text.measure (s, st, w, h);
    if (st.maxWidth > 0 && st.maxLines == 1)
    {
        // One line: measure its natural width, so centring and right alignment use the ink's width.
        TextStyle line = st;
        line.maxWidth = 0;
        double lw = 0, lh = 0;
        text.measure (s, line, lw, lh);
        while (lw > st.maxWidth && st.size > minSize)
        {
            st.size = std::max (minSize, st.size * shrinkStep);
            line.size = st.size;
            text.measure (s, line, lw, lh);
        }
        text.measure (s, st, w, h);
        w = std::min (lw, st.maxWidth);
    }
    box.w = w;
    box.h = h;
    box.size = st.size;
    // Pango aligns wrapped lines within the layout's width: a centred block wants its lines centred too.
    TextStyle drawn = st;
    if (st.maxWidth > 0 && st.maxLines > 1 && alignX > 0)
    {
        drawn.maxWidth = std::max (w, 1.0);
        drawn.alignCentre = alignX < 1;
        drawn.alignRight = alignX >= 1;
    }
    // A right-aligned style is placed by its right edge.
    box.sprite = text.render (s, drawn, drawn.alignRight ? x : x - w * alignX, y);
    return box;
}
} // namespace elvane::video::cards
