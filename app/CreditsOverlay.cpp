/*
 * Paints a centred panel with the logo, name and version, and folds a list of credits in and out
 * below them. box() and toggle() are worked out anew from the overlay's size and `expanded` on
 * each call, and painting and mouse handling both use them, so the area that reacts is the one
 * drawn. A click flips `expanded` or hides the overlay, and hiding resets the state for the next
 * showing.
 */
#include "app/CreditsOverlay.h"

#include "base/brand/Brand.h"
#include "base/brand/Palette.h"
#include "base/i18n/Lang.h"

namespace elvane
{
namespace
{
namespace colours = brand::colours;
constexpr const char* version = ELVANIST_VERSION;
/** The licence of the FFmpeg build the tool links, as that build states it. */
constexpr const char* ffmpegLicence = "GPL 2.0 or later · https://ffmpeg.org";
// The space after the second escape ends it: a hex digit directly behind \xa9 would be read as
// part of the same escape.
constexpr const char* ownerNotice = "\xc2\xa9 2026 Vantaro"; // UTF-8
constexpr int logoTop = 28;
} // namespace

// Each entry takes one row, and box() sizes the panel by their number, so a new entry needs no
// other change. Values with characters beyond ASCII go through fromUTF8, because juce::String
// takes a plain char pointer as ASCII.
std::vector<std::pair<juce::String, juce::String>> CreditsOverlay::items()
{
    return {
        { U ("제작"), "Vantaro" },
        // What the application and its tool are built on.
        { U ("사용 기술"), juce::String::fromUTF8 ("JUCE · FFmpeg · FFTW · libebur128 · Cairo · Pango") },
        { U ("글꼴"), juce::String::fromUTF8 ("Outfit · Space Grotesk · Instrument Serif") },
        { {}, juce::String::fromUTF8 ("Pretendard · Zen Kaku Gothic New · Noto Emoji") },
        { U ("글꼴 라이선스"), "SIL Open Font License 1.1" },
        { U ("FFmpeg 라이선스"), juce::String::fromUTF8 (ffmpegLicence) },
    };
}

juce::Rectangle<int> CreditsOverlay::box() const
{
    const int width = juce::jmin (getWidth(), maxWidth) - 40;
    // Six items give 320 + 21 * 6 = 446 when expanded, against 300 when folded. The panel stays
    // centred, so opening the list moves its top, and the toggle with it, up by 73 if the overlay
    // is high enough.
    const int wanted = expanded ? expandedBase + itemHeight * (int) items().size() : collapsedHeight;
    const int height = juce::jmin (wanted, getHeight() - 40);
    return juce::Rectangle<int> (juce::jmax (0, width), juce::jmax (0, height))
        .withCentre (getLocalBounds().getCentre());
}

juce::Rectangle<int> CreditsOverlay::toggle() const
{
    const auto b = box();
    // The 106 below the logo must match paint(): its steps of 8, 36 and 22 and the 20 high tagline
    // reach 86, which leaves a gap of 20 above the toggle.
    return { b.getCentreX() - toggleWidth / 2, b.getY() + logoTop + logoSize + 106, toggleWidth, toggleHeight };
}

void CreditsOverlay::paint (juce::Graphics& g)
{
    paintFrame (g);
    const auto b = box();
    int y = b.getY() + logoTop;
    brand::drawLogo (g,
                     juce::Rectangle<float> ((float) logoSize, (float) logoSize)
                         .withCentre ({ (float) b.getCentreX(), (float) (y + logoSize / 2) }));
    y += logoSize + 8;
    {
        // The gradient text starts at its area's left edge: the area is the name's own width, centred.
        const int nameWidth =
            (int) std::ceil (juce::Font (26.0f, juce::Font::bold).getStringWidthFloat ("Elvanist")) + 2;
        brand::drawGradientText (g, "Elvanist", { b.getCentreX() - nameWidth / 2, y, nameWidth, 34 }, 26.0f);
    }
    y += 36;
    g.setColour (colours::dimmed);
    g.setFont (juce::Font (12.5f));
    g.drawText (U ("버전 ") + version, b.getX(), y, b.getWidth(), 18, juce::Justification::centred, true);
    y += 22;
    g.setColour (colours::secondary);
    g.setFont (juce::Font (14.0f));
    g.drawText (U ("앨범 크로스페이드 데모와 곡 영상을 만드는 도구"),
                b.getX(),
                y,
                b.getWidth(),
                20,
                juce::Justification::centred,
                true);

    const auto t = toggle();
    g.setColour (colours::dimmed.withAlpha (toggleHovered ? 1.0f : 0.75f));
    g.setFont (juce::Font (12.0f));
    g.drawText (U ("크레딧") + juce::String::fromUTF8 (expanded ? " ▴" : " ▾"), t, juce::Justification::centred, false);

    if (expanded)
    {
        int rowY = t.getBottom() + 12;
        const int labelX = b.getX() + 36, labelWidth = 120, valueX = labelX + labelWidth + 8;
        const int valueWidth = b.getRight() - 28 - valueX;
        for (const auto& [label, value] : items())
        {
            // Rows that would run into the notice at the bottom are left out when the overlay is
            // too low for the whole list. In a box 320 high, rows start at 230 and must end by
            // 264, so only one of 21 fits.
            if (rowY + itemHeight > b.getBottom() - 56)
                break;
            g.setColour (colours::dimmed);
            g.setFont (juce::Font (11.5f));
            g.drawText (label, labelX, rowY, labelWidth, itemHeight, juce::Justification::centredLeft, true);
            g.setColour (colours::secondary);
            g.setFont (juce::Font (12.0f));
            g.drawFittedText (value, valueX, rowY, valueWidth, itemHeight, juce::Justification::centredLeft, 1, 0.85f);
            rowY += itemHeight;
        }
    }

    g.setColour (colours::dimmed);
    g.setFont (juce::Font (12.0f));
    g.drawText (juce::String::fromUTF8 (ownerNotice),
                b.getX(),
                b.getBottom() - 48,
                b.getWidth(),
                18,
                juce::Justification::centred,
                true);
    paintCloseHint (g,
                    { b.getX(), b.getBottom() - 28, b.getWidth(), 18 },
                    juce::Justification::centred,
                    colours::dimmed.withAlpha (0.7f));
}

void CreditsOverlay::mouseMove (const juce::MouseEvent& e)
{
    const bool over = toggle().contains (e.getPosition());
    setMouseCursor (over ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    if (over != toggleHovered)
    {
        toggleHovered = over;
        repaint();
    }
}

void CreditsOverlay::mouseExit (const juce::MouseEvent&)
{
    // No mouseMove follows once the pointer has left, so the highlight is cleared here.
    toggleHovered = false;
    repaint();
}

void CreditsOverlay::mouseUp (const juce::MouseEvent& e)
{
    if (toggle().contains (e.getPosition()))
    {
        expanded = !expanded;
        repaint();
        return;
    }
    hide();
}

void CreditsOverlay::visibilityChanged()
{
    if (!isVisible())
    {
        expanded = false;
        toggleHovered = false;
    }
}
} // namespace elvane
