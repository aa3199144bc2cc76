/*
 * Lays the cards, the demo and the end screen out as one row of screens in time order and paints
 * the frame for a given time. build fills that row; the drawing methods only read it afterwards.
 * covers tells whether a time needs the reel, and draw picks the screen or the pair of screens for
 * it, taking a callback for the demo's own picture. Both take the edges of a transition from
 * halfOf, so what covers claims matches what draw blends.
 */
#include "video/cards/CardReel.h"

#include "core/Messages.h"
#include "video/cards/BumperCard.h"
#include "video/cards/CardBuild.h"
#include "video/templates/Template.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace elvane::video::cards
{
CardReel::CardReel() = default;
CardReel::~CardReel() = default;

// When the background fails, the new sequence is kept but there are no screens, so covers answers
// false and draw passes straight to the demo.
bool CardReel::build (const SceneContext& ctx,
                      const Template& look,
                      const CardInput& given,
                      std::vector<std::string>& warnings)
{
    seq = given.sequence;
    cards.clear();
    screens.clear();
    if (!ground.build (ctx, look, given.settings.cardBg, warnings))
        return false;
    // Needs the finished ground, because the colours follow the luminance of its picture.
    cardLook = CardLook::forBackground (ctx, ground.picture(), look.cardType(), ground.ownGround());
    kind = transitionFor (given.settings, given.autoTransition);

    // A copy, so that the fallback below can change the logo settings the cards see while the
    // caller's input stays as it was.
    CardInput in = given;
    std::shared_ptr<MotionClip> clip;
    auto& c = in.settings;
    // The clip is opened once and shared by both bumpers, and not at all when the sequence has
    // neither. An empty file name brings in the default mark silently; a chosen file that fails to
    // open adds a warning.
    if (c.labelLogo == protocol::LabelLogo::motion && (seq.find (CardKind::bumperIn) || seq.find (CardKind::bumperOut)))
    {
        std::string err = "no file chosen";
        clip = std::make_shared<MotionClip>();
        if (c.logoMotionFile.empty() || !clip->open (c.logoMotionFile, 820, 380, err))
        {
            if (!c.logoMotionFile.empty())
                warnings.push_back (tr ("The logo motion video {0} can't be used ({1}); the default mark is used",
                                        { std::filesystem::path (c.logoMotionFile).filename().string(), err }));
            clip.reset();
            c.labelLogo = protocol::LabelLogo::vtro; // the default mark, still
            c.logoMotion = protocol::LogoMotion::none;
        }
        else if (!clip->hasAlpha())
            warnings.push_back (tr ("The logo motion video has no transparency; it is shown as it is"));
    }

    const CardBuild b { ctx, cardLook, in, warnings };
    for (const auto* list : { &seq.intro, &seq.outro })
        for (const auto& slot : *list)
        {
            std::unique_ptr<Card> card;
            switch (slot.kind)
            {
                case CardKind::bumperIn:
                case CardKind::bumperOut:
                    card = std::make_unique<BumperCard> (b, slot.kind, clip);
                    break;
                case CardKind::title:
                    card = makeTitleCard (b);
                    break;
                case CardKind::tracklist:
                    card = makeTracklistCard (b);
                    break;
                case CardKind::credits:
                    card = makeCreditsCard (b);
                    break;
                case CardKind::release:
                    card = makeReleaseCard (b);
                    break;
                case CardKind::endScreen:
                    break;
            }
            // The pointer is taken before the move below: moving the unique_ptr leaves the card at
            // its address, and cards keeps it alive. The end screen gets an entry with no card,
            // which shows the background alone.
            screens.push_back ({ card.get(), false, slot.start, slot.end() });
            if (card)
                cards.push_back (std::move (card));
        }
    // The demo between the intro and the outro.
    Screen demo { nullptr, true, seq.demoStart(), seq.demoEnd() };
    // One screen was pushed per slot, so the intro's slot count is the place for the demo: after 2
    // intro slots it becomes screens[2]. With no demo the intro and the outro meet directly.
    if (seq.demoLength > 0)
        screens.insert (screens.begin() + (long) seq.intro.size(), demo);
    return true;
}

const Card* CardReel::card (CardKind k) const
{
    for (const auto& c : cards)
        if (c->kind() == k)
            return c.get();
    return nullptr;
}

// The first card of that kind in the sequence counts. The second bound holds the still of a short
// card back to where its closing transition can begin at the earliest.
double CardReel::stillTime (CardKind k) const
{
    const CardSlot* slot = seq.find (k);
    const Card* c = card (k);
    if (slot == nullptr || c == nullptr)
        return -1;
    return slot->start + std::min (c->settleSec(), slot->length - times::transition / 2);
}

// Needs i of at least 1. The limit keeps the transitions at both ends of a short screen from
// overlapping: a screen of 0.4 s gives at most 0.2 s to either one.
double CardReel::halfOf (size_t i) const
{
    // The transition between screens i - 1 and i, kept within half of each.
    const double before = screens[i - 1].end - screens[i - 1].start, after = screens[i].end - screens[i].start;
    return std::min ({ times::transition / 2, before / 2, after / 2 });
}

bool CardReel::covers (double t) const
{
    // Everything but the demo away from its transitions.
    for (size_t i = 0; i < screens.size(); ++i)
        if (screens[i].demo)
        {
            // A demo that comes first or last has no transition on that side, so its bound there
            // is pushed out beyond real times.
            const double from = i > 0 ? screens[i].start + halfOf (i) : -1e18;
            const double to = i + 1 < screens.size() ? screens[i].end - halfOf (i + 1) : 1e18;
            return !(t >= from && t < to);
        }
    return !screens.empty();
}

void CardReel::paintScreen (cairo_t* cr,
                            const Screen& s,
                            double t,
                            const std::function<void (cairo_t*)>& demo,
                            double opacity) const
{
    // The opacity does not reach the demo; draw marks the demo's TransitionScreen with a flag
    // instead.
    if (s.demo)
    {
        if (demo)
            demo (cr);
        else
            ground.paint (cr, t);
        return;
    }
    ground.paint (cr, t, opacity);
    if (s.card != nullptr)
        s.card->draw (cr, t - s.start, opacity);
}

void CardReel::draw (cairo_t* cr, double t, const std::function<void (cairo_t*)>& demo) const
{
    if (screens.empty())
    {
        if (demo)
            demo (cr);
        return;
    }
    // Times before the first screen stay on the first, and times past the end stay on the last.
    size_t i = 0;
    while (i + 1 < screens.size() && t >= screens[i].end)
        ++i;
    // A transition around the start of screen i, or around its end.
    size_t boundary = 0;
    if (i > 0 && t < screens[i].start + halfOf (i))
        boundary = i;
    else if (i + 1 < screens.size() && t >= screens[i + 1].start - halfOf (i + 1))
        boundary = i + 1;
    // 0 can stand for "no transition", since a boundary is named by its later screen and that
    // index is at least 1.
    if (boundary == 0)
    {
        paintScreen (cr, screens[i], t, demo);
        return;
    }
    const Screen& a = screens[boundary - 1];
    const Screen& b = screens[boundary];
    const double half = halfOf (boundary);
    // Runs from 0 to 1 across the transition: with b starting at 4 and half 0.5, t = 3.75 gives
    // 0.25. Meanwhile the incoming card is drawn at negative times of its own and the outgoing one
    // past its end.
    const double u = (t - (b.start - half)) / (2 * half);
    // The glitch changes with the time alone, on a fine grid, so a frame looks the same at any rate.
    const uint32_t frame = (uint32_t) std::lround (t * 60);
    const int w = (int) frame::width, h = (int) frame::height;
    if (!a.demo && !b.demo)
    {
        // Two cards (or a card and the end screen) on one background: only the content changes.
        const auto content = [&] (const Screen& s)
        {
            return TransitionScreen { [&, s] (cairo_t* c, double opacity)
                                      {
                                          if (s.card != nullptr)
                                              s.card->draw (c, t - s.start, opacity);
                                      } };
        };
        drawTransition (cr, kind, u, w, h, frame, content (a), content (b), [&] (cairo_t* c) { ground.paint (c, t); });
        return;
    }
    // Beside the demo the two pictures differ down to the background, so each screen paints its
    // whole canvas and no common background is passed.
    const auto whole = [&] (const Screen& s) {
        return TransitionScreen { [&, s] (cairo_t* c, double opacity) { paintScreen (c, s, t, demo, opacity); },
                                  s.demo };
    };
    drawTransition (cr, kind, u, w, h, frame, whole (a), whole (b), {});
}
} // namespace elvane::video::cards
