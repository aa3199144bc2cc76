#pragma once

#include "base/Juce.h"

#include <vector>

namespace elvane
{
/** Where the tab strip's parts go, from the strip width, the tabs and the update chip's label width. */
struct StripLayout
{
    static constexpr int height = 39;      // strip with the line under it
    static constexpr int minTabWidth = 98; // below this the strip scrolls
    static constexpr int tabTop = 5, tabHeight = 33, tabGap = 2, left = 8;

    struct Input
    {
        int width = 0;
        int numTabs = 0;
        int active = -1;
        int firstVisible = 0;
        int chipTextWidth = -1; // measured label width, rounded up; negative without update chip
    };

    std::vector<juce::Rectangle<int>> tabs; // one per tab; empty for tabs scrolled away
    juce::Rectangle<int> plus, chip, overflow;
    int first = 0, visible = 0;

    static StripLayout compute (const Input& in);

    /** What a point of the strip lies on. */
    struct Hit
    {
        enum class Part
        {
            none,
            tab,
            plus,
            chip,
            overflow
        };
        Part part = Part::none;
        int tab = -1;         // the tab under the point, for Part::tab
        bool onClose = false; // inside that tab's close area
    };
    Hit hitAt (juce::Point<int> p) const;

    /** The close cross's hit area of a tab. */
    static juce::Rectangle<int> closeArea (juce::Rectangle<int> tab);
};
} // namespace elvane
