/*
 * Builds a synthetic mouse event aimed at one component, which is both the event component and the
 * originator, with neutral pressure and pen values.
 */
#pragma once

#include "base/Juce.h"

namespace elvane::test
{
/** A synthetic mouse event at pos on c. */
inline juce::MouseEvent mouseAt (juce::Component& c,
                                 juce::Point<float> pos,
                                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                                 juce::Point<float> down = { -1.0f, -1.0f },
                                 int clicks = 1)
{
    // A negative x stands for no press point given, so a press point left of the component is
    // replaced as well.
    if (down.x < 0)
        down = pos;
    const auto now = juce::Time::getCurrentTime();
    // The last argument marks a drag: pressed at (10, 10) and now at (40, 10) gives true, while an
    // omitted press point gives false.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                             pos,
                             mods,
                             juce::MouseInputSource::defaultPressure,
                             0.0f,
                             0.0f,
                             0.0f,
                             0.0f,
                             &c,
                             &c,
                             now,
                             down,
                             now,
                             clicks,
                             pos != down);
}
} // namespace elvane::test
