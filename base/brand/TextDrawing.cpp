#include "base/brand/TextDrawing.h"

#include "base/brand/EmojiGlyphs.h"

#include <vector>

namespace elvane::brand
{
void drawText (juce::Graphics& g,
               const juce::String& text,
               juce::Rectangle<float> area,
               juce::Justification justification,
               bool useEllipsis)
{
    // Most texts hold no emoji: they take JUCE's own path, with its cache of laid-out lines.
    if (!EmojiGlyphs::mayHoldEmoji (text) || !EmojiGlyphs::shared().isAvailable())
    {
        g.drawText (text, area, justification, useEllipsis);
        return;
    }
    if (text.isEmpty() || !g.clipRegionIntersects (area.getSmallestIntegerContainer()))
        return;
    juce::GlyphArrangement arrangement;
    arrangement.addCurtailedLineOfText (g.getCurrentFont(), text, 0.0f, 0.0f, area.getWidth(), useEllipsis);
    arrangement.justifyGlyphs (
        0, arrangement.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification);
    drawGlyphs (g, arrangement, g.getCurrentFont());
}

void drawText (juce::Graphics& g,
               const juce::String& text,
               int x,
               int y,
               int width,
               int height,
               juce::Justification justification,
               bool useEllipsis)
{
    drawText (g, text, juce::Rectangle<int> (x, y, width, height).toFloat(), justification, useEllipsis);
}

void drawGlyphs (juce::Graphics& g, const juce::GlyphArrangement& glyphs, const juce::Font& lineFont)
{
    const juce::Font font (lineFont); // drawing glyphs changes the graphics' font, which may be this one
    auto& emoji = EmojiGlyphs::shared();
    if (!emoji.isAvailable())
    {
        glyphs.draw (g);
        return;
    }
    // The layout stays that of the typeface, whose outline emoji fill the same boxes: the emoji are
    // taken out of the line, the rest drawn as text, and the pictures put into their boxes.
    juce::GlyphArrangement text (glyphs);
    struct Picture
    {
        juce::juce_wchar c;
        juce::Rectangle<float> box;
        float baseline;
    };
    std::vector<Picture> pictures;
    std::vector<juce::juce_wchar> chars;
    for (int i = 0; i < text.getNumGlyphs(); ++i)
        chars.push_back (text.getGlyph (i).getCharacter());
    for (int i = text.getNumGlyphs(); --i >= 0;)
    {
        const auto c = chars[(size_t) i];
        const auto next = (size_t) i + 1 < chars.size() ? chars[(size_t) i + 1] : 0;
        if (EmojiGlyphs::isEmoji (c, next))
        {
            const auto& glyph = text.getGlyph (i);
            pictures.push_back ({ c, glyph.getBounds(), glyph.getBaselineY() });
            text.removeRangeOfGlyphs (i, 1);
        }
        else if (EmojiGlyphs::isJoiner (c))
            text.removeRangeOfGlyphs (i, 1);
    }
    text.draw (g);
    for (const auto& p : pictures)
        if (!emoji.draw (g, p.c, p.box, p.baseline, font))
        {
            // A character the colour face lacks is drawn as the text would have drawn it.
            juce::GlyphArrangement one;
            one.addGlyph (
                juce::PositionedGlyph (font, p.c, (int) p.c, p.box.getX(), p.baseline, p.box.getWidth(), false));
            one.draw (g);
        }
}
} // namespace elvane::brand
