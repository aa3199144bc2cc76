#pragma once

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

/** "slide" and "glitch" by name; anything else fades. */
TransitionKind transitionNamed (const std::string& name);

/** Draws the change from screen a to screen b, u of the way through (0 = all a, 1 = all b), into cr.
    Each painter fills the whole canvas. For two cards on one background, background is given and a and b
    paint only their content: the background then stays put and only the content changes. frame seeds the
    glitch's randomness (the same frame always looks the same). cr must draw into an image surface. */
void drawTransition (cairo_t* cr,
                     TransitionKind kind,
                     double u,
                     int width,
                     int height,
                     uint32_t frame,
                     const std::function<void (cairo_t*)>& a,
                     const std::function<void (cairo_t*)>& b,
                     const std::function<void (cairo_t*)>& background);

/** Breaks a picture up like a disturbed signal: bands of rows pushed sideways and the red and blue
    channels pulled apart, by strength 0 (nothing) to 1; the same seed gives the same picture. */
void glitchPixels (unsigned char* data, int width, int height, int stride, double strength, uint32_t seed);

/** The eased progress of a transition (slow in, slow out). */
double transitionEase (double u);
} // namespace elvane::video::cards
