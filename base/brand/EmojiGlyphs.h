#pragma once

#include "base/Juce.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace elvane::brand
{
/** Emoji as colour pictures, taken from the desktop's colour emoji face.

    JUCE draws text as outlines, and the colour emoji face holds nothing but bitmaps, so where the app
    draws a text itself its emoji are drawn as images: each one loaded once at the face's bitmap size and
    scaled, once per size, to the line it stands in. When no colour face is installed, nothing here
    draws and the text keeps the outline emoji of the interface typeface. */
class EmojiGlyphs
{
public:
    /** The one set of the process, over the face fontconfig finds. */
    static EmojiGlyphs& shared();

    /** A set over the colour face in `fontFile`; one without pictures when it is no such face. */
    explicit EmojiGlyphs (const juce::File& fontFile);
    ~EmojiGlyphs();

    /** Whether a colour face was found and opened. */
    bool isAvailable() const noexcept { return face != nullptr; }

    /** Whether `c` is shown as an emoji rather than as text: characters that default to the emoji
        presentation, and any other that asks for it with the variation selector that follows it. */
    static bool isEmoji (juce::juce_wchar c, juce::juce_wchar next) noexcept;
    /** Characters whose default presentation is the emoji one. */
    static bool presentsAsEmoji (juce::juce_wchar c) noexcept;
    /** What ties an emoji sequence together and draws nothing itself (joiner, variation selectors). */
    static bool isJoiner (juce::juce_wchar c) noexcept;
    /** A cheap test a text passes before it is looked at glyph by glyph. */
    static bool mayHoldEmoji (const juce::String& text) noexcept;

    /** The picture of `c`, `pixels` high (premultiplied ARGB); a null image when the face lacks it. */
    juce::Image picture (juce::juce_wchar c, int pixels);

    /** Draws `c` in the glyph box `box` (one advance wide, the line's ascent and descent high) of a
        line set in `font`, sitting on `baseline`, at the opacity of the graphics' current colour.
        False when there is no picture for it. */
    bool draw (juce::Graphics&, juce::juce_wchar c, juce::Rectangle<float> box, float baseline, const juce::Font& font);

private:
    struct Strike; // the face's picture of one character at its own size
    const Strike* strikeOf (juce::juce_wchar c);

    std::mutex lock;
    void* library = nullptr; // FT_Library, kept out of this header
    void* face = nullptr;    // FT_Face
    float strikePixels = 0.0f;
    std::map<juce::juce_wchar, std::unique_ptr<Strike>> strikes;
    std::map<std::pair<juce::juce_wchar, int>, juce::Image> scaled;
};
} // namespace elvane::brand
