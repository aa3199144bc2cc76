#pragma once

#include "video/Layer.h"
#include "video/Layout.h"
#include "video/Palette.h"

namespace elvane::video
{
/** A thin bar that fills as the current track plays, from its change to the next. */
class ProgressLayer : public Layer
{
public:
    ProgressLayer (const Rect& r, const Colour& track, const Colour& fill);
    std::string name() const override { return "progress"; }
    bool isStatic() const override { return false; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

    /** How far through its track time t is, 0 to 1. */
    static double share (const Timeline& tl, double t);

private:
    Rect r;
    Colour track, fill;
};
} // namespace elvane::video
