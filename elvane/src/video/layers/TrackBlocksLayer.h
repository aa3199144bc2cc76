#pragma once

#include "video/Surface.h"
#include "video/layers/TrackTextLayer.h"

#include <vector>

namespace elvane::video
{
/** Track text whose blocks a template has drawn: for every track a few pieces (words, badges, panels), each
    trailing the block's entrance by its own lag, so the block settles in a cascade. */
class TrackBlocksLayer : public TrackTextLayer
{
public:
    struct Piece
    {
        Sprite sprite;
        double lag = 1.0; // share of the block's rise this piece still has to go
    };
    using Block = std::vector<Piece>;

    explicit TrackBlocksLayer (std::vector<Block> blocks);
    void drawTrack (cairo_t* cr, size_t index, double alpha, double dy) const override;
    size_t count() const override { return trackBlocks.size(); }

private:
    std::vector<Block> trackBlocks;
};
} // namespace elvane::video
