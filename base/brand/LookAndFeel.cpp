/*
 * Gives the JUCE widgets the brand's colours, fonts and drawing. Font requests for the default
 * sans-serif end in one of four shared typefaces, each built on first use from embedded font bytes
 * with fallback faces behind it. drawnText() works out the text, font, area and line limit of a
 * label or button, and the drawing methods pass its answer to WrappedText, so what it reports is
 * what gets painted. Tooltips are wrapped twice, once to size the window and once to paint it, and
 * both passes must use the same font and width.
 */
#include "base/brand/LookAndFeel.h"

#include "base/brand/EmojiGlyphs.h"
#include "base/brand/FallbackTypeface.h"
#include "base/brand/Palette.h"
#include "base/brand/TextDrawing.h"
#include "base/brand/WrappedText.h"
#include "base/i18n/LineBreak.h"

#include <BinaryData.h>

#include <cmath>
#include <mutex>

namespace elvane::brand
{
// A linear gradient with the accent colour as a middle stop, 55% of the way from `from` to `to`.
juce::ColourGradient gradient (juce::Point<float> from, juce::Point<float> to)
{
    juce::ColourGradient g (colours::gradientStart, from, colours::gradientEnd, to, false);
    g.addColour (0.55, colours::accent);
    return g;
}

namespace
{
/** A symbol face of the desktop for the few characters neither embedded face has (▾, ☰, ❚). */
const juce::MemoryBlock& symbolFontBytes (bool bold)
{
    static std::once_flag once;
    static juce::MemoryBlock regular, boldBytes;
    // The files are read on the first call only. A missing regular file leaves its block empty,
    // which load() turns into a face without a typeface, and FallbackTypeface then leaves that
    // face out. A missing bold file falls back to the regular one.
    std::call_once (once,
                    []
                    {
                        const juce::File dir ("/usr/share/fonts/truetype/dejavu");
                        dir.getChildFile ("DejaVuSans.ttf").loadFileAsData (regular);
                        dir.getChildFile ("DejaVuSans-Bold.ttf").loadFileAsData (boldBytes);
                        if (boldBytes.isEmpty())
                            boldBytes = regular;
                    });
    return bold ? boldBytes : regular;
}

// The values index the static arrays in bytesOf() and interfaceTypeface(), so they must run from 0
// without gaps and `numFaces` must stay last.
enum Face
{
    pretendardRegular,
    pretendardBold,
    zenRegular,
    zenBold,
    numFaces
};

// Where an embedded font's bytes lie, and whether its vertical metrics are to be rewritten before
// use (`patch`).
struct Source
{
    const char* data;
    int size;
    bool patch;
};

Source sourceOf (int face)
{
    switch (face)
    {
        case pretendardRegular:
            return { BinaryData::PretendardRegular_otf, BinaryData::PretendardRegular_otfSize, false };
        case pretendardBold:
            return { BinaryData::PretendardSemiBold_otf, BinaryData::PretendardSemiBold_otfSize, false };
        case zenRegular:
            return { BinaryData::ZenKakuGothicNewRegular_ttf, BinaryData::ZenKakuGothicNewRegular_ttfSize, true };
        default:
            return { BinaryData::ZenKakuGothicNewBold_ttf, BinaryData::ZenKakuGothicNewBold_ttfSize, true };
    }
}

/** The font-file bytes of one embedded face, patched once where the face needs it. */
const juce::MemoryBlock& bytesOf (int face)
{
    // One flag per face, so asking for one face does not prepare the other three. The blocks are
    // static, so the returned reference stays valid while the program runs.
    static std::once_flag once[numFaces];
    static juce::MemoryBlock bytes[numFaces];
    std::call_once (once[face],
                    [face]
                    {
                        // The factor 1.2 makes ascent and descent together 1.2 em high. Faces with
                        // `patch` unset are copied with their own metrics.
                        const auto s = sourceOf (face);
                        bytes[face] = s.patch ? LookAndFeel::withVerticalMetrics (s.data, (size_t) s.size, 1.2f)
                                              : juce::MemoryBlock (s.data, (size_t) s.size);
                    });
    return bytes[face];
}

FallbackTypeface::Face faceOf (int face)
{
    const auto& b = bytesOf (face);
    return FallbackTypeface::load (b.getData(), b.getSize());
}

/** The embedded outline emoji face, loaded once: what text editors show of emoji, and the boxes the
    colour pictures are drawn into where the app draws its texts itself. */
const FallbackTypeface::Face& emojiFace()
{
    static const auto face =
        FallbackTypeface::load (BinaryData::NotoEmojiRegular_ttf, (size_t) BinaryData::NotoEmojiRegular_ttfSize);
    return face;
}

/** The emoji face for the characters that are emoji by default and the marks that join them, ahead of
    the symbol face: the symbol face has text forms of some emoji, and the interface's own symbols
    (▾, ☰, ❚) are none of these, so they keep their look. */
FallbackTypeface::Face emojiFirstFace()
{
    // This is a copy, so narrowing its ranges leaves the shared face from emojiFace() with full
    // coverage for its second place at the end of the chain.
    auto face = emojiFace();
    std::vector<std::pair<juce::juce_wchar, juce::juce_wchar>> kept;
    // Rebuilds the ranges one character at a time, joining neighbours again so that they stay
    // sorted for Face::has(). A range 0x2600-0x2620, for example, shrinks to 0x2614-0x2615. Only
    // the ranges need to change, because FallbackTypeface chooses a face by them and not by what
    // the font file holds.
    for (const auto& [from, to] : face.ranges)
        for (auto c = from; c <= to; ++c)
            if (EmojiGlyphs::presentsAsEmoji (c) || EmojiGlyphs::isJoiner (c))
            {
                if (!kept.empty() && kept.back().second + 1 == c)
                    kept.back().second = c;
                else
                    kept.emplace_back (c, c);
            }
    face.ranges = std::move (kept);
    return face;
}

/** One of the four interface typefaces: the chosen face first, the other script's face, the emoji and
    the desktop's symbol face behind it. Each is built once and shared. */
juce::Typeface::Ptr interfaceTypeface (int face)
{
    static std::once_flag once[numFaces];
    static juce::Typeface::Ptr typefaces[numFaces];
    std::call_once (once[face],
                    [face]
                    {
                        const bool bold = face == pretendardBold || face == zenBold;
                        const bool japanese = face == zenRegular || face == zenBold;
                        // The fallback for the other script keeps the weight: bold Zen falls back
                        // to bold Pretendard, regular to regular.
                        const int other =
                            japanese ? (bold ? pretendardBold : pretendardRegular) : (bold ? zenBold : zenRegular);
                        // The order is the priority, as the first face that has a character wins.
                        // The chosen face must come first for a second reason: the combined
                        // typeface takes its ascent, descent and height factor from it.
                        std::vector<FallbackTypeface::Face> faces;
                        faces.push_back (faceOf (face));
                        faces.push_back (faceOf (other));
                        faces.push_back (emojiFirstFace());
                        const auto& sym = symbolFontBytes (bold);
                        faces.push_back (FallbackTypeface::load (sym.getData(), sym.getSize()));
                        // Whatever emoji the symbol face lacks too (text-default ones) still is no box.
                        faces.push_back (emojiFace());
                        typefaces[face] = new FallbackTypeface (japanese ? "Zen Kaku Gothic New" : "Pretendard",
                                                                bold ? "Bold" : "Regular",
                                                                std::move (faces));
                    });
    return typefaces[face];
}

// Font files store numbers with the high byte first, so the bytes 0x03 0xE8 read as 1000. A read
// past the end gives 0, which withVerticalMetrics() takes as "no tables" when it reads the table
// count.
uint16_t read16 (const uint8_t* d, size_t size, size_t at)
{
    if (at + 2 > size)
        return 0;
    return (uint16_t) ((d[at] << 8) | d[at + 1]);
}

uint32_t read32 (const uint8_t* d, size_t size, size_t at)
{
    if (at + 4 > size)
        return 0;
    return ((uint32_t) d[at] << 24) | ((uint32_t) d[at + 1] << 16) | ((uint32_t) d[at + 2] << 8) | d[at + 3];
}

// Stores the low 16 bits in two's complement, high byte first: -240 becomes 0xFF 0x10. A write
// that would pass the end of the data is dropped.
void write16 (uint8_t* d, size_t size, size_t at, int value)
{
    if (at + 2 > size)
        return;
    const auto v = (uint16_t) (int16_t) value;
    d[at] = (uint8_t) (v >> 8);
    d[at + 1] = (uint8_t) (v & 0xff);
}
} // namespace

// Rewrites a font's line metrics in a copy of its bytes, so that ascent plus descent equals
// `factor` em, split 80 to 20, with no line gap. The input is not modified. Data that is too
// short, has no tables or lacks one of the three tables needed comes back as an unchanged copy.
juce::MemoryBlock LookAndFeel::withVerticalMetrics (const void* data, size_t size, float factor)
{
    juce::MemoryBlock copy (data, size);
    auto* d = static_cast<uint8_t*> (copy.getData());
    if (size < 6)
        return copy;
    const auto numTables = read16 (d, size, 4);
    if (numTables == 0)
        return copy;

    size_t head = 0, hhea = 0, os2 = 0;
    bool haveHead = false, haveHhea = false, haveOs2 = false;
    // The table directory starts at byte 12 with 16 bytes per record: the tag in the first four,
    // the table's offset in the file at byte 8. A directory cut short ends the search, and
    // whatever was found up to then counts.
    for (size_t i = 0; i < numTables; ++i)
    {
        const auto rec = 12 + i * 16;
        if (rec + 16 > size)
            break;
        const auto tag = juce::String (reinterpret_cast<const char*> (d + rec), 4);
        const auto offset = (size_t) read32 (d, size, rec + 8);
        if (tag == "head")
            head = offset, haveHead = true;
        else if (tag == "hhea")
            hhea = offset, haveHhea = true;
        else if (tag == "OS/2")
            os2 = offset, haveOs2 = true;
    }
    if (!(haveHead && haveHhea && haveOs2))
        return copy;

    // The em size lies 18 bytes into `head`. With 1000 units and a factor of 1.2, the total is
    // 1200, the ascent 960 and the descent 240. The descent is taken by subtraction, so the two
    // add up to the total whatever the rounding does.
    const auto unitsPerEm = read16 (d, size, head + 18);
    const auto total = (int) std::lround (factor * (float) unitsPerEm);
    const auto ascent = (int) std::lround ((double) total * 0.8);
    const auto descent = total - ascent;

    // `hhea` holds ascender, descender and line gap at bytes 4, 6 and 8, and the descender is
    // negative below the baseline.
    write16 (d, size, hhea + 4, ascent);
    write16 (d, size, hhea + 6, -descent);
    write16 (d, size, hhea + 8, 0);
    // `OS/2` repeats the metrics as the typographic set (68 to 72) and the Windows set (74 and
    // 76). Font engines differ in which set they read, so all of them are given the same values.
    // The Windows descent is a positive distance, hence no minus sign on the last one.
    write16 (d, size, os2 + 68, ascent);
    write16 (d, size, os2 + 70, -descent);
    write16 (d, size, os2 + 72, 0);
    write16 (d, size, os2 + 74, ascent);
    write16 (d, size, os2 + 76, descent);
    return copy;
}

// The colours are positional, in the order of JUCE's scheme: window, widget and menu background,
// outline, default text, default fill, highlighted text, highlighted fill, menu text.
LookAndFeel::ColourScheme LookAndFeel::brandScheme()
{
    using namespace colours;
    // Every widget this class does not colour by name takes its colours from here, so nothing of the
    // base class's own blue-grey theme shows through (scroll bars, carets, selections, progress bars).
    return { background, control, control, line, text, dimmed, onAccent, accent, text };
}

LookAndFeel::LookAndFeel()
{
    using namespace colours;
    // This must come before the setColour() calls below: applying a scheme sets the widget colours
    // anew and would overwrite them.
    setColourScheme (brandScheme());

    setColour (juce::ResizableWindow::backgroundColourId, background);
    setColour (juce::DocumentWindow::backgroundColourId, background);

    setColour (juce::TextButton::buttonColourId, control);
    // The same fill as when off. A toggled button is told apart by its outline, which
    // drawButtonBackground() takes from the "on" text colour.
    setColour (juce::TextButton::buttonOnColourId, control);
    setColour (juce::TextButton::textColourOffId, text);
    setColour (juce::TextButton::textColourOnId, text);

    setColour (juce::TextEditor::backgroundColourId, surface);
    setColour (juce::TextEditor::outlineColourId, line);
    setColour (juce::TextEditor::focusedOutlineColourId, accent);
    setColour (juce::TextEditor::textColourId, text);
    setColour (juce::TextEditor::highlightColourId, accent.withAlpha (0.4f));
    setColour (juce::TextEditor::highlightedTextColourId, text);
    setColour (juce::CaretComponent::caretColourId, accent);

    setColour (juce::ToggleButton::tickColourId, accent);
    setColour (juce::ToggleButton::tickDisabledColourId, dimmed); // also the box's outline
    setColour (juce::ToggleButton::textColourId, text);

    setColour (juce::ComboBox::backgroundColourId, control);
    setColour (juce::ComboBox::outlineColourId, line);
    setColour (juce::ComboBox::textColourId, text);
    setColour (juce::ComboBox::arrowColourId, secondary);

    setColour (juce::PopupMenu::backgroundColourId, control);
    setColour (juce::PopupMenu::textColourId, text);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, accent);
    setColour (juce::PopupMenu::highlightedTextColourId, onAccent);

