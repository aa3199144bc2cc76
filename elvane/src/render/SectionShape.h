#pragma once

#include "render/FadeCurve.h"
#include "render/SectionPlan.h"

#include <vector>

namespace elvane::render
{
/** A section laid out in whole frames of the output rate. Neighbouring sections overlap by exactly the
    frames of their crossfade, so the two halves of a join line up sample for sample. */
struct SectionFrames
{
    long demoStart = 0; ///< first demo frame
    long frames = 0;    ///< frames played
    long fadeIn = 0, fadeOut = 0;
    bool joinIn = false, joinOut = false;
};

/** The frame layout of every section of a plan at a sample rate. */
std::vector<SectionFrames> frameLayout (const Plan& plan, double sampleRate);

/** Demo frames of the whole plan. */
long demoFrames (const Plan& plan, double sampleRate);

struct ShapeOptions
{
    Curve curve = Curve::log;
    bool bassSwap = false;
    double crossoverHz = 150.0;
    /** Width of the hand-over of the low band at the middle of a crossfade (equal power). */
    double swapRampSec = 0.08;
};

/** Applies a section's fades to its audio in place (interleaved; audio.size() / channels frames, the
    first of them being frame firstFrame of the section). With bass swap the section is split by the crossover for its
    whole length, so the band sum stays phase-continuous; inside crossfades the high band follows the curve
    while the low band is held back on the incoming side and released on the outgoing side at the middle
    of the crossfade. Fades that are not joins (first fade-in, ending) are plain curves. */
void shapeSection (std::vector<float>& audio,
                   int channels,
                   double sampleRate,
                   const SectionFrames& frames,
                   const ShapeOptions& options,
                   long firstFrame = 0);
} // namespace elvane::render
