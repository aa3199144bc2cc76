#pragma once

#include "base/Juce.h"

#include <utility>
#include <vector>

namespace elvane::brand
{
/** A typeface made of several font files: each character comes from the first file that has it.

    JUCE's FreeType faces draw the "missing glyph" box for characters they lack, and the interface
    needs Korean inside Japanese text, Japanese inside Korean text (the language menu names all three
    languages) and a few symbols neither embedded face has. Glyphs are numbered by character, as JUCE's
    own FreeType faces do; runs of characters from one file are measured together so kerning holds. */
class FallbackTypeface : public juce::Typeface
{
public:
    struct Face
    {
        juce::Typeface::Ptr typeface;
        std::vector<std::pair<juce::juce_wchar, juce::juce_wchar>> ranges; // covered characters, sorted
        bool has (juce::juce_wchar c) const;
    };

    /** A face from font-file bytes; a face without typeface when the bytes are not a font. */
    static Face load (const void* data, size_t size);

    FallbackTypeface (const juce::String& name, const juce::String& style, std::vector<Face> faces);

    float getAscent() const override;
    float getDescent() const override;
    float getHeightToPointsFactor() const override;
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override;

    /** Index of the face that draws `c`; the first face when none has it. */
    int faceIndexFor (juce::juce_wchar c) const;

private:
    std::vector<Face> faces;
};
} // namespace elvane::brand
