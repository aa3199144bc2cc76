#pragma once

#include "video/Surface.h"
#include "video/cards/CardTimes.h"

#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

namespace elvane::video::cards
{
/** One intro or outro screen's content (its background is the reel's). Built once, single-threaded; draw is
    const and called from several threads at once. */
class Card
{
public:
    explicit Card (CardKind k) : cardKind (k) { }
    virtual ~Card() = default;

    CardKind kind() const { return cardKind; }

    /** Draws the content at `local` seconds into the card's slot (it may be negative: the entrance starts
        while the transition into the card runs), at an opacity (transitions fade it). */
    virtual void draw (cairo_t* cr, double local, double opacity = 1) const = 0;

    /** Seconds into the slot after which the content no longer changes (its still is taken then). */
    virtual double settleSec() const { return settleSecOf (cardKind); }

private:
    CardKind cardKind;
};

/** A piece of a card that enters on its own: after its delay it rises into place as it fades in. */
struct Element
{
    Sprite sprite;
    double delay = 0; // seconds after the card's entrance begins
    double rise = 18; // px
};

/** How far an element with that delay has entered at local time (0 to 1, eased). Entrances begin half a
    transition before the card's slot, so the content is already arriving while the transition runs. */
double entrance (double local, double delay);

/** The longest delay that still lets an entrance settle before the card's still is taken. */
constexpr double maxEntranceDelay = 1.0;

/** A card made of elements only (title, tracklist, credits, release). */
class ElementCard : public Card
{
public:
    ElementCard (CardKind k, std::vector<Element> elements) : Card (k), parts (std::move (elements)) { }
    void draw (cairo_t* cr, double local, double opacity = 1) const override;

private:
    std::vector<Element> parts;
};

/** A shape drawn once into a sprite of its own at (x, y, w, h) on the canvas; paint draws in canvas units. */
Sprite shapeSprite (double x, double y, double w, double h, const std::function<void (cairo_t*)>& paint);
} // namespace elvane::video::cards
