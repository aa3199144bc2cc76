// Emoji in the interface's own texts: colour pictures where the app draws a text itself (labels, the
// track list), glyphs rather than boxes where JUCE draws it through the typeface (text editors).
#include "TabHarness.h"
#include "base/brand/EmojiGlyphs.h"
#include "base/brand/LookAndFeel.h"
#include "base/brand/TextDrawing.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
// The juce::String constructor that takes a char pointer expects plain ASCII, so literals with
// emoji, Japanese or Korean have to be decoded here first.
juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s); }

// Spread between the strongest and the weakest channel: 0 for black, white and pure greys, 4 for
// the label ground 0xff101014, 190 for an orange of (230, 120, 40).
int chroma (juce::Colour c)
{
    const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();
    return juce::jmax (r, g, b) - juce::jmin (r, g, b);
}

/** Pixels of `area` in colour (not grey, not the dark ground). */
int colouredIn (const juce::Image& img, juce::Rectangle<int> area)
{
    int n = 0;
    // Clipping keeps the loops inside the picture; an area wholly outside it counts 0.
    area = area.getIntersection (img.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (chroma (img.getPixelAt (x, y)) > 60)
                ++n;
    return n;
}

/** Pixels of `area` in white ink. */
int whiteIn (const juce::Image& img, juce::Rectangle<int> area)
{
    int n = 0;
    area = area.getIntersection (img.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = img.getPixelAt (x, y);
            // Brightness is the strongest channel over 255, so 0.6 asks for more than 153. A
            // chroma from 40 to 60 counts neither as white nor as coloured, which keeps blended
            // edge pixels out of both counts.
            if (c.getBrightness() > 0.6f && chroma (c) < 40)
                ++n;
        }
    return n;
}

void keep (const juce::Image& image, const juce::String& name)
{
    const auto dir = juce::SystemStats::getEnvironmentVariable ("ELVANIST_SNAPSHOT_DIR", {});
    if (dir.isEmpty())
        return;
    const auto out = juce::File (dir).getChildFile (name);
    // A FileOutputStream opened on an existing file appends to it, so a picture left by an earlier
    // run has to go first.
    out.deleteFile();
    juce::FileOutputStream stream (out);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

/** The columns `text` takes when `before` precedes it on a line starting at `x`. */
juce::Range<int> span (const juce::Font& font, float x, const juce::String& before, const juce::String& text)
{
    // Measured, not read from the picture: the result holds only while the line is drawn from `x`
    // in this very font at its natural width. Rounding outwards takes in columns covered in part:
    // from 62.3 with a width of 20.5, the range is 62 to 83.
    const float from = x + font.getStringWidthFloat (before);
    return { (int) std::floor (from), (int) std::ceil (from + font.getStringWidthFloat (text)) };
}

/** The look made the default for as long as the object lives, in English or Japanese. */
struct Look
{
    explicit Look (bool japanese)
    {
        laf.setJapanese (japanese);
        juce::LookAndFeel::setDefaultLookAndFeel (&laf);
    }
    // The destructor's body runs before `laf` is destroyed, so the default never points at a dead
    // object. It goes back to JUCE's built-in look, not to one set before, so two of these must
    // not overlap.
    ~Look() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    brand::LookAndFeel laf;
};

// One text and the parts of it that are looked for. A part is found at its first occurrence, so it
// must stand in `text` exactly as written and not turn up earlier inside another part.
struct Line
{
    const char* text;
    std::vector<const char*> words; // drawn in the text's ink
    std::vector<const char*> emoji; // drawn in colour
};

// The track list test gives entry i to track i of three, so the first three entries must stay
// usable as titles. In the last one the emoji part leaves out the selector that follows the heart
// in the text; it is still found, as the text begins with it.
const Line lines[] = {
    { "Frantic 🔥 ⚡ Run", { "Frantic", "Run" }, { "🔥", "⚡" } },
    { "夜明けの歌 🌅 響く", { "夜明けの歌", "響く" }, { "🌅" } },
    { "❤️ 愛", { "愛" }, { "❤" } }, // a text-default character asking for its emoji form
};

/** Checks that each word of `line`, laid out from `x` in `font`, is white ink without colour and each
    emoji is in colour, within `rows` of `img`. */
void expectDrawn (const juce::Image& img, const Line& line, const juce::Font& font, float x, juce::Range<int> rows)
{
    const auto text = utf8 (line.text);
    auto check = [&] (const char* part, bool emoji)
    {
        const auto p = utf8 (part);
        // A part missing from the text would leave `before` as the whole line, and the box would
        // then lie past its end, where the ink checks find nothing.
        const auto before = text.upToFirstOccurrenceOf (p, false, false);
        const auto cols = span (font, x, before, p);
        const juce::Rectangle<int> box (cols.getStart(), rows.getStart(), cols.getLength(), rows.getLength());
        // The limits below grow with the box, so they hold for any font size: a box of 30 by 32
        // pixels has 960, which asks for more than 80 coloured pixels from an emoji or more than
        // 24 white ones from a word.
        const int pixels = box.getWidth() * box.getHeight();
        SCOPED_TRACE ((juce::String::fromUTF8 (part) + " of " + text).toStdString());
        if (emoji)
            EXPECT_GT (colouredIn (img, box), pixels / 12) << "the emoji in colour";
        else
        {
            EXPECT_GT (whiteIn (img, box), pixels / 40) << "the word in its ink";
            // One column is dropped at each side, because the box was rounded outwards and may
            // share its edge column with a neighbouring emoji.
            EXPECT_EQ (colouredIn (img, box.reduced (1, 0)), 0) << "no colour over the word";
        }
    };
    for (auto* w : line.words)
        check (w, false);
    for (auto* e : line.emoji)
        check (e, true);
}
} // namespace

TEST (EmojiText, PresentationOfEachCharacter)
{
    // `next` is the code point that follows `c`, or 0 at the end of the text. It can turn the
    // answer either way, as the pairs with 0xFE0E and 0xFE0F show.
    struct Case
    {
        juce::juce_wchar c, next;
        bool emoji;
    };
    const Case cases[] = {
        { 0x1F525, 0, true },      // fire: emoji by default
        { 0x26A1, ' ', true },     // high voltage: emoji by default, below the supplementary planes
        { 0x26A1, 0xFE0E, false }, // ... unless text is asked for
        { 0x2764, 0, false },      // heavy heart: text by default
        { 0x2764, 0xFE0F, true },  // ... emoji when asked for
        { '1', 0xFE0F, false },    // a keycap's digit stays text
        { 0x25BE, 0, false },      // the interface's own symbols are text
        { 0x2630, 0, false },       { 0x275A, 0, false },
        { 'A', 0, false },          { 0x200D, 0x1F525, false }, // the joiner and the selector draw nothing
        { 0xFE0F, 0, false },       { 0x1FAF8, 0, true },       // the newest block's last emoji
        { 0x1F1EF, 0x1F1F5, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (brand::EmojiGlyphs::isEmoji (c.c, c.next), c.emoji) << std::hex << (int) c.c;
    // The check on a whole text has to say no to Hangul and kanji too, not just to ASCII.
    EXPECT_FALSE (brand::EmojiGlyphs::mayHoldEmoji (utf8 ("Plain title, 한국어 and 日本語")));
    EXPECT_TRUE (brand::EmojiGlyphs::mayHoldEmoji (utf8 ("Frantic 🔥")));
}

TEST (EmojiText, LabelsDrawEmojiInColourAndWordsInTheirInk)
{
    // Without a colour face every colour count below would fail, so the test stops here with the
    // real cause.
    ASSERT_TRUE (brand::EmojiGlyphs::shared().isAvailable()) << "the colour emoji face is installed";
    for (bool japanese : { false, true })
        for (const auto& line : lines)
        {
            SCOPED_TRACE (japanese ? "Japanese interface" : "English interface");
            // Declared before the label, so the look is in place when the label is drawn and is
            // destroyed after it.
            Look look (japanese);
            juce::Label label ({}, utf8 (line.text));
            label.setFont (juce::Font (22.0f));
            label.setColour (juce::Label::textColourId, juce::Colours::white);
            label.setColour (juce::Label::backgroundColourId, juce::Colour (0xff101014));
            label.setJustificationType (juce::Justification::centredLeft);
            label.setBounds (0, 0, 420, 40);
            const auto img = label.createComponentSnapshot (label.getLocalBounds(), true, 1.0f);
            keep (img,
                  "emoji-label-" + juce::String (japanese ? "ja-" : "en-") + juce::String ((int) (&line - lines))
                      + ".png");
            // The font and the left edge come from the look that drew the label, so the columns
            // are measured with what was really used and not with the 22 points asked for above.
            const auto drawn = look.laf.drawnText (label);
            ASSERT_TRUE (drawn.has_value());
            // The label is 40 pixels high; rows 4 to 36 leave out a margin of 4 at the top and
            // bottom.
            expectDrawn (img, line, drawn->font, drawn->area.getX(), { 4, 36 });
        }
}

TEST (EmojiText, TrackListRowsDrawEmojiInColour)
{
    ASSERT_TRUE (brand::EmojiGlyphs::shared().isAvailable());
    Look look (false);
    auto state = albumState (3);
    auto tracks = state["config"]["tracks"];
    // Copies of a juce::var share the array and objects behind them, so a title set through
    // `tracks` changes `state` too. This has to be done before the state is loaded below.
    for (int i = 0; i < 3; ++i)
        tracks[i].getDynamicObject()->setProperty ("title", utf8 (lines[i].text));
    TabHarness h;
    h.bindAndLoad (state);
    auto& list = h.list();
    // Exactly the header and three rows, so each checked row lies whole inside the snapshot.
    list.setSize (900, TrackList::headerHeight + 3 * TrackList::rowHeight);
    const auto img = list.createComponentSnapshot (list.getLocalBounds(), true, 1.0f);
    keep (img, "emoji-track-list.png");
    const auto cols = TrackList::columnsFor (list.getWidth());
    for (int i = 0; i < 3; ++i)
    {
        const int top = TrackList::headerHeight + TrackList::rowHeight * i;
        // The current row's title is bold; the others are plain.
        const bool bold = colouredIn (img, { 8, top + 4, 3, TrackList::rowHeight - 8 }) > 0;
        const juce::Font font (14.0f, bold ? juce::Font::bold : juce::Font::plain);
        SCOPED_TRACE (i);
        expectDrawn (img, lines[i], font, (float) cols.title.getStart(), { top + 8, top + TrackList::rowHeight - 8 });
    }
}

TEST (EmojiText, ACutLineEndsInTheEllipsisWithoutAPictureBeyondIt)
{
    ASSERT_TRUE (brand::EmojiGlyphs::shared().isAvailable());
    Look look (false);
    const juce::Font font (20.0f);
    const auto text = utf8 ("Frantic 🔥 Run");
    // Just enough for the first word and 2 pixels more, so the ellipsis has to take its space from
    // the word and the emoji cannot fit.
    const float room = font.getStringWidthFloat ("Frantic") + 2.0f;
    auto drawIn = [&] (float width)
    {
        // Cleared to black, so each counted pixel was drawn by the call below. The picture is 300
        // wide whatever `width` is, so ink that runs past the room would be seen.
        juce::Image img (juce::Image::RGB, 300, 30, true);
        juce::Graphics g (img);
        g.setFont (font);
        g.setColour (juce::Colours::white);
        brand::drawText (g, text, { 0.0f, 0.0f, width, 30.0f }, juce::Justification::centredLeft, true);
        return img;
    };
    const auto whole = drawIn (300.0f), cut = drawIn (room);
    EXPECT_EQ (colouredIn (cut, cut.getBounds()), 0) << "the emoji gave way to the ellipsis";
    EXPECT_GT (whiteIn (cut, cut.getBounds()), 20);
    // The trimmed area starts at the first whole column after the room.
    EXPECT_EQ (whiteIn (cut, cut.getBounds().withTrimmedLeft ((int) std::ceil (room))), 0) << "nothing past the room";
    EXPECT_GT (colouredIn (whole, whole.getBounds()), 40) << "with room, the emoji shows";
}

TEST (EmojiText, EditorsShowEmojiAsGlyphsInBothLanguages)
{
    for (bool japanese : { false, true })
    {
        SCOPED_TRACE (japanese ? "Japanese interface" : "English interface");
        Look look (japanese);
        // The editor, font and size are the same for each text, so two snapshots differ only
        // through the glyphs. The outline is transparent because a bright one would count as ink.
        auto paint = [] (const juce::String& text)
        {
            juce::TextEditor editor;
            editor.setFont (juce::Font (24.0f));
            editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
            editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::black);
            editor.setColour (juce::TextEditor::textColourId, juce::Colours::white);
            editor.setBounds (0, 0, 240, 40);
            editor.setText (text, false);
            return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
        };
        // The reference picture: a private-use character three times, matching the three emoji in
        // each sample.
        const auto missing = paint (juce::String::repeatedString (juce::String::charToString (0x10fffd), 3));
        for (const char* text : { "🔥🔥🔥", "🌅⚡✨", "❤️👍🎸" })
        {
            const auto img = paint (utf8 (text));
            // Both counts are needed. Boxes for missing glyphs would give enough ink, and an empty
            // editor would differ enough from the reference; only real glyphs pass both.
            int differing = 0, ink = 0;
            for (int y = 0; y < img.getHeight(); ++y)
                for (int x = 0; x < img.getWidth(); ++x)
                {
                    differing += img.getPixelAt (x, y) != missing.getPixelAt (x, y) ? 1 : 0;
                    ink += img.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
                }
            EXPECT_GT (ink, 60) << text << ": drawn, not left out";
            EXPECT_GT (differing, 60) << text << ": drawn as glyphs, not as the missing-glyph box";
        }
    }
}

TEST (EmojiText, OnlyAColourFaceGivesPictures)
{
    const auto garbage = juce::File::createTempFile (".ttf");
    ASSERT_TRUE (garbage.replaceWithText ("not a font"));
    struct Case
    {
        const char* what;
        juce::File file;
    };
    const Case cases[] = {
        { "no file", juce::File ("/nonexistent/emoji.ttf") },
        { "not a font", garbage },
        { "an outline face", juce::File ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf") },
    };
    for (const auto& c : cases)
    {
        // A set of its own for each file, so the shared one, which must have a colour face, is
        // left alone.
        brand::EmojiGlyphs glyphs (c.file);
        EXPECT_FALSE (glyphs.isAvailable()) << c.what;
        EXPECT_FALSE (glyphs.picture (0x1F525, 16).isValid()) << c.what;
        // Drawing with such a set draws nothing in its place and says so, so the text's own glyph is drawn.
        juce::Image img (juce::Image::ARGB, 20, 20, true);
        juce::Graphics g (img);
        EXPECT_FALSE (glyphs.draw (g, 0x1F525, { 0.0f, 0.0f, 20.0f, 20.0f }, 16.0f, juce::Font (16.0f))) << c.what;
    }
    garbage.deleteFile();

    auto& shared = brand::EmojiGlyphs::shared();
    ASSERT_TRUE (shared.isAvailable());
    for (int pixels : { 1, 13, 64, 200 })
    {
        // Only the height is fixed by the size asked for, from a single pixel up to 200; the width
        // is not checked.
        const auto img = shared.picture (0x1F525, pixels);
        ASSERT_TRUE (img.isValid()) << pixels;
        EXPECT_EQ (img.getHeight(), pixels) << "scaled to the line, once per size";
    }
    EXPECT_FALSE (shared.picture ('A', 16).isValid()) << "a letter has no colour picture";
    EXPECT_FALSE (shared.picture (0x10FFFD, 16).isValid());
}
