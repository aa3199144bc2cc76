// The inspector box: pages, selection, and the size a page gets.
#include "ui/InspectorTabs.h"

#include <gtest/gtest.h>

using namespace elvane;

TEST (InspectorTabs, SelectsShowsAndSizesPages)
{
    InspectorTabs box;
    box.setBounds (0, 0, 432, 400);
    juce::Component a, b, c;
    std::vector<int> changes;
    box.onChange = [&] (int i) { changes.push_back (i); };

    box.setPages (
        { { "Audio", &a, [] (int) { return 444; } }, { "Video", &b, {} }, { "Cards", &c, [] (int) { return 10; } } });
    EXPECT_TRUE (a.isVisible());
    EXPECT_FALSE (b.isVisible());
    EXPECT_EQ (a.getHeight(), 444) << "taller than the view: scrolls";
    const int viewWidth = box.getViewport().getWidth() - 8;
    EXPECT_EQ (a.getWidth(), viewWidth);
    EXPECT_TRUE (changes.empty()) << "new pages are not a user's choice";

    box.select (1);
    EXPECT_FALSE (a.isVisible());
    EXPECT_TRUE (b.isVisible());
    EXPECT_EQ (b.getHeight(), box.getViewport().getHeight()) << "no height function: fills the view";
    box.select (1);
    box.select (7); // limited to the last page
    EXPECT_EQ (box.getSelected(), 2);
    EXPECT_EQ (c.getHeight(), box.getViewport().getHeight()) << "never less than the view";
    EXPECT_EQ (changes, (std::vector<int> { 1, 2 }));

    // Fewer pages keep the selection within range; the old pages leave the box.
    box.setPages ({ { "Audio", &a, {} }, { "Video", &b, {} } });
    EXPECT_EQ (box.getSelected(), 1);
    EXPECT_EQ (c.getParentComponent(), nullptr);

    // The tabs fill the strip without overlapping.
    box.setPages (
        { { "Audio", &a, {} }, { "Video", &b, {} }, { "Intro & outro", &c, {} }, { "Description", nullptr, {} } });
    for (int i = 0; i + 1 < 4; ++i)
    {
        EXPECT_GE (box.tabBounds (i).getWidth(), 40);
        EXPECT_LE (box.tabBounds (i).getRight(), box.tabBounds (i + 1).getX());
    }
    EXPECT_LE (box.tabBounds (3).getRight(), box.getWidth() - 8);
    box.select (3); // a page without a view shows nothing and breaks nothing
    EXPECT_FALSE (a.isVisible() || b.isVisible() || c.isVisible());
    box.setPages ({});
}
