#pragma once

#include "protocol/Options.h"

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <string>

namespace elvane::video::cards
{
/** How one screen gives way to the next. */
enum class TransitionKind
{
    fade,
    slide,
    glitch
};

/** What a configured transition draws: slide and glitch as they are; anything else fades. */
TransitionKind transitionKindOf (protocol::Transition t);

/** One screen of a transition: paints itself at an opacity. A screen that can only be painted whole (the demo)
    says so: it is then painted opaque under the other. */
struct TransitionScreen
{
    std::function<void (cairo_t*, double opacity)> paint;
    bool opaqueOnly = false;
};

/** Draws the change from screen a to screen b, u of the way through (0 = all a, 1 = all b), into cr, without
    a picture of either (so no memory is taken per frame). For two cards on one background, background is
    given and a and b paint only their content: the background then stays put and only the content
    changes. frame seeds the glitch's randomness (the same frame always looks the same). cr must draw into
    an image surface. */
void drawTransition (cairo_t* cr,
                     TransitionKind kind,
                     double u,
                     int width,
                     int height,
                     uint32_t frame,
                     const TransitionScreen& a,
                     const TransitionScreen& b,
                     const std::function<void (cairo_t*)>& background);

/** Breaks a picture up like a disturbed signal: bands of rows pushed sideways and the red and blue
    channels pulled apart, by strength 0 (nothing) to 1; the same seed gives the same picture. */
void glitchPixels (unsigned char* data, int width, int height, int stride, double strength, uint32_t seed);

/** The eased progress of a transition (slow in, slow out). */
double transitionEase (double u);
} // namespace elvane::video::cards
