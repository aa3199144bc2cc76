/*
 * Joins several fonts into one typeface by choosing, character by character, which font measures
 * and draws. load() turns a font's character map into ranges, has() searches them, and
 * faceIndexFor() takes the first face that answers yes. Measuring and outlining both go through
 * that choice, so a glyph is drawn from the face it was measured with. Line metrics come from the
 * first face alone, so line height does not depend on the characters in the text.
 */
#include "base/brand/FallbackTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace elvane::brand
{
bool FallbackTypeface::Face::has (juce::juce_wchar c) const
{
    // The search finds the first range that starts after `c`, so only the one before it can hold
    // `c`. With ranges 65-90 and 97-122, 95 steps back to 65-90 and fails on its end. The ranges
    // must be sorted for this.
    auto it = std::upper_bound (
        ranges.begin(), ranges.end(), c, [] (juce::juce_wchar v, const auto& r) { return v < r.first; });
    if (it == ranges.begin())
        return false;
    --it;
    return c >= it->first && c <= it->second;
}

FallbackTypeface::Face FallbackTypeface::load (const void* data, size_t size)
{
    Face face;
    if (data == nullptr || size == 0)
        return face;

    FT_Library lib = nullptr;
    if (FT_Init_FreeType (&lib) != 0)
        return face;
    FT_Face ft = nullptr;
    if (FT_New_Memory_Face (lib, static_cast<const FT_Byte*> (data), (FT_Long) size, 0, &ft) == 0)
    {
        FT_UInt index = 0;
        // FreeType ends the walk with index 0. Consecutive characters extend the last range: 65,
        // 66, 67, 70 become 65-67 and 70-70.
        for (auto c = FT_Get_First_Char (ft, &index); index != 0; c = FT_Get_Next_Char (ft, c, &index))
        {
            const auto ch = (juce::juce_wchar) c;
            if (!face.ranges.empty() && face.ranges.back().second + 1 == ch)
                face.ranges.back().second = ch;
            else
                face.ranges.emplace_back (ch, ch);
        }
        FT_Done_Face (ft);
        std::sort (face.ranges.begin(), face.ranges.end());
        face.typeface = juce::Typeface::createSystemTypefaceFor (data, size);
    }
    FT_Done_FreeType (lib);
    return face;
}

FallbackTypeface::FallbackTypeface (const juce::String& name, const juce::String& style, std::vector<Face> f)
    : juce::Typeface (name, style)
{
    // Faces without a typeface are dropped here, so the other methods dereference `typeface`
    // unchecked. Indices count the kept faces only.
    for (auto& face : f)
        if (face.typeface != nullptr)
            faces.push_back (std::move (face));
}

float FallbackTypeface::getAscent() const { return faces.empty() ? 0.8f : faces.front().typeface->getAscent(); }
float FallbackTypeface::getDescent() const { return faces.empty() ? 0.2f : faces.front().typeface->getDescent(); }

float FallbackTypeface::getHeightToPointsFactor() const
{
    return faces.empty() ? 1.0f : faces.front().typeface->getHeightToPointsFactor();
}

int FallbackTypeface::faceIndexFor (juce::juce_wchar c) const
{
    for (size_t i = 0; i < faces.size(); ++i)
        if (faces[i].has (c))
            return (int) i;
    return 0;
}

float FallbackTypeface::getStringWidth (const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    getGlyphPositions (text, glyphs, offsets);
    return offsets.isEmpty() ? 0.0f : offsets.getLast();
}

void FallbackTypeface::getGlyphPositions (const juce::String& text,
                                          juce::Array<int>& glyphs,
                                          juce::Array<float>& xOffsets)
{
    xOffsets.add (0.0f);
    if (faces.empty())
        return;

    float x = 0.0f;
    auto t = text.getCharPointer();
    while (!t.isEmpty())
    {
        // One run of characters from the same face.
        const auto face = faceIndexFor (*t);
        auto end = t;
        while (!end.isEmpty() && faceIndexFor (*end) == face)
            ++end;
        const juce::String run (t, end);
        t = end;

        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;
        faces[(size_t) face].typeface->getGlyphPositions (run, runGlyphs, runOffsets);
        for (int i = 0; i < runGlyphs.size(); ++i)
        {
            glyphs.add (runGlyphs[i]);
            // Offsets hold one entry more than glyphs, the leading 0. Runs with offsets {0, 5, 9}
            // and {0, 6} give {0, 5, 9, 15}.
            xOffsets.add (x + runOffsets[i + 1]);
        }
        x += runOffsets.isEmpty() ? 0.0f : runOffsets.getLast();
    }
}

bool FallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    if (faces.empty())
        return false;
    return faces[(size_t) faceIndexFor ((juce::juce_wchar) glyphNumber)].typeface->getOutlineForGlyph (glyphNumber,
                                                                                                       path);
}
} // namespace elvane::brand
