#pragma once

#include "video/Layer.h"
#include "video/SceneContext.h"
#include "video/Surface.h"

namespace elvane::video
{
/** A plain stand-in for an intro or outro card: the card's name and the album on the paper. */
class CardPlaceholderLayer : public Layer
{
public:
    CardPlaceholderLayer (const SceneContext& ctx, const std::string& card);
    std::string name() const override { return "card"; }
    void draw (cairo_t* cr, const FrameContext& f) const override;

private:
    Sprite title, sub;
};
} // namespace elvane::video
