#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

#include <array>
#include <string>

namespace elvane::video
{
/** The video's running time as minutes, seconds and hundredths ("03:07.40"), from glyphs drawn once, so a
    frame only places sprites. Figures keep one width, so the readout never jitters. */
class ClockLayer : public Layer
{
public:
    /** The readout's top-left at (x, y), or its top-right when the style is right-aligned. */
    ClockLayer (const SceneContext& ctx, const TextStyle& style, double x, double y);
    std::string name() const override { return "clock"; }
    bool isStatic() const override { return false; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

    /** The readout of a time: whole minutes (two digits at least), seconds and hundredths. */
    static std::string readout (double seconds);

private:
    static constexpr const char* glyphs = "0123456789:.";
    std::array<Sprite, 12> sprites; // each drawn with its origin at (0, 0)
    std::array<double, 12> widths {};
    double advance = 0, punctuation = 0, x = 0, y = 0;
    bool right = false;
};
} // namespace elvane::video
