#pragma once

#include "video/SceneContext.h"
#include "video/cards/Card.h"
#include "video/cards/CardBackground.h"
#include "video/cards/CardInput.h"
#include "video/cards/CardLook.h"
#include "video/cards/Transition.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace elvane::video
{
class Template;
}

namespace elvane::video::cards
{
/** The intro and outro of one Elvane video: the cards on their background, laid out on the video's time line
    around the demo, and the transitions between every two screens. Built once; draw is thread-safe. */
class CardReel
{
public:
    CardReel();
    ~CardReel();

    /** Builds the background and the cards of the sequence; problems become warnings. False when out of
        memory. */
    bool build (const SceneContext& ctx, const Template& look, const CardInput& in, std::vector<std::string>& warnings);

    /** Whether the reel draws time t (anything but the demo well away from its transitions). */
    bool covers (double t) const;

    /** Draws the frame at time t; demo paints the demo's own picture at t onto the whole canvas. */
    void draw (cairo_t* cr, double t, const std::function<void (cairo_t*)>& demo) const;

    /** The video's time at which a card has settled (its still), -1 when the video has no such card. */
    double stillTime (CardKind k) const;

    const CardSequence& sequence() const { return seq; }
    const Card* card (CardKind k) const;
    const CardBackground& background() const { return ground; }
    const CardLook& look() const { return cardLook; }
    TransitionKind transition() const { return kind; }

private:
    struct Screen
    {
        const Card* card = nullptr; // null: the demo (or the end screen when end is set)
        bool demo = false;
        double start = 0, end = 0;
    };
    void paintScreen (cairo_t* cr,
                      const Screen& s,
                      double t,
                      const std::function<void (cairo_t*)>& demo,
                      double opacity = 1) const;
    double halfOf (size_t boundary) const;

    CardSequence seq;
    CardBackground ground;
    CardLook cardLook;
    TransitionKind kind = TransitionKind::fade;
    std::vector<std::unique_ptr<Card>> cards;
    std::vector<Screen> screens;
};
} // namespace elvane::video::cards
