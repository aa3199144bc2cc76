#pragma once

#include "settings/Settings.h"
#include "video/cards/Transition.h"

#include <string>
#include <vector>

namespace elvane::video::cards
{
/** The screens of an Elvane video besides the demo, in the order they can appear. */
enum class CardKind
{
    bumperIn,  // label logo screen before the title
    title,     // album title
    tracklist, // after the demo
    credits,
    release,
    bumperOut, // label logo screen at the very end of the cards
    endScreen  // the background alone, room for YouTube's end screen elements
};

/** The card's name as the still command and the export files call it ("bumper", "title", ...). */
std::string cardName (CardKind k);

/** One card on the video's time line. */
struct CardSlot
{
    CardKind kind = CardKind::title;
    double start = 0, length = 0; // seconds into the video
    double end() const { return start + length; }
};

/** Lengths of the cards, and of the transitions centred on every change of screen. A card's content has
    settled (its entrance and its logo motion are over) after settleSec of it; its still is taken then. */
namespace times
{
constexpr double bumper = 4.5;
constexpr double title = 5.0;
constexpr double credits = 6.0;
constexpr double release = 8.0;
constexpr double transition = 0.8;
/** A tracklist of up to this many tracks has the shortest time; every further track adds a little reading
    time, up to the longest. */
constexpr double tracklistShortest = 6.0, tracklistLongest = 12.0, tracklistPerTrack = 0.3;
constexpr size_t tracklistFewTracks = 8;
constexpr double logoMotion = 2.4;
constexpr double settle = 1.6;
constexpr double bumperSettle = logoMotion + 0.3;
} // namespace times

double tracklistSeconds (size_t tracks);
double lengthOf (CardKind k, size_t tracks, double endScreenSec);
double settleSecOf (CardKind k);

/** Where the intro, the demo and the outro lie in an Elvane video. Empty (every length 0 but the demo's)
    when the video has no cards. */
struct CardSequence
{
    std::vector<CardSlot> intro, outro; // the outro ends with the end screen, when there is one
    double introLength = 0, demoLength = 0, outroLength = 0;

    double demoStart() const { return introLength; }
    double demoEnd() const { return introLength + demoLength; }
    double total() const { return introLength + demoLength + outroLength; }
    bool empty() const { return intro.empty() && outro.empty(); }
    /** The slot of that kind, null when the video does not have it. */
    const CardSlot* find (CardKind k) const;
};

/** The cards an Elvane video with these settings shows, around a demo of that length with that many tracks.
    shown: the video has cards at all (only landscape Elvane videos do). */
CardSequence planCards (const CardSettings& settings, size_t tracks, double demoLength, bool shown);

/** The length of the intro (the time the demo starts at) of the Elvane video with these settings. */
double introSeconds (const CardSettings& settings, bool shown);

/** Whether an Elvane video of that aspect shows cards (only 16:9 ones do). */
bool cardsShownFor (protocol::Aspect aspect);

/** The transition a setting stands for, with "auto" replaced by the template's own choice. */
TransitionKind transitionFor (const CardSettings& settings, protocol::Transition templateAuto);

/** Where the demo starts in the album's Elvane video: after its intro cards (none in a square video or for
    a single file). The chapters of the video, and of its description, are shifted by this much. */
double chapterOffset (const Settings& settings);
} // namespace elvane::video::cards
