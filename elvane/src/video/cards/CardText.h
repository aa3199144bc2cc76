#pragma once

#include "video/Surface.h"
#include "video/TextRenderer.h"

#include <string>

namespace elvane::video::cards
{
/** A piece of text drawn once, and the room it takes. */
struct TextBox
{
    Sprite sprite;
    double w = 0, h = 0;
    double size = 0; // the font size it got
};

/** Lays text out in its box: it wraps within style.maxWidth, and when it still needs more than
    style.maxLines lines it shrinks (down to minSize), and only then is cut with an ellipsis. alignX places
    the text: 0 with its left edge at x, 0.5 centred on x, 1 with its right edge at x. */
TextBox layoutText (TextRenderer& text,
                    const std::string& s,
                    TextStyle style,
                    double x,
                    double y,
                    double alignX = 0,
                    double minSize = 0);

/** The size text takes in that style. */
void measureText (TextRenderer& text, const std::string& s, const TextStyle& style, double& w, double& h);
} // namespace elvane::video::cards
