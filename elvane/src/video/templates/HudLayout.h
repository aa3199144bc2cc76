#pragma once

#include "video/Layout.h"

namespace elvane::video
{
/** Where the instrument-display look puts its parts: a frame around the canvas, a grid, bracketed boxes. */
struct HudLayout
{
    Layout base;     // cover box (as `window`), band, date and corner for the shared layers
    Rect frame;      // the frame line around the picture
    double grid = 0; // spacing of the fine grid (every fifth line is stronger)
    Rect cover;      // the cover's box before it is fitted to a logo window
    Rect header;     // album and subtitle
    double headerSize = 0;
    Rect counter; // "02 / 06", right-aligned at the box's right
    Rect track;   // number box, title and artist, resting on the bottom
    double titleSize = 0, artistSize = 0, numberSize = 0;
    Rect progress; // the current track's progress bar
    Rect clock;    // the running time, right-aligned at the box's right
    double clockSize = 0;
    Rect words; // the thumbnail's tag, album and artist
};

/** The instrument-display look's layout for a format; logoAspect shapes the cover's box when the window is on. */
HudLayout hudLayout (Format f, double logoAspect, bool window);
} // namespace elvane::video