    setColour (juce::ListBox::backgroundColourId, surface);

    setColour (juce::TableHeaderComponent::backgroundColourId, background);
    setColour (juce::TableHeaderComponent::textColourId, secondary);
    setColour (juce::TableHeaderComponent::outlineColourId, line);

    setColour (juce::Label::textColourId, secondary);

    setColour (juce::Slider::textBoxTextColourId, text);
    // Transparent box and outline leave just the number of a slider's value visible.
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::trackColourId, accent);
    setColour (juce::Slider::thumbColourId, text);
    setColour (juce::Slider::backgroundColourId, line);

    setColour (juce::ScrollBar::thumbColourId, scrollThumb);
    setColour (juce::ScrollBar::trackColourId, juce::Colours::transparentBlack);
    setColour (juce::ScrollBar::backgroundColourId, juce::Colours::transparentBlack);

    setColour (juce::TooltipWindow::backgroundColourId, control);
    setColour (juce::TooltipWindow::textColourId, text);
    setColour (juce::TooltipWindow::outlineColourId, line);

    setColour (juce::AlertWindow::backgroundColourId, surface);
    setColour (juce::AlertWindow::textColourId, text);
    setColour (juce::AlertWindow::outlineColourId, line);

    setDefaultSansSerifTypefaceName ("Apple SD Gothic Neo");
}

