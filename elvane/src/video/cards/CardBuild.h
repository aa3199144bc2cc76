#pragma once

#include "video/SceneContext.h"
#include "video/cards/Card.h"
#include "video/cards/CardInput.h"
#include "video/cards/CardLook.h"
#include "video/cards/CardText.h"

#include <memory>
#include <string>
#include <vector>

namespace elvane::video::cards
{
/** What every card is made from. */
struct CardBuild
{
    const SceneContext& ctx;
    const CardLook& look;
    const CardInput& in;
    std::vector<std::string>& warnings;

    /** The small letter-spaced caption over a card's parts ("TRACKLIST", "WILL BE OUT ON"), set off as the
        template sets its captions; `room` is the width of what it heads (a rule under it runs that far). */
    TextBox
    caption (const std::string& text, double x, double y, double alignX = 0, double size = 24, double room = 0) const;
    /** A line of text in the card's type. */
    TextBox line (const std::string& text,
                  const TextStyle& st,
                  double x,
                  double y,
                  double alignX = 0,
                  double minSize = 0) const;
};

/** The canvas of the cards and the room kept free at its edges. */
namespace frame
{
constexpr double width = 1920, height = 1080;
constexpr double side = 160, top = 120, bottom = 960;
} // namespace frame

/** The box the title card's cover tile fills (the only card that shows the cover). */
Rect titleCoverPlace();

std::unique_ptr<Card> makeTitleCard (const CardBuild& b);
std::unique_ptr<Card> makeTracklistCard (const CardBuild& b);
std::unique_ptr<Card> makeCreditsCard (const CardBuild& b);
std::unique_ptr<Card> makeReleaseCard (const CardBuild& b);
} // namespace elvane::video::cards
