/*
 * Checks the brand look at three levels: the bytes of a font, the geometry of chips, paths and the
 * mark, and the pixels of text, buttons and tooltips. The font tests build a small table directory
 * in memory, pass it through withVerticalMetrics() and read single fields back at their offsets.
 * The drawing tests paint into off-screen images and look at pixels, so they need no window. Where
 * text is measured or drawn, setJapanese() comes first, because it decides which face later
 * lookups return.
 */
#include "base/brand/Brand.h"
#include "base/brand/FallbackTypeface.h"
#include "base/brand/LookAndFeel.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// Font files store numbers with the high byte first, so 2048 becomes 08 00. Both `at` and `at + 1`
// must lie inside `d`.
void put16 (std::vector<uint8_t>& d, size_t at, int v)
{
    d[at] = (uint8_t) ((v >> 8) & 0xff);
    d[at + 1] = (uint8_t) (v & 0xff);
}

void put32 (std::vector<uint8_t>& d, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        d[at + (size_t) i] = (uint8_t) (v >> (24 - 8 * i));
}

// The cast to a signed 16-bit value matters for descents: the bytes FF 10 read as -240, not 65296.
int get16 (const juce::MemoryBlock& b, size_t at)
{
    const auto* d = static_cast<const uint8_t*> (b.getData());
    return (int16_t) ((d[at] << 8) | d[at + 1]);
}

/** A font file skeleton with the given tables (each 80 bytes of zeros), unitsPerEm in head. */
std::vector<uint8_t> fakeFont (std::vector<const char*> tags, int unitsPerEm)
{
    // The header takes 12 bytes and each directory record 16. Three tables give a directory end of
    // 60 and a file of 60 + 3 * 80 = 300 bytes.
    const size_t dirEnd = 12 + tags.size() * 16;
    std::vector<uint8_t> d (dirEnd + tags.size() * 80, 0);
    put32 (d, 0, 0x00010000);
    put16 (d, 4, (int) tags.size());
    for (size_t i = 0; i < tags.size(); ++i)
    {
        // A record holds the tag, then a checksum (left at zero), the offset from the start of the
        // file at byte 8 and the length at byte 12.
        const auto rec = 12 + i * 16;
        std::memcpy (&d[rec], tags[i], 4);
        put32 (d, rec + 8, (uint32_t) (dirEnd + i * 80));
        put32 (d, rec + 12, 80);
        // unitsPerEm sits at byte 18 of the head table; the other tables stay all zeros.
        if (std::string (tags[i]) == "head")
            put16 (d, dirEnd + i * 80 + 18, unitsPerEm);
    }
    return d;
}

// Returns 0 for a missing tag, which cannot be mistaken for a table because the header lies there.
// The count in the header is taken as it stands, so when it claims more records than exist, the
// tag asked for must be among the real ones.
size_t offsetOf (const std::vector<uint8_t>& d, const char* tag)
{
    const int n = (d[4] << 8) | d[5];
    for (int i = 0; i < n; ++i)
        if (std::memcmp (&d[12 + (size_t) i * 16], tag, 4) == 0)
            return ((size_t) d[12 + (size_t) i * 16 + 8] << 24) | ((size_t) d[12 + (size_t) i * 16 + 9] << 16)
                   | ((size_t) d[12 + (size_t) i * 16 + 10] << 8) | d[12 + (size_t) i * 16 + 11];
    return 0;
}
} // namespace

TEST (Brand, VerticalMetricsGiveALineOfTheFactorWithEightyPercentAbove)
{
    struct Case
    {
        int unitsPerEm, ascent, descent;
    };
    // At 1000 units a factor of 1.2 gives a line of 1200: 80 percent is 960 above, and 240 remain
    // below. At 2048 the line is 2457.6, which gives 1966.08 and 491.52, rounded to 1966 and 492.
    // Zero units must give zeros.
    for (const auto& c : { Case { 1000, 960, 240 }, Case { 2048, 1966, 492 }, Case { 0, 0, 0 } })
    {
        const auto font = fakeFont ({ "OS/2", "head", "hhea" }, c.unitsPerEm);
        const auto out = brand::LookAndFeel::withVerticalMetrics (font.data(), font.size(), 1.2f);
        ASSERT_EQ (out.getSize(), font.size());
        const auto hhea = offsetOf (font, "hhea"), os2 = offsetOf (font, "OS/2");
        SCOPED_TRACE (c.unitsPerEm);
        EXPECT_EQ (get16 (out, hhea + 4), c.ascent);
        EXPECT_EQ (get16 (out, hhea + 6), -c.descent);
        EXPECT_EQ (get16 (out, hhea + 8), 0);
        EXPECT_EQ (get16 (out, os2 + 68), c.ascent);
        EXPECT_EQ (get16 (out, os2 + 70), -c.descent);
        EXPECT_EQ (get16 (out, os2 + 72), 0);
        EXPECT_EQ (get16 (out, os2 + 74), c.ascent);
        // This last field counts the distance downwards as a positive number, unlike the two
        // descents above.
        EXPECT_EQ (get16 (out, os2 + 76), c.descent);
    }
}

