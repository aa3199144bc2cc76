#pragma once

#include "base/Juce.h"

namespace elvane
{
/** A box over the whole shell, on a dimmed picture of what lies under it (the help, the credits):
    hidden until shown, then in front with the keyboard. Any key closes it, and so does a click unless
    the overlay has a use for it. */
class Overlay : public juce::Component
{
public:
    Overlay();

    /** Shows it in front and takes the keyboard. */
    void show();
    /** The box the overlay draws in, for the current size and language. */
    virtual juce::Rectangle<int> box() const = 0;

    void mouseUp (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;

protected:
    void hide();
    /** Dims the shell and draws the box's card. */
    void paintFrame (juce::Graphics& g) const;
    /** Tells how to close it, in `colour` within `area`. */
    static void paintCloseHint (juce::Graphics& g, juce::Rectangle<int> area, juce::Justification, juce::Colour colour);

private:
    JUCE_DECLARE_NON_COPYABLE (Overlay)
};
} // namespace elvane
