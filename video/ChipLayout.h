#pragma once

#include "base/Juce.h"

#include <vector>

namespace elvane
{
/** Where the kind chips of the two previews go, from the chips' widths (brand::chipWidth) and the room
    the header leaves. Every width and height shrinks to what is left. */
struct ChipLayout
{
    using Rect = juce::Rectangle<int>;

    static constexpr int margin = 16, chipHeight = 28, chipGap = 8, buttonGap = 20;

    /** The inline preview: a header row with the title, the chips and the "Open larger" button at the
        right; the chips stand right-aligned before the button, or, when they do not fit there, in a row
        of their own below the header (scaled down when even that row is too narrow). */
    struct Pane
    {
        Rect title, button;
        std::vector<Rect> chips;
        bool wrapped = false;
        Rect image; // below the header (and the chips' row), to the bottom
    };
    /** `buttonText` and `titleText` are the widths of the button's and the title's texts at 14 points. */
    static Pane pane (Rect bounds, int buttonText, int titleText, const std::vector<int>& widths);
    /** The "Open larger" button: its text plus 24, or 64 for a text narrower than 41. */
    static int paneButtonWidth (int textWidth);

    /** The video window: chips flow from the top left in rows, the first ending before "Redraw" at the
        right, the others using the full width. The card chips (from `firstCard` on; -1 when none) keep
        together: after a thin divider when all of them fit in the rest of the row, else on a new row. */
    struct Window
    {
        Rect redraw;
        std::vector<Rect> chips;
        Rect divider; // empty when the cards begin a row of their own
        int bottom = 0;
    };
    static Window window (Rect bounds, const std::vector<int>& widths, int firstCard);

    /** The chip at `p`, or -1. */
    static int chipAt (const std::vector<Rect>& chips, juce::Point<int> p);
};
} // namespace elvane
