/*
 * Breaks a text into lines once, in the constructor, and paints them whenever draw is called. The
 * constructor settles the lines and whether they hold the whole text; draw only places them and
 * hands each to drawText. drawWrapped does both in one go, for callers that keep no layout.
 */
#include "base/brand/WrappedText.h"

#include "base/brand/TextDrawing.h"
#include "base/i18n/LineBreak.h"

namespace elvane::brand
{
namespace
{
const juce::String ellipsis = juce::String::fromUTF8 ("\xe2\x80\xa6");
} // namespace

WrappedText::WrappedText (const juce::String& text, const juce::Font& f, float width, int maxLines) : font (f)
{
    bool cut = false;
    shown = linebreak::wrap (text, font, width, &cut);
    whole = !cut;
    // A limit of zero or less counts as one, which keeps the index maxLines - 1 below valid.
    maxLines = juce::jmax (1, maxLines);
    if (shown.size() <= maxLines)
        return;
    whole = false;
    // The last line that shows says that more follows, losing characters until "…" fits.
    shown.removeRange (maxLines, shown.size());
    auto last = shown[maxLines - 1];
    // If not even one character fits beside it, the ellipsis stands alone, however narrow the box.
    while (last.isNotEmpty() && font.getStringWidthFloat (last + ellipsis) > width)
        last = last.dropLastCharacters (1);
    shown.set (maxLines - 1, last.trimEnd() + ellipsis);
}

void WrappedText::draw (juce::Graphics& g, juce::Rectangle<float> area, juce::Justification justification) const
{
    const float lineHeight = font.getHeight();
    const float h = height();
    // Lines taller than the area still keep their placing: centred, 30 of text in 20 of area
    // starts 5 above it.
    float y = area.getY();
    if (justification.testFlags (juce::Justification::verticallyCentred))
        y += (area.getHeight() - h) * 0.5f;
    else if (justification.testFlags (juce::Justification::bottom))
        y += area.getHeight() - h;
    const auto across =
        juce::Justification (justification.getOnlyHorizontalFlags() | juce::Justification::verticallyCentred);
    // drawText takes its font from the graphics, which keeps this one after the call.
    g.setFont (font);
    for (const auto& line : shown)
    {
        drawText (g, line, juce::Rectangle<float> (area.getX(), y, area.getWidth(), lineHeight), across, false);
        y += lineHeight;
    }
}

void drawWrapped (juce::Graphics& g,
                  const juce::String& text,
                  juce::Rectangle<int> area,
                  juce::Justification justification,
                  int maxLines)
{
    const WrappedText wrapped (text, g.getCurrentFont(), (float) area.getWidth(), maxLines);
    wrapped.draw (g, area.toFloat(), justification);
}
} // namespace elvane::brand
