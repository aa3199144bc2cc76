#pragma once

#include "video/Scene.h"
#include "video/SoundFrame.h"
#include "video/VideoPlan.h"

#include <string>

namespace elvane::video
{
/** How the sound looks at time t of a plan: the analysis run over the span seconds of its sound before t. */
SoundFrame soundAt (const VideoPlan& plan, double t, int fps, double span = 12.0);

/** One finished picture of a plan at its still time; the same drawing as the video's frame at that time. */
Surface drawStill (const Scene& scene, const VideoPlan& plan, int fps);

/** The time of the video's frame a still of the plan shows (its still time, on a frame of the video). */
double stillFrameTime (const VideoPlan& plan, int fps);

/** A still of the demo clear of the cards' screens and of the transitions into and out of them shows none of
    the cards: leaves them out of the plan's scene, so building it skips making every card (the most part of a
    still's work). Keeps them when the still may show any of a card. */
void leaveOutUnseenCards (VideoPlan& plan, int fps);

/** The time of the video's frame on which the card of a card kind (cardBumper is the intro's logo screen) has
    settled; 0 when the scene has no such card. */
double cardStillTime (const Scene& scene, protocol::OutputKind kind, int fps);

/** A card's still: the video's frame on which it has settled (cards are not driven by the sound). */
Surface drawCardStill (const Scene& scene, const VideoPlan& plan, int fps);

/** Writes a thumbnail picture as JPEG (or PNG for a .png path), kept under the 2 MB upload limit. */
bool saveThumbnail (cairo_surface_t* picture, const std::string& path, std::string& err);
} // namespace elvane::video