// Only fonts that ask for the default sans-serif get the interface typefaces; a font with a name
// of its own goes to the base class. Weight is the only style looked at, so an italic font gets an
// upright face.
juce::Typeface::Ptr LookAndFeel::getTypefaceForFont (const juce::Font& font)
{
    if (font.getTypefaceName() != juce::Font::getDefaultSansSerifFontName())
        return juce::LookAndFeel_V4::getTypefaceForFont (font);
    const bool bold = font.isBold();
    if (japanese)
        return interfaceTypeface (bold ? zenBold : zenRegular);
    return interfaceTypeface (bold ? pretendardBold : pretendardRegular);
}

// Reads a property set on the component itself. A component without it counts as not primary.
bool LookAndFeel::isPrimary (const juce::Component& c)
{
    return (bool) c.getProperties().getWithDefault ("brandPrimary", false);
}

void LookAndFeel::drawButtonBackground (juce::Graphics& g,
                                        juce::Button& b,
                                        const juce::Colour& backgroundColour,
                                        bool highlighted,
                                        bool down)
{
    // Inset by half a pixel, so that the one-pixel outline, which is centred on its path, stays
    // inside the button and falls on whole pixels.
    const auto r = b.getLocalBounds().toFloat().reduced (0.5f);
    constexpr float radius = 5.0f;

    // Only an enabled primary button gets the gradient. A disabled one goes on to the plain look
    // below, and drawButtonText() dims its text to match.
    if (isPrimary (b) && b.isEnabled())
    {
        g.setGradientFill (gradient (r.getTopLeft(), r.getBottomRight()));
        g.fillRoundedRectangle (r, radius);
        // The gradient has no single colour to brighten, so pressing or hovering lays a thin wash
        // of the text colour over it. Pressed wins over hovered.
        if (down)
            g.setColour (colours::text.withAlpha (0.2f));
        else if (highlighted)
            g.setColour (colours::text.withAlpha (0.1f));
        if (down || highlighted)
            g.fillRoundedRectangle (r, radius);
        return;
    }

    auto base = b.getToggleState() ? b.findColour (juce::TextButton::buttonOnColourId) : backgroundColour;
    if (!b.isEnabled())
        base = base.withMultipliedAlpha (0.55f);
    if (down)
        base = base.brighter (0.15f);
    else if (highlighted)
        base = base.brighter (0.08f);
    g.setColour (base);
    g.fillRoundedRectangle (r, radius);

    g.setColour (b.getToggleState() ? b.findColour (juce::TextButton::textColourOnId).withAlpha (0.45f)
                                    : b.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (r, radius, 1.0f);
}

juce::Font LookAndFeel::getTextButtonFont (juce::TextButton& b, int buttonHeight)
{
    // The text takes 60% of the button's height up to 15: a height of 20 gives 12, and 30 would
    // give 18 but is held at 15. drawnText() uses this font too.
    return juce::Font (juce::jmin ((float) buttonHeight * 0.6f, 15.0f),
                       isPrimary (b) ? juce::Font::bold : juce::Font::plain);
}

void LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& b, bool, bool)
{
    g.setFont (getTextButtonFont (b, b.getHeight()));
    juce::Colour c;
    if (isPrimary (b))
        c = b.isEnabled() ? colours::onAccent : colours::dimmed;
    else
    {
        c = b.findColour (b.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
        if (!b.isEnabled())
            c = c.withMultipliedAlpha (0.5f);
    }
    g.setColour (c);
    if (const auto t = drawnText (b))
        WrappedText (t->text, t->font, t->area.getWidth(), t->maxLines).draw (g, t->area, juce::Justification::centred);
}

namespace
{
// Used by getTooltipBounds() to size the window and by drawTooltip() to fill it. Different values
// in the two would wrap the text differently and leave it cut or off centre.
constexpr float tooltipPoints = 13.0f, tooltipWidth = 400.0f;
constexpr int buttonInsetX = 4, buttonInsetY = 2, buttonLines = 2;

// Three quarters of the height, up to 15: a height of 16 gives 12, and 24 gives 15. Both the tick
// box and the text area are derived from it.
float toggleFontSize (const juce::Component& b) { return juce::jmin (15.0f, (float) b.getHeight() * 0.75f); }
} // namespace

// The one place that decides where a widget's text goes and in which font. The drawing methods
// paint from it, so a change here moves the painted text as well. Components other than labels,
// toggle buttons and text buttons give nullopt.
std::optional<LookAndFeel::DrawnText> LookAndFeel::drawnText (juce::Component& c)
{
    if (auto* label = dynamic_cast<juce::Label*> (&c))
    {
        const auto font = getLabelFont (*label);
        const auto area = getLabelBorderSize (*label).subtractedFrom (label->getLocalBounds()).toFloat();
        // As many whole lines as fit, but at least one, so a label lower than its font still shows
        // text. An area 40 high with a font height of 15 gives 2.
        return DrawnText { label->getText(), font, area, juce::jmax (1, (int) (area.getHeight() / font.getHeight())) };
    }
    if (auto* toggle = dynamic_cast<juce::ToggleButton*> (&c))
    {
        const float size = toggleFontSize (*toggle);
        // Leaves room for the tick box, which drawToggleButton() makes 1.1 times the font size,
        // starting at x = 4. At size 12 the box ends at 17.2 and the text starts at 13 + 10 = 23.
        const auto area = toggle->getLocalBounds()
                              .withTrimmedLeft (juce::roundToInt (size * 1.1f) + 10)
                              .withTrimmedRight (2)
                              .toFloat();
        return DrawnText {
            toggle->getButtonText(), juce::Font (size), area, juce::jmax (1, (int) (area.getHeight() / size))
        };
    }
    if (auto* button = dynamic_cast<juce::TextButton*> (&c))
        return DrawnText { button->getButtonText(),
                           getTextButtonFont (*button, button->getHeight()),
                           button->getLocalBounds().reduced (buttonInsetX, buttonInsetY).toFloat(),
                           buttonLines };
    return std::nullopt;
}

void LookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    const float alpha = label.isEnabled() ? 1.0f : 0.5f;
    // While the label is being edited its own text is not painted, as the editor on top shows it.
    if (!label.isBeingEdited())
    {
        g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
        if (const auto t = drawnText (label))
            WrappedText (t->text, t->font, t->area.getWidth(), t->maxLines)
                .draw (g, t->area, label.getJustificationType());
        // Set after the text is drawn, because drawRect() at the end uses whichever colour was set
        // last.
        g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (alpha));
    }
    else if (label.isEnabled())
        g.setColour (label.findColour (juce::Label::outlineColourId));
    g.drawRect (label.getLocalBounds());
}

void LookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    // The factor 1.1 must match the one in drawnText(), or the box and the text would drift apart
    // or overlap.
    const float tick = toggleFontSize (button) * 1.1f;
    drawTickBox (g,
                 button,
                 4.0f,
                 ((float) button.getHeight() - tick) * 0.5f,
                 tick,
                 tick,
                 button.getToggleState(),
                 button.isEnabled(),
                 highlighted,
                 down);
    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    // Must follow setColour(), which would replace the opacity along with the colour.
    if (!button.isEnabled())
        g.setOpacity (0.5f);
    if (const auto t = drawnText (button))
        WrappedText (t->text, t->font, t->area.getWidth(), t->maxLines)
            .draw (g, t->area, juce::Justification::centredLeft);
}

juce::Rectangle<int>
LookAndFeel::getTooltipBounds (const juce::String& text, juce::Point<int> screenPos, juce::Rectangle<int> parentArea)
{
    const juce::Font font (tooltipPoints, juce::Font::bold);
    const auto lines = linebreak::wrapBalanced (text, font, tooltipWidth);
    float widest = 0.0f;
    for (const auto& line : lines)
        widest = juce::jmax (widest, font.getStringWidthFloat (line));
    // The padding is 14 across and 6 down in total. Two lines of height 13 whose widest measures
    // 120.3 give 121 + 14 = 135 by 26 + 6 = 32. Rounding up keeps the widest line from being
    // clipped.
    const int w = (int) std::ceil (widest) + 14, h = (int) std::ceil ((float) lines.size() * font.getHeight()) + 6;
    // The tooltip opens towards the middle of the parent area. Right of centre it ends 12 pixels
    // left of the pointer: at x = 800 with a width of 135 it spans 653 to 788. Left of centre it
    // starts 24 pixels to the right. Above and below, the gap is 6.
    return juce::Rectangle<int> (screenPos.x > parentArea.getCentreX() ? screenPos.x - (w + 12) : screenPos.x + 24,
                                 screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + 6) : screenPos.y + 6,
                                 w,
                                 h)
        .constrainedWithin (parentArea);
}

