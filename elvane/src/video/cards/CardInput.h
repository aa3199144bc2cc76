#pragma once

#include "settings/Settings.h"
#include "video/Timeline.h"
#include "video/cards/CardTexts.h"
#include "video/cards/CardTimes.h"

#include <string>
#include <vector>

namespace elvane::video::cards
{
/** What the cards of one video show, worked out by the plan (so a still and the video show the same). */
struct CardInput
{
    CardSequence sequence; // empty: the video has no cards
    CardSettings settings;
    std::vector<TrackInfo> tracks;
    std::string artist; // the album's artist
    std::vector<CreditLine> credits;
    std::string qrUrl, shop, web;
    ReleaseWording wording;
    /** The template's own transition (what "auto" stands for). */
    protocol::Transition autoTransition = protocol::Transition::fade;
};
} // namespace elvane::video::cards
