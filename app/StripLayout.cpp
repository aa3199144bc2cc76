/*
 * Computes the tab strip's geometry from plain numbers and tests points against the result. Space
 * for the plus button and chip is set aside first, then the tabs share the rest or scroll. Tabs
 * scrolled away keep empty rectangles, so indices stay valid and hitAt cannot match them.
 */
#include "app/StripLayout.h"

namespace elvane
{
StripLayout StripLayout::compute (const Input& in)
{
    StripLayout s;
    const int n = juce::jmax (0, in.numTabs);
    s.tabs.assign ((size_t) n, {});

    int a = in.width - 56;
    if (in.chipTextWidth >= 0)
    {
        const int c = in.chipTextWidth;
        s.chip = { in.width - c - 36, 9, c + 26, 23 };
        a = in.width - c - 96;
    }

    int v = n, first = 0;
    if (a < n * minTabWidth)
    {
        a -= 52;
        // At width 800 with ten tabs and no chip, 744 is less than 980, so 692 / 98 shows 7 tabs;
        // with tab 9 active, `first` becomes 3.
        v = juce::jmax (1, a / minTabWidth);
        first = in.firstVisible;
        if (in.active >= 0)
        {
            if (in.active < first)
                first = in.active;
            else if (in.active >= first + v)
                first = in.active - v + 1;
        }
        first = juce::jlimit (0, juce::jmax (0, n - v), first);
    }
    v = juce::jmin (v, n);

    // Testing v < 2 also avoids dividing by zero without tabs.
    const int t = juce::jlimit (96, 230, v < 2 ? a : a / v);
    int x = left;
    for (int i = first; i < first + v; ++i)
    {
        s.tabs[(size_t) i] = { x, tabTop, t, tabHeight };
        x += t + tabGap;
    }

    if (v < n)
    {
        s.overflow = { x + 2, 7, 46, 27 };
        x += 50;
    }
    s.plus = { x + 4, 5, 32, 33 };
    s.first = first;
    s.visible = v;
    return s;
}

StripLayout::Hit StripLayout::hitAt (juce::Point<int> p) const
{
    using Part = Hit::Part;
    if (plus.contains (p))
        return { Part::plus };
    if (chip.contains (p))
        return { Part::chip };
    if (overflow.contains (p))
        return { Part::overflow };
    for (int i = 0; i < (int) tabs.size(); ++i)
        if (tabs[(size_t) i].contains (p))
            return { Part::tab, i, closeArea (tabs[(size_t) i]).contains (p) };
    return {};
}

juce::Rectangle<int> StripLayout::closeArea (juce::Rectangle<int> tab)
{
    return { tab.getRight() - 28, tab.getY() + (tab.getHeight() - 20) / 2, 20, 20 };
}
} // namespace elvane
