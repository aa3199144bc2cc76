/*
 * Paints one track's ready-made pieces at a shared opacity, each offset by its own lag.
 */
#include "video/layers/TrackBlocksLayer.h"

namespace elvane::video
{
TrackBlocksLayer::TrackBlocksLayer (std::vector<Block> blocks) : trackBlocks (std::move (blocks)) { }

void TrackBlocksLayer::drawTrack (cairo_t* cr, size_t index, double alpha, double dy) const
{
    if (index >= trackBlocks.size() || alpha <= 0)
        return;
    // With dy 10, a lag of 1.5 gives 15 px; at dy 0 every piece is settled.
    for (const auto& p : trackBlocks[index])
        paintSprite (cr, p.sprite, alpha, 0, dy * p.lag);
}
} // namespace elvane::video
