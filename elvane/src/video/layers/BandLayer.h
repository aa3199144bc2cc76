#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"

namespace elvane::video
{
/** The sound band at the bottom, in the style chosen (bars, wave, spectrum, scope, dots or mirror), in the cover's
    colours. */
class BandLayer : public Layer
{
public:
    explicit BandLayer (const SceneContext& ctx);
    std::string name() const override { return "band"; }
    bool soundDriven() const override { return true; }
    bool isStatic() const override { return false; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

private:
    void bars (cairo_t* cr, const SoundFrame& s, bool mirrored) const;
    void wave (cairo_t* cr, const SoundFrame& s) const;
    void spectrum (cairo_t* cr, const SoundFrame& s) const;
    void scope (cairo_t* cr, const SoundFrame& s) const;
    void dots (cairo_t* cr, const SoundFrame& s) const;
    cairo_pattern_t* gradient (double alpha) const; // caller destroys

    protocol::BandStyle style;
    Rect r;
    Palette palette;
};
} // namespace elvane::video