void LookAndFeel::layoutFileBrowserComponent (juce::FileBrowserComponent& browser,
                                              juce::DirectoryContentsDisplayComponent* list,
                                              juce::FilePreviewComponent* preview,
                                              juce::ComboBox* currentPathBox,
                                              juce::TextEditor* filenameBox,
                                              juce::Button* goUpButton)
{
    // The base class places everything first; the code after it only corrects the name field, so
    // it has to run second.
    juce::LookAndFeel_V4::layoutFileBrowserComponent (browser, list, preview, currentPathBox, filenameBox, goUpButton);
    if (filenameBox == nullptr)
        return;
    // JUCE leaves 20 pixels for the label before the name field, too few for its translations.
    constexpr int margin = 20;
    for (auto* c : browser.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (c);
            label != nullptr && label->getAttachedComponent() == filenameBox)
        {
            // The width the label needs to show its text in full, with its border.
            const int need = (int) std::ceil (getLabelFont (*label).getStringWidthFloat (label->getText()))
                             + getLabelBorderSize (*label).getLeftAndRight();
            // Moves only the left edge, so the field gets narrower and its right edge stays. With
            // a need of 60, a field at 70 moves to 80, and one at 90 is left alone.
            if (filenameBox->getX() < margin + need)
                filenameBox->setBounds (filenameBox->getBounds().withLeft (margin + need));
        }
}

void LookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const juce::Rectangle<int> bounds (width, height);
    g.setColour (findColour (juce::TooltipWindow::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), 5.0f);
    g.setColour (findColour (juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle (bounds.toFloat().reduced (0.5f, 0.5f), 5.0f, 1.0f);

    const juce::Font font (tooltipPoints, juce::Font::bold);
    g.setColour (findColour (juce::TooltipWindow::textColourId));
    g.setFont (font);
    const auto lines = linebreak::wrapBalanced (text, font, tooltipWidth);
    // Centres the block of lines vertically: in a height of 32, two lines of 13 start at y = 3.
    float y = ((float) height - (float) lines.size() * font.getHeight()) * 0.5f;
    for (const auto& line : lines)
    {
        drawText (g,
                  line,
                  juce::Rectangle<float> (0.0f, y, (float) width, font.getHeight()),
                  juce::Justification::centred,
                  true);
        y += font.getHeight();
    }
}

void LookAndFeel::drawAlertBox (juce::Graphics& g,
                                juce::AlertWindow& alert,
                                const juce::Rectangle<int>& textArea,
                                juce::TextLayout& layout)
{
    const auto bounds = alert.getLocalBounds();
    g.setColour (colours::surface);
    g.fillRect (bounds);

    const auto type = alert.getAlertType();
    const bool warning = type == juce::MessageBoxIconType::WarningIcon;
    // A strip three pixels high along the top edge, plain error colour for warnings and the brand
    // gradient for other alerts.
    const auto bar = bounds.withHeight (3).toFloat();
    if (warning)
        g.setColour (colours::error);
    else
        g.setGradientFill (gradient (bar.getTopLeft(), bar.getTopRight()));
    g.fillRect (bar);

    auto textBounds = textArea.toFloat();
    if (type != juce::MessageBoxIconType::NoIcon)
    {
        const auto iconColour = warning ? colours::error : colours::info;
        // The circle spans x = 22 to 62. The text is moved 80 to the right to clear it, and stays
        // put when there is no icon.
        const juce::Rectangle<float> circle (22.0f, (float) textArea.getY() + 2.0f, 40.0f, 40.0f);
        g.setColour (iconColour.withAlpha (0.16f));
        g.fillEllipse (circle);
        g.setColour (iconColour);
        g.drawEllipse (circle, 1.5f);
        g.setFont (juce::Font (24.0f, juce::Font::bold));
        const char* mark = warning ? "!" : type == juce::MessageBoxIconType::QuestionIcon ? "?" : "i";
        g.drawText (mark, circle, juce::Justification::centred, false);
        textBounds = textBounds.withX (textBounds.getX() + 80.0f);
    }

    const auto titleHeight = getAlertWindowTitleFont().getHeight();
    // The layout arrives with its colours already set, so each run is recoloured in place before
    // drawing. Title and message are told apart by font height, with half a unit of tolerance:
    // against a title of 17, a run of 16 becomes secondary and one of 17 keeps the main text
    // colour.
    for (int i = 0; i < layout.getNumLines(); ++i)
        for (auto* run : layout.getLine (i).runs)
            run->colour = run->font.getHeight() < titleHeight - 0.5f ? colours::secondary : colours::text;

    layout.draw (g, textBounds);

    // Drawn last, so the border also runs over the ends and top of the coloured strip.
    g.setColour (colours::line);
    g.drawRect (bounds, 1);
}
} // namespace elvane::brand
