#pragma once

#include "base/Juce.h"

namespace elvane::brand
{
namespace colours
{
inline const juce::Colour background { 0xff0e0e0e };
inline const juce::Colour strip { 0xff080808 };          // the tab strip above the content
inline const juce::Colour listBackground { 0xff121212 }; // behind the track rows
inline const juce::Colour surface { 0xff161616 };
inline const juce::Colour control { 0xff1d1d1d };
inline const juce::Colour line { 0xff2a2a2a };
inline const juce::Colour text { 0xffffffff };
inline const juce::Colour secondary { 0xffc8c8c8 };
inline const juce::Colour dimmed { 0xff8c8c8c };
inline const juce::Colour accent { 0xffff6a34 };
inline const juce::Colour onAccent { 0xff0b0b0b };
inline const juce::Colour onGradient { 0xff111111 }; // labels on the gradient (the update chip)
inline const juce::Colour gradientStart { 0xffff4f4f };
inline const juce::Colour gradientEnd { 0xffff8a1f };
inline const juce::Colour error { 0xffff4f4f };
inline const juce::Colour success { 0xff4fd18b };
inline const juce::Colour notice { 0xfff9c21a };
inline const juce::Colour info { 0xff6fb6ff };
// The brand mark's own gradient, warmer at its foot than the brand gradient.
inline const juce::Colour markTop { 0xffff4f4f };
inline const juce::Colour markMiddle { 0xffff5e3a };
inline const juce::Colour markFoot { 0xfff9c21a };
// Scroll bar thumbs: visible on every surface without competing with the text.
inline const juce::Colour scrollThumb { 0xff3a3a3a };
} // namespace colours

/** The brand gradient (0xffff4f4f → 0xffff6a34 at 0.55 → 0xffff8a1f) between two points. */
juce::ColourGradient gradient (juce::Point<float> from, juce::Point<float> to);
} // namespace elvane::brand
