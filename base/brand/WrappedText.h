#pragma once

#include "base/Juce.h"

namespace elvane::brand
{
/** A text laid out in a box as the app draws it: broken into lines by the language's rules, at most
    `maxLines` of them, never squeezed. A text that does not fit whole ends its last line with "…". */
class WrappedText
{
public:
    WrappedText (const juce::String& text, const juce::Font& font, float width, int maxLines);

    /** Every character is shown, on lines no wider than the box, and no word was cut to get there. */
    bool isWhole() const noexcept { return whole; }
    const juce::StringArray& lines() const noexcept { return shown; }
    /** What the lines take: one font height each. */
    float height() const noexcept { return (float) shown.size() * font.getHeight(); }
    /** Whether the lines also fit `height`. */
    bool fitsHeight (float h) const noexcept { return height() <= h + 0.5f; }

    /** Draws the lines in `area`, placed as `justification` says, in the graphics' current colour. */
    void draw (juce::Graphics&, juce::Rectangle<float> area, juce::Justification justification) const;

private:
    juce::Font font;
    juce::StringArray shown;
    bool whole = true;
};

/** Draws `text` in the graphics' current font and colour within `area`, in at most `maxLines` lines. */
void drawWrapped (juce::Graphics&,
                  const juce::String& text,
                  juce::Rectangle<int> area,
                  juce::Justification justification,
                  int maxLines);
} // namespace elvane::brand
