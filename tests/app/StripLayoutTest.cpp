/*
 * Checks how a strip of a given width is shared out among tabs, an overflow button, a plus button
 * and an update chip, and how a point is traced back to one of them. StripLayout::compute turns
 * the input into rectangles, and hitAt on that result answers for a point. A tab scrolled out of
 * view keeps its place in the tabs list with an empty rectangle, so indexes into the list are tab
 * numbers throughout. The expected pixels are written out by hand, so a changed margin or gap in
 * the layout shows up here.
 */
#include "app/StripLayout.h"

#include <gtest/gtest.h>

using elvane::StripLayout;
using R = juce::Rectangle<int>;

TEST (StripLayout, PlacesTabsButtonsAndChip)
{
    struct Case
    {
        const char* what;
        StripLayout::Input in;
        // Index of the first tab in view and the number in view. With 40 tabs, the last one active
        // and room for 10, first is 39 - 10 + 1 = 30.
        int first, visible;
        // firstTab is the rectangle of tab 0, not of the first one in view, so it is empty in each
        // case that has scrolled. An empty overflow or chip means that it isn't shown.
        R firstTab, lastVisibleTab, overflow, plus, chip;
    };
    const Case cases[] = {
        { "one tab is as wide as allowed",
          { 1280, 1, 0, 0, -1 },
          0,
          1,
          R (8, 5, 230, 33),
          R (8, 5, 230, 33),
          {},
          R (244, 5, 32, 33),
          {} },
        { "three tabs at the widest",
          { 1280, 3, 0, 0, -1 },
          0,
          3,
          R (8, 5, 230, 33),
          R (472, 5, 230, 33),
          {},
          R (708, 5, 32, 33),
          {} },
        { "ten tabs share the strip",
          { 1280, 10, 4, 0, -1 },
          0,
          10,
          R (8, 5, 122, 33),
          R (1124, 5, 122, 33),
          {},
          R (1252, 5, 32, 33),
          {} },
        { "forty tabs scroll to the active last one",
          { 1100, 40, 39, 0, -1 },
          30,
          10,
          R(),
          R (917, 5, 99, 33),
          R (1020, 7, 46, 27),
          R (1072, 5, 32, 33),
          {} },
        { "active before the first visible one becomes first",
          { 1100, 40, 3, 20, -1 },
          3,
          10,
          R(),
          R (917, 5, 99, 33),
          R (1020, 7, 46, 27),
          R (1072, 5, 32, 33),
          {} },
        { "scroll offset clamped to the last full page",
          { 1100, 12, -1, 11, -1 },
          2,
          10,
          R(),
          R (917, 5, 99, 33),
          R (1020, 7, 46, 27),
          R (1072, 5, 32, 33),
          {} },
        { "update chip takes its room first",
          { 1280, 2, 0, 0, 80 },
          0,
          2,
          R (8, 5, 230, 33),
          R (240, 5, 230, 33),
          {},
          R (476, 5, 32, 33),
          R (1164, 9, 106, 23) },
        { "a narrow strip still shows one tab at the minimum width",
          { 200, 3, 2, 0, -1 },
          2,
          1,
          R(),
          R (8, 5, 96, 33),
          R (108, 7, 46, 27),
          R (160, 5, 32, 33),
          {} },
    };

    for (const auto& c : cases)
    {
        const auto s = StripLayout::compute (c.in);
        SCOPED_TRACE (c.what);
        EXPECT_EQ (s.first, c.first);
        EXPECT_EQ (s.visible, c.visible);
        // Has to hold before the lines below index the list by tab number.
        ASSERT_EQ ((int) s.tabs.size(), c.in.numTabs);
        EXPECT_EQ (s.tabs[0], c.firstTab);
        EXPECT_EQ (s.tabs[(size_t) (s.first + s.visible - 1)], c.lastVisibleTab);
        EXPECT_EQ (s.overflow, c.overflow);
        EXPECT_EQ (s.plus, c.plus);
        EXPECT_EQ (s.chip, c.chip);

        int shown = 0;
        for (int i = 0; i < c.in.numTabs; ++i)
        {
            // Exactly the tabs from first up to first + visible have a rectangle; one outside that
            // range with any area could be drawn or hit.
            const bool inView = i >= s.first && i < s.first + s.visible;
            EXPECT_EQ (!s.tabs[(size_t) i].isEmpty(), inView) << "tab " << i;
            shown += inView ? 1 : 0;
        }
        EXPECT_EQ (shown, c.visible);
        // An active index of -1 means no tab is active, and then the scroll offset alone decides.
        if (c.in.active >= 0)
        {
            EXPECT_FALSE (s.tabs[(size_t) c.in.active].isEmpty()) << "the active tab is always visible";
        }
    }
}

