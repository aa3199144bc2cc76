/*
 * Gives overlays their shared behaviour: show() raises one and takes the keyboard, and a key press
 * or mouse release hides it. Subclasses supply box(), which paintFrame() uses to place the card.
 */
#include "app/Overlay.h"

#include "base/brand/Palette.h"
#include "base/i18n/Lang.h"

namespace elvane
{
namespace
{
namespace colours = brand::colours;
constexpr float dimAlpha = 0.94f, cornerRadius = 16.0f;
} // namespace

Overlay::Overlay()
{
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);
}

void Overlay::show()
{
    setVisible (true);
    // The order matters: JUCE gives keyboard focus to a component only while it is showing.
    toFront (true);
    grabKeyboardFocus();
    repaint();
}

void Overlay::hide() { setVisible (false); }

void Overlay::mouseUp (const juce::MouseEvent&) { hide(); }

bool Overlay::keyPressed (const juce::KeyPress&)
{
    hide();
    // Reports the key as used, so the press that closes the overlay triggers nothing else.
    return true;
}

void Overlay::paintFrame (juce::Graphics& g) const
{
    g.fillAll (colours::background.withAlpha (dimAlpha));
    const auto b = box().toFloat();
    g.setColour (colours::surface);
    g.fillRoundedRectangle (b, cornerRadius);
    g.setColour (colours::line);
    // A one-pixel stroke is centred on its path; moving in by half a pixel keeps it inside the
    // card.
    g.drawRoundedRectangle (b.reduced (0.5f), cornerRadius, 1.0f);
}

void Overlay::paintCloseHint (juce::Graphics& g,
                              juce::Rectangle<int> area,
                              juce::Justification justification,
                              juce::Colour colour)
{
    g.setColour (colour);
    g.setFont (juce::Font (12.0f));
    g.drawText (U ("클릭하거나 아무 키나 누르면 닫힘"), area, justification, true);
}
} // namespace elvane
