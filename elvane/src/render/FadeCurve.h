#pragma once

#include "protocol/Options.h"

namespace elvane::render
{
/** The shape of a fade. All three rise from 0 to 1; a fade-out is the same curve run backwards, so the two
    halves of a crossfade are mirror images and cross at the midpoint.
    - log: g = log10(1 + 9x). Rises quickly and keeps the summed power of two uncorrelated tracks within
      about 0.4 dB of constant, without the hole that a dB-linear fade leaves in the middle.
    - equalPower: g = sin(x * pi / 2). Constant power for uncorrelated material.
    - linear: g = x. Constant amplitude, so correlated material sums flat; uncorrelated dips 3 dB mid-way. */
using Curve = protocol::Curve;

/** Gain of a fade-in at position x (0 = start, 1 = end); x outside 0..1 is clamped. */
double fadeIn (Curve curve, double x);

/** Gain of a fade-out at position x: fadeIn (curve, 1 - x). */
inline double fadeOut (Curve curve, double x) { return fadeIn (curve, 1.0 - x); }
} // namespace elvane::render
