/*
 * Draws the brand mark, gradient text and chips, and sets the shared look of labels and text
 * fields. The mark starts as path text, which is parsed once and kept; each drawing maps that
 * outline and its gradient into the target area with the same transform. Chip widths come from the
 * bold font that active chips use, so layout code can measure a chip before it is drawn.
 */
#include "base/brand/Brand.h"

#include "base/brand/Palette.h"

#include <cmath>
#include <mutex>

namespace elvane::brand
{
namespace
{
constexpr float markWidth = 431.098f, markHeight = 458.495f;

// A flame-like drop with an inner drop cut out: two voices meeting in one shape.
const char* const markPathText =
    "M 215.549 0 C 318 104 431.098 206 431.098 312 C 431.098 393 334 458.495 215.549 458.495 "
    "C 97 458.495 0 393 0 312 C 0 206 113 104 215.549 0 Z "
    "M 236 168 C 300 236 344 276 344 334 C 344 386 296 418 240 418 C 196 418 160 398 146 366 "
    "C 196 374 238 346 238 300 C 238 256 214 222 236 168 Z";
} // namespace

juce::Path parsePathText (const juce::String& text)
{
    juce::Path p;
    juce::StringArray t;
    // Tokens are split at whitespace alone, so a command letter needs a space after it: "M 10 20"
    // is read, "M10 20" is skipped.
    t.addTokens (text, " \t\r\n", {});
    t.removeEmptyStrings();
    auto num = [&] (int i) { return i < t.size() ? t[i].getFloatValue() : 0.0f; };
    for (int i = 0; i < t.size();)
    {
        const auto& tok = t[i];
        // A command with too few tokens left fails its test and reaches the last branch, which
        // moves on by one token, so the loop ends on cut-off text too.
        if (tok == "M" && i + 2 < t.size())
        {
            p.startNewSubPath (num (i + 1), num (i + 2));
            i += 3;
        }
        else if (tok == "L" && i + 2 < t.size())
        {
            p.lineTo (num (i + 1), num (i + 2));
            i += 3;
        }
        else if (tok == "C" && i + 6 < t.size())
        {
            p.cubicTo (num (i + 1), num (i + 2), num (i + 3), num (i + 4), num (i + 5), num (i + 6));
            i += 7;
        }
        else if (tok == "Z")
        {
            p.closeSubPath();
            ++i;
        }
        else
            ++i;
    }
    return p;
}

const juce::Path& logoPath()
{
    static std::once_flag once;
    static juce::Path path;
    std::call_once (once,
                    []
                    {
                        path = parsePathText (markPathText);
                        // Even-odd filling makes the inner drop a hole whichever way the two
                        // outlines run.
                        path.setUsingNonZeroWinding (false);
                    });
    return path;
}

void drawLogo (juce::Graphics& g, juce::Rectangle<float> area)
{
    // The smaller ratio keeps the proportions. An area of 862.196 by 458.495 gives min(2, 1) = 1,
    // and dx then adds 215.549 on each side.
    const auto scale = juce::jmin (area.getWidth() / markWidth, area.getHeight() / markHeight);
    const auto dx = area.getX() + (area.getWidth() - markWidth * scale) * 0.5f;
    const auto dy = area.getY() + (area.getHeight() - markHeight * scale) * 0.5f;
    const auto t = juce::AffineTransform::scale (scale).translated (dx, dy);

    // The gradient's end points are in the mark's own coordinates, so they need the same transform
    // as the path to stay in place on it.
    juce::ColourGradient grad (colours::markTop,
                               juce::Point<float> (295.0f, 185.0f).transformedBy (t),
                               colours::markFoot,
                               juce::Point<float> (123.0f, 435.0f).transformedBy (t),
                               false);
    grad.addColour (0.5, colours::markMiddle);
    g.setGradientFill (grad);
    g.fillPath (logoPath(), t);
}

void drawGradientText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float points)
{
    const juce::Font font (points, juce::Font::bold);
    g.setFont (font);
    const auto width = font.getStringWidthFloat (text);
    const auto r = area.toFloat();
    // The gradient ends just past the measured text, not at the area's edge, so short text in a
    // wide area still shows the full colour range.
    g.setGradientFill (gradient (r.getTopLeft(), { r.getX() + width + 2.0f, r.getBottom() }));
    g.drawText (text, area, juce::Justification::centredLeft, true);
}

// A width of 52 gives 84 and 53 gives 85, so the width does not shrink as the text grows.
int chipWidthFor (int textWidth) { return textWidth < 53 ? 84 : textWidth + 32; }

int chipWidth (const juce::String& text)
{
    // Measured in bold whatever the state, so selecting a chip does not change its width.
    const juce::Font font (13.0f, juce::Font::bold);
    return chipWidthFor ((int) std::ceil (font.getStringWidthFloat (text)));
}

void drawChip (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& text, bool active)
{
    const auto r = area.toFloat();
    const auto radius = r.getHeight() * 0.5f;
    if (active)
        g.setGradientFill (gradient (r.getTopLeft(), r.getBottomRight()));
    else
        g.setColour (colours::control);
    g.fillRoundedRectangle (r, radius);

    g.setColour (active ? colours::onAccent : colours::secondary);
    g.setFont (juce::Font (13.0f, active ? juce::Font::bold : juce::Font::plain));
    // With 8 taken off each side, a 60-wide text in its 92-wide chip has 76 to fit in. In a
    // narrower chip the text may be squeezed to 85% of its width.
    g.drawFittedText (text, area.reduced (8, 0), juce::Justification::centred, 1, 0.85f);
}
} // namespace elvane::brand

namespace elvane
{
void styleLabel (juce::Label& label)
{
    label.setFont (juce::Font (13.5f));
    label.setColour (juce::Label::textColourId, brand::colours::secondary);
    label.setJustificationType (juce::Justification::centredLeft);
}

void styleEditor (juce::TextEditor& editor)
{
    editor.setFont (juce::Font (15.0f));
    editor.setJustification (juce::Justification::centredLeft);
    // The left indent is 10 and the top one 0, which leaves the vertical position to the
    // justification.
    editor.setIndents (10, 0);
}
} // namespace elvane
