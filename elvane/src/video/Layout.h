#pragma once

#include "protocol/OutputKinds.h"

#include <string>

namespace elvane::video
{
/** The picture formats the engine draws at base size; 4K is the base picture scaled up at the end. */
enum class Format
{
    landscape, // 1920 x 1080
    square,    // 1080 x 1080
    vertical,  // 1080 x 1920
    thumbnail  // 1280 x 720
};

struct Rect
{
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    bool intersects (const Rect& o) const { return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom(); }
    bool contains (const Rect& o) const
    {
        return o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
    }
};

/** Where everything of the default look goes on one canvas. Texts get boxes (top-left anchored) and sizes in px. */
struct Layout
{
    int width = 0, height = 0;
    double margin = 0;
    Rect window; // the background logo window, already fitted to the logo's aspect
    Rect album;  // album name; the subtitle follows just below whatever height the name takes
    double albumSize = 0, subtitleSize = 0;
    Rect track;               // current track: number, title, artist
    bool trackBottom = false; // the block rests on the bottom of its box (else hangs from the top)
    double numberSize = 0, titleSize = 0, artistSize = 0;
    Rect band; // the sound band
    Rect date; // bottom-left line: date or video length
    double dateSize = 0;
    Rect corner;             // corner logo box; the logo is fitted inside, anchored to the outer corner
    bool cornerTop = false;  // top right (vertical) instead of bottom right
    bool cornerLeft = false; // bottom left (thumbnail)
};

/** Canvas size of a format at base (1080p) size. */
void canvasSize (Format f, int& width, int& height);

/** Fits a w:h shape into a box, keeping its aspect; align 0 = left/top, 0.5 = centre, 1 = right/bottom. */
Rect fitInto (const Rect& box, double aspect, double alignX = 0.5, double alignY = 0.5);

/** The layout of the default look. logoAspect is width / height of the background logo (the mark's by default). */
Layout layoutFor (Format f, double logoAspect);

/** Picture format of an output kind; the cards are landscape, or square in a square video. */
Format formatForKind (protocol::OutputKind kind, bool squareAspect);

/** Final encoded size: base size times scale, rounded to even numbers. */
void outputSize (Format f, int scale, int& width, int& height);
} // namespace elvane::video