TEST (StripLayout, FortyTabsShowOnlyWhatFitsAtMinimumWidth)
{
    for (int width : { 1100, 1400, 2400 })
    {
        const auto s = StripLayout::compute ({ width, 40, 0, 0, -1 });
        // 98 is the 96 pixel minimum of a tab plus the gap of 2. Whole division gives 10, 13 and
        // 23 tabs for the three widths; at 1100 it is 992 / 98.
        EXPECT_EQ (s.visible, (width - 56 - 52) / 98) << width;
        EXPECT_LE (s.tabs[(size_t) (s.visible - 1)].getRight(), s.overflow.getX());
        EXPECT_GE (s.tabs[0].getWidth(), 98);
    }
}

TEST (StripLayout, CloseAreaSitsAtTheRightOfTheTab)
{
    // The tab's right edge is 8 + 230 = 238 and the cross ends 8 pixels before it. It is centred
    // in height, rounded down: 5 + (33 - 20) / 2 = 11.
    EXPECT_EQ (StripLayout::closeArea ({ 8, 5, 230, 33 }), R (210, 11, 20, 20));
}

// The points sit close to the edges on purpose. Tab 30 covers x from 8 up to but not including 107
// and the next tab starts at 109, so 107 hits nothing; in the same way y = 38 is the first row
// below a tab that starts at 5 and is 33 high.
TEST (StripLayout, HitsTellTabsTheirCrossesAndTheButtonsApart)
{
    using P = StripLayout::Hit::Part;
    const auto scrolled = StripLayout::compute ({ 1100, 40, 39, 0, -1 }); // tabs 30..39 in view
    const auto withChip = StripLayout::compute ({ 1280, 2, 0, 0, 80 });
    struct Case
    {
        const char* what;
        // A reference, so both layouts must be declared before the table and outlive it.
        const StripLayout& layout;
        juce::Point<int> p;
        P part;
        int tab;
        bool onClose;
    };
    const Case cases[] = {
        { "the first tab in view", scrolled, { 20, 20 }, P::tab, 30, false },
        { "its close cross", scrolled, { 85, 20 }, P::tab, 30, true },
        { "the gap between two tabs", scrolled, { 107, 20 }, P::none, -1, false },
        { "above the tabs", scrolled, { 20, 2 }, P::none, -1, false },
        { "the line under them", scrolled, { 20, 38 }, P::none, -1, false },
        { "the overflow button", scrolled, { 1030, 20 }, P::overflow, -1, false },
        { "plus", scrolled, { 1080, 20 }, P::plus, -1, false },
        { "the empty strip", scrolled, { 1200, 20 }, P::none, -1, false },
        { "the update chip", withChip, { 1170, 15 }, P::chip, -1, false },
        { "the second tab", withChip, { 300, 20 }, P::tab, 1, false },
    };
    for (const auto& c : cases)
    {
        const auto hit = c.layout.hitAt (c.p);
        EXPECT_EQ (hit.part, c.part) << c.what;
        EXPECT_EQ (hit.tab, c.tab) << c.what;
        EXPECT_EQ (hit.onClose, c.onClose) << c.what;
    }
}
