#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

#include <vector>

namespace elvane::video
{
/** The current track's number, title and artist; the block fades and rises into place at each track change. */
class TrackTextLayer : public Layer
{
public:
    TrackTextLayer (const SceneContext& ctx, const std::vector<TrackInfo>& tracks);
    std::string name() const override { return "track"; }
    bool isStatic() const override { return false; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

    /** The settled look of one track's block (for the After Effects export). */
    void drawTrack (cairo_t* cr, size_t index, double alpha, double dy) const;
    size_t count() const { return blocks.size(); }

    static constexpr double fadeIn = 0.7;   // seconds after a change
    static constexpr double fadeOut = 0.35; // seconds before the next change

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