TEST (Brand, VerticalMetricsLeaveOtherDataAlone)
{
    auto same = [] (const std::vector<uint8_t>& in)
    {
        const auto out = brand::LookAndFeel::withVerticalMetrics (in.data(), in.size(), 1.2f);
        // MemoryBlock compares size and bytes, so a result that was only lengthened or shortened
        // would fail too.
        return out == juce::MemoryBlock (in.data(), in.size());
    };
    EXPECT_TRUE (same (fakeFont ({ "head", "hhea" }, 1000))) << "no OS/2 table";
    EXPECT_TRUE (same (fakeFont ({ "head", "OS/2" }, 1000))) << "no hhea table";
    EXPECT_TRUE (same ({ 0, 1, 0, 0, 0 })) << "shorter than a header";
    EXPECT_TRUE (same (fakeFont ({}, 1000))) << "no tables";

    // A directory that claims more tables than it holds, and an OS/2 table cut short, stay inside the data.
    auto cut = fakeFont ({ "head", "hhea", "OS/2" }, 1000);
    // Only three records exist. OS/2 is the third, so offsetOf() still finds it before it would
    // leave the directory.
    put16 (cut, 4, 50);
    // OS/2 starts at 60 + 2 * 80 = 220, so the data now ends at 290. The ascent at bytes 68 and 69
    // of the table is the last field that fits; those from byte 70 on lie outside.
    cut.resize (offsetOf (cut, "OS/2") + 70);
    const auto out = brand::LookAndFeel::withVerticalMetrics (cut.data(), cut.size(), 1.2f);
    ASSERT_EQ (out.getSize(), cut.size());
    EXPECT_EQ (get16 (out, offsetOf (cut, "OS/2") + 68), 960);
}

TEST (Brand, ChipWidthHasAFloorThenAddsPadding)
{
    // The padding is 32 and the floor 84, so they meet at a text width of 52: 52 + 32 = 84, 53 +
    // 32 = 85 and 100 + 32 = 132.
    const std::pair<int, int> cases[] = { { 0, 84 }, { 20, 84 }, { 52, 84 }, { 53, 85 }, { 100, 132 } };
    for (const auto& [text, want] : cases)
        EXPECT_EQ (brand::chipWidthFor (text), want) << text;
    EXPECT_EQ (brand::chipWidth ({}), 84);
    EXPECT_GT (brand::chipWidth ("A much longer chip label here"), 132);
}

TEST (Brand, PathTextSkipsUnknownTokensAndTheMarkFitsItsBox)
{
    // "junk" sits between two valid commands to show that parsing goes on after it. The closing C
    // has two of the six numbers a curve needs and must not disturb the bounds.
    const auto p = brand::parsePathText ("M 0 0 L 10 0 junk L 10 20 Z C 1 2");
    EXPECT_EQ (p.getBounds(), juce::Rectangle<float> (0, 0, 10, 20));

    const auto mark = brand::logoPath().getBounds();
    EXPECT_FALSE (mark.isEmpty());
    EXPECT_GE (mark.getX(), 0.0f);
    EXPECT_GE (mark.getY(), 0.0f);
    EXPECT_LE (mark.getRight(), 431.098f + 0.01f);
    EXPECT_LE (mark.getBottom(), 458.495f + 0.01f);

    juce::Image img (juce::Image::ARGB, 100, 50, true);
    {
        juce::Graphics g (img);
        brand::drawLogo (g, { 0.0f, 0.0f, 100.0f, 50.0f });
    }
    // The mark's box is slightly taller than wide. Fitted to a height of 50 it is about 47 wide
    // (50 * 431 / 458), so centred it covers x from about 26 to 74: 50 is inside and 5 is not.
    EXPECT_GT (img.getPixelAt (50, 25).getAlpha(), 200) << "drawn centred";
    EXPECT_EQ (img.getPixelAt (5, 25).getAlpha(), 0) << "scaled to the height, leaving the sides";
}

namespace
{
/** Renders `text` in the interface face of `laf` and returns the picture. */
juce::Image render (brand::LookAndFeel& laf, const juce::String& text, bool bold = false)
{
    juce::Image img (juce::Image::RGB, 64, 40, true);
    juce::Graphics g (img);
    auto typeface = laf.getTypefaceForFont (juce::Font (24.0f, bold ? juce::Font::bold : juce::Font::plain));
    // Building the font from the typeface itself ties the drawing to the face `laf` returned,
    // whatever the default look and feel is.
    g.setFont (juce::Font (typeface).withHeight (28.0f));
    g.setColour (juce::Colours::white);
    g.drawText (text, 0, 0, 64, 40, juce::Justification::centred, false);
    return img;
}

// Walks the size of `a`, so both pictures must have the same size, as all pictures from render()
// do.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

// The picture starts black and the text is white, so brightness means ink; the threshold passes
// over very faint edge pixels.
bool blank (const juce::Image& a)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y).getBrightness() > 0.1f)
                return false;
    return true;
}
} // namespace

