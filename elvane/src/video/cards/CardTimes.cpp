/*
 * Decides which cards a video has and when each starts and ends. planCards lays the chosen slots
 * end to end, leaving a gap for the demo between intro and outro, with lengths from lengthOf. The
 * intro's length, and with it the chapter offset, comes from the same plan, so the two can't drift
 * apart.
 */
#include "video/cards/CardTimes.h"

#include "protocol/OutputKinds.h"

#include <algorithm>

namespace elvane::video::cards
{
// Both bumpers share one name, so a name does not tell the opening one from the closing one.
std::string cardName (CardKind k)
{
    // The cards a still can show go by the names `still --card` takes.
    using protocol::OutputKind;
    switch (k)
    {
        case CardKind::bumperIn:
        case CardKind::bumperOut:
            return std::string (protocol::cardName (OutputKind::cardBumper));
        case CardKind::title:
            return std::string (protocol::cardName (OutputKind::cardTitle));
        case CardKind::tracklist:
            return std::string (protocol::cardName (OutputKind::cardTracklist));
        case CardKind::credits:
            return std::string (protocol::cardName (OutputKind::cardCredits));
        case CardKind::release:
            return std::string (protocol::cardName (OutputKind::cardRelease));
        case CardKind::endScreen:
            return "end";
    }
    return "card";
}

// The count is compared before subtracting, since size_t would wrap round to a huge number for a
// short list.
double tracklistSeconds (size_t tracks)
{
    const size_t more = tracks > times::tracklistFewTracks ? tracks - times::tracklistFewTracks : 0;
    return std::min (times::tracklistLongest, times::tracklistShortest + (double) more * times::tracklistPerTrack);
}

double lengthOf (CardKind k, size_t tracks, double endScreenSec)
{
    switch (k)
    {
        case CardKind::bumperIn:
        case CardKind::bumperOut:
            return times::bumper;
        case CardKind::title:
            return times::title;
        case CardKind::tracklist:
            return tracklistSeconds (tracks);
        case CardKind::credits:
            return times::credits;
        case CardKind::release:
            return times::release;
        case CardKind::endScreen:
            // A negative setting becomes 0, and planCards leaves out a slot without length.
            return std::max (0.0, endScreenSec);
    }
    return 0;
}

double settleSecOf (CardKind k)
{
    if (k == CardKind::bumperIn || k == CardKind::bumperOut)
        return times::bumperSettle;
    if (k == CardKind::endScreen)
        return times::transition;
    return times::settle;
}

// Searches the intro before the outro. The pointer leads into this sequence's own lists and lasts
// only while they are unchanged.
const CardSlot* CardSequence::find (CardKind k) const
{
    for (const auto* list : { &intro, &outro })
        for (const auto& s : *list)
            if (s.kind == k)
                return &s;
    return nullptr;
}

// When cards are not shown the plan still carries the demo's length, but its lists stay empty.
CardSequence planCards (const CardSettings& c, size_t tracks, double demoLength, bool shown)
{
    CardSequence seq;
    seq.demoLength = std::max (0.0, demoLength);
    if (!shown)
        return seq;
    // The running start of the next slot; a slot that is left out does not move it. With intro
    // cards of 3 s and 4 s and a demo of 60 s, the outro starts at 67.
    double at = 0;
    const auto add = [&] (std::vector<CardSlot>& list, CardKind k, bool on)
    {
        const double len = lengthOf (k, tracks, c.endScreenSec);
        if (!on || len <= 0)
            return;
        list.push_back ({ k, at, len });
        at += len;
    };
    add (seq.intro, CardKind::bumperIn, c.introBumper);
    add (seq.intro, CardKind::title, c.introTitle);
    seq.introLength = at;
    at += seq.demoLength;
    add (seq.outro, CardKind::tracklist, c.outroTracklist);
    add (seq.outro, CardKind::credits, c.outroCredits);
    add (seq.outro, CardKind::release, c.outroRelease);
    add (seq.outro, CardKind::bumperOut, c.outroBumper);
    // Switched on without a setting of its own: its length alone decides whether it appears.
    add (seq.outro, CardKind::endScreen, true);
    seq.outroLength = at - seq.demoEnd();
    return seq;
}

// The track count and demo length can be 0 here, as neither affects the intro's slots.
double introSeconds (const CardSettings& c, bool shown) { return planCards (c, 0, 0, shown).introLength; }

// Gives 0 for a single or a square video, where no intro precedes the demo.
double chapterOffset (const Settings& settings)
{
    return introSeconds (settings.cards, !settings.single && cardsShownFor (settings.video.aspect));
}

bool cardsShownFor (protocol::Aspect aspect) { return aspect != protocol::Aspect::square; }

// A transition picked in the settings wins; the template's own is used only for "automatic".
TransitionKind transitionFor (const CardSettings& c, protocol::Transition templateAuto)
{
    return transitionKindOf (c.transition() != protocol::Transition::automatic ? c.transition() : templateAuto);
}
} // namespace elvane::video::cards
