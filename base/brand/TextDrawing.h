#pragma once

#include "base/Juce.h"

namespace elvane::brand
{
/** One line of `text` in the graphics' current font and colour, placed in `area` as
    juce::Graphics::drawText places it (and cut short with "…" when `useEllipsis` says so), its emoji
    drawn in colour where the desktop has a colour emoji face. */
void drawText (juce::Graphics&,
               const juce::String& text,
               juce::Rectangle<float> area,
               juce::Justification justification,
               bool useEllipsis);
void drawText (juce::Graphics&,
               const juce::String& text,
               int x,
               int y,
               int width,
               int height,
               juce::Justification justification,
               bool useEllipsis);

/** Draws glyphs laid out in `font` in the current colour, the emoji among them as colour pictures. */
void drawGlyphs (juce::Graphics&, const juce::GlyphArrangement&, const juce::Font& font);
} // namespace elvane::brand
