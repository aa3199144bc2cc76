#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

#include <vector>

namespace elvane::video
{
/** The current track's number, title and artist; the block fades and rises into place at each track change.
    This is the glass look's block; other looks derive from it and draw blocks of their own. */
class TrackTextLayer : public Layer
{
public:
    TrackTextLayer (const SceneContext& ctx, const std::vector<TrackInfo>& tracks);
    std::string name() const override { return "track"; }
    bool isStatic() const override { return false; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

    /** The settled look of one track's block (for the After Effects export). */
    virtual void drawTrack (cairo_t* cr, size_t index, double alpha, double dy) const;
    virtual size_t count() const { return blocks.size(); }

    static constexpr double fadeIn = 0.7;   // seconds after a change
    static constexpr double fadeOut = 0.35; // seconds before the next change
    static constexpr double rise = 28;      // px the block rises while it fades in

    /** Where the video stands in its track changes at one time. */
    struct Moment
    {
        size_t index = 0;    // the track on screen
        size_t previous = 0; // the one before it (the same at the first)
        double in = 0;       // seconds since it came
        bool entering = false;
        double alpha = 1, dy = 0; // the entrance and exit of the glass block
    };
    static Moment momentAt (const FrameContext& f);

protected:
    TrackTextLayer() = default; // for looks with blocks of their own

private:
    struct Block
    {
        Sprite number, title, artist;
        double ruleY = 0, ruleX = 0, ruleW = 0;
    };
    std::vector<Block> blocks;
    Colour accent;
};
} // namespace elvane::video
