/*
 * Computes rectangles for the chips and their surroundings from plain numbers, keeping no state
 * between calls. Both layouts return one chip rectangle per width, in the same order, so the index
 * chipAt finds also indexes the widths. The inline layout cuts its area from the top down, while
 * the window layout moves a cursor along rows.
 */
#include "video/ChipLayout.h"

#include <numeric>

namespace elvane
{
namespace
{
constexpr int paneTop = 12, imageGap = 10, paneBottom = 12, titleGap = 8;
constexpr int narrowText = 41, narrowButton = 64, buttonPadding = 24;
constexpr int redrawWidth = 110, windowRowGap = 8;
constexpr int dividerBefore = 12, dividerAfter = 20, dividerInset = 6, cardRoom = 40;

// Sums the half-open range with gaps only between chips, so 50 and 60 give 118 and an empty range
// gives 0.
int rowWidth (const std::vector<int>& widths, size_t from, size_t to)
{
    int w = 0;
    for (size_t i = from; i < to; ++i)
        w += widths[i] + (i > from ? ChipLayout::chipGap : 0);
    return w;
}
} // namespace

int ChipLayout::paneButtonWidth (int textWidth)
{
    return textWidth < narrowText ? narrowButton : textWidth + buttonPadding;
}

ChipLayout::Pane ChipLayout::pane (Rect bounds, int buttonText, int titleText, const std::vector<int>& widths)
{
    Pane p;
    auto area = bounds.withTrimmedLeft (margin).withTrimmedRight (margin).withTrimmedTop (paneTop);
    auto header = area.removeFromTop (juce::jmin (chipHeight, area.getHeight()));
    p.button = header.removeFromRight (juce::jmin (paneButtonWidth (buttonText), header.getWidth()));
    const auto zone = header.withTrimmedRight (juce::jmin (buttonGap, header.getWidth()));
    const int total = rowWidth (widths, 0, widths.size());

    if (total <= zone.getWidth())
    {
        int x = zone.getRight() - total;
        for (int w : widths)
        {
            p.chips.push_back ({ x, zone.getY(), w, zone.getHeight() });
            x += w + chipGap;
        }
        // The chips take precedence: with too little room left, the title stays an empty
        // rectangle.
        const int titleRoom = zone.getWidth() - total - titleGap;
        if (titleText <= titleRoom)
            p.title = zone.withWidth (titleRoom);
    }
    else
    {
        p.wrapped = true;
        p.title = header.withTrimmedRight (juce::jmin (titleGap, header.getWidth()));
        area.removeFromTop (juce::jmin (chipGap, area.getHeight()));
        const auto row = area.removeFromTop (juce::jmin (chipHeight, area.getHeight()));
        const int gaps = chipGap * juce::jmax (0, (int) widths.size() - 1);
        const int sum = std::accumulate (widths.begin(), widths.end(), 0);
        // The gaps keep their size and only the chips shrink: three of 100 in a row of 200 are
        // scaled by 184 / 300, to 61 each. A row narrower than its gaps gives chips of width 0.
        const double scale =
            total > row.getWidth() && sum > 0 ? juce::jmax (0.0, (double) (row.getWidth() - gaps) / sum) : 1.0;
        int x = row.getX();
        for (int w : widths)
        {
            const int scaled = (int) std::floor (w * scale);
            p.chips.push_back ({ x, row.getY(), scaled, row.getHeight() });
            x += scaled + chipGap;
        }
    }
    area.removeFromTop (juce::jmin (imageGap, area.getHeight()));
    p.image = area.withTrimmedBottom (juce::jmin (paneBottom, area.getHeight()));
    return p;
}

ChipLayout::Window ChipLayout::window (Rect bounds, const std::vector<int>& widths, int firstCard)
{
    Window w;
    auto area = bounds.reduced (margin);
    w.redraw = area.withLeft (area.getRight() - juce::jmin (redrawWidth, area.getWidth()))
                   .withHeight (juce::jmin (chipHeight, area.getHeight()));
    int right = w.redraw.getX() - buttonGap; // the first row ends before "Redraw"
    int x = area.getX(), y = area.getY();
    auto newRow = [&]
    {
        x = area.getX();
        y += chipHeight + windowRowGap;
        right = area.getRight();
    };
    for (size_t i = 0; i < widths.size(); ++i)
    {
        // A chip at the start of a row is placed there however wide it is, so no row is left
        // empty.
        const bool rowStart = x == area.getX();
        if ((int) i == firstCard)
        {
            const int cards = rowWidth (widths, i, widths.size());
            // x - chipGap is the last chip's right edge. The divider and its spacing take 12 + 1 +
            // 20 = 33 of the 40 reserved, so the cards end at least 7 before the limit.
            if (!rowStart && x - chipGap + cards + cardRoom <= right)
            {
                const int dx = x - chipGap + dividerBefore;
                w.divider = { dx, y + dividerInset, 1, chipHeight - 2 * dividerInset };
                x = dx + 1 + dividerAfter;
            }
            else if (!rowStart)
                newRow();
        }
        else if (!rowStart && x + widths[i] > right)
            newRow();
        w.chips.push_back ({ x, y, widths[i], chipHeight });
        x += widths[i] + chipGap;
    }
    // y is still the top of the last row here; without chips only the button counts.
    w.bottom = widths.empty() ? w.redraw.getBottom() : juce::jmax (w.redraw.getBottom(), y + chipHeight);
    return w;
}

// A point in the gap between two chips hits neither.
int ChipLayout::chipAt (const std::vector<Rect>& chips, juce::Point<int> p)
{
    for (size_t i = 0; i < chips.size(); ++i)
        if (chips[i].contains (p))
            return (int) i;
    return -1;
}
} // namespace elvane
