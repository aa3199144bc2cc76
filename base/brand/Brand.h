#pragma once

#include "base/Juce.h"

namespace elvane::brand
{
/** The brand mark's outline in its own 431.098 x 458.495 box. */
const juce::Path& logoPath();
/** The mark scaled to fit `area`, centred, in its gradient. */
void drawLogo (juce::Graphics& g, juce::Rectangle<float> area);
/** Parses "M x y", "L x y", "C x1 y1 x2 y2 x y" and "Z" tokens; anything else is skipped. */
juce::Path parsePathText (const juce::String& text);

/** Bold text in the brand gradient, left-aligned and vertically centred, ellipsis when too long. */
void drawGradientText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float points);

/** A pill-shaped selection chip. */
void drawChip (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text, bool active);
/** The width drawChip needs for `text`. */
int chipWidth (const juce::String& text);
/** chipWidth's rule for a measured text width (rounded up): 84 below 53, else width + 32. */
int chipWidthFor (int textWidth);
} // namespace elvane::brand

namespace elvane
{
/** The common look of labels: 13.5 pt, 0xffc8c8c8, left-aligned and vertically centred. */
void styleLabel (juce::Label& label);
/** The common look of single-line fields: 15 pt, left-aligned, vertically centred, indents 10/0. */
void styleEditor (juce::TextEditor& editor);
} // namespace elvane