TEST (Brand, KoreanJapaneseAndSymbolsDrawAsGlyphsInBothFaces)
{
    for (bool japanese : { false, true })
        for (bool bold : { false, true })
        {
            brand::LookAndFeel laf;
            laf.setJapanese (japanese);
            const auto missing = render (laf, juce::String::charToString (0x10fffd), bold); // in no face: the box
            for (const char* text : { "한", "日", "語", "▾", "A" })
            {
                const auto img = render (laf, juce::String::fromUTF8 (text), bold);
                // Both checks are needed: the missing-glyph box is ink too, so "not blank" alone
                // would accept it, and a character that draws nothing would differ from the box.
                EXPECT_FALSE (blank (img)) << text << " japanese=" << japanese;
                EXPECT_FALSE (samePixels (img, missing))
                    << text << " drawn as the missing-glyph box, japanese=" << japanese;
            }
        }
}

TEST (Brand, NamedTypefacesAreLeftToTheSystem)
{
    brand::LookAndFeel laf;
    auto ours = laf.getTypefaceForFont (juce::Font (14.0f));
    auto named = laf.getTypefaceForFont (juce::Font ("DejaVu Sans Mono", 14.0f, juce::Font::plain));
    EXPECT_EQ (ours->getName(), "Pretendard");
    EXPECT_NE (named.get(), ours.get());
    laf.setJapanese (true);
    EXPECT_EQ (laf.getTypefaceForFont (juce::Font (14.0f))->getName(), "Zen Kaku Gothic New");
    // Sizes 14 and 20 must share one typeface object, since size belongs to the font and not to
    // the face.
    EXPECT_EQ (laf.getTypefaceForFont (juce::Font (14.0f)).get(), laf.getTypefaceForFont (juce::Font (20.0f)).get())
        << "each face is built once";
}

TEST (Brand, DisabledPrimaryButtonLooksOrdinary)
{
    brand::LookAndFeel laf;
    auto paint = [&laf] (bool enabled)
    {
        juce::TextButton b ("Go");
        b.setLookAndFeel (&laf);
        // Set for both states, so `enabled` is the only difference between the two pictures.
        b.getProperties().set ("brandPrimary", true);
        b.setEnabled (enabled);
        b.setBounds (0, 0, 80, 30);
        juce::Image img (juce::Image::RGB, 80, 30, true);
        juce::Graphics g (img);
        b.paintEntireComponent (g, false);
        b.setLookAndFeel (nullptr);
        // Close to the left edge at half height: inside the button, but clear of the centred
        // label.
        return img.getPixelAt (6, 15);
    };
    const auto on = paint (true), off = paint (false);
    EXPECT_GT (on.getRed(), 200) << "the brand gradient";
    EXPECT_LT (off.getRed(), 40) << "a dimmed ordinary button";
}

TEST (Brand, JapaneseFaceIsPatchedToEightyPercentAscent)
{
    brand::LookAndFeel laf;
    laf.setJapanese (true);
    // getAscent() is a share of the font height: 960 / (960 + 240) = 0.8. The tolerance leaves
    // room for metrics rounded to whole font units.
    for (auto style : { juce::Font::plain, juce::Font::bold })
        EXPECT_NEAR (laf.getTypefaceForFont (juce::Font (14.0f, style))->getAscent(), 0.8f, 0.002f);
}

TEST (Brand, TooltipsBreakJapaneseIntoLinesWithinTheirWidth)
{
    brand::LookAndFeel laf;
    laf.setJapanese (true);
    juce::LookAndFeel::setDefaultLookAndFeel (&laf); // the faces that measure the text
    struct Restore
    {
        // `restore` is declared after `laf` and so destroyed before it. The default is reset while
        // the object still exists, even when an ASSERT leaves the test early.
        ~Restore() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    } restore;
    // A long tooltip whose Japanese has no space for JUCE's own layout to break at.
    const auto tip = juce::String::fromUTF8 ("1:1 = Elvane動画と曲の横長動画を1080x1080の正方形で作ります（XやInstagram"
                                             "のフィード用）。縦型ショートとサムネイルはそのままです");
    const auto bounds = laf.getTooltipBounds (tip, { 40, 40 }, { 0, 0, 1600, 1000 });
    EXPECT_LE (bounds.getWidth(), 400 + 14) << "no wider than a tooltip may be";
    EXPECT_GE (bounds.getHeight(), 2 * 13) << "on more than one line";

    // Everything drawn stays inside the box.
    juce::Image image (juce::Image::ARGB, bounds.getWidth() + 40, bounds.getHeight(), true);
    {
        juce::Graphics g (image);
        laf.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
    }
    // The image is 40 pixels wider than the box, so ink running over the right edge lands in these
    // columns instead of being clipped away.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = bounds.getWidth(); x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << "ink at " << x << "," << y;
}
