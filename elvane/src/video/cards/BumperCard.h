#pragma once

#include "video/cards/CardBuild.h"
#include "video/cards/MarkLockup.h"
#include "video/cards/MotionClip.h"

#include <memory>

namespace elvane::video::cards
{
/** The label logo screen: the label's logo (the animated default mark, an image, a motion video, or the corner
    logo) with up to three collaboration logos beside it, each after a "×". */
class BumperCard : public Card
{
public:
    /** clip: the opened logo motion when the source is a motion video (shared by the intro's and the outro's
        screens), else null. */
    BumperCard (const CardBuild& b, CardKind kind, std::shared_ptr<MotionClip> clip);

    void draw (cairo_t* cr, double local, double opacity = 1) const override;
    double settleSec() const override { return settle; }

private:
    void drawLogo (cairo_t* cr, double local) const;
    void drawAll (cairo_t* cr, double local) const;
    Rect extent; // where everything of the screen lies

    std::unique_ptr<MarkLockup> lockup;
    protocol::LogoMotion style = protocol::LogoMotion::none; // the mark's motion (none: still)
    Sprite image;                                            // an image logo, when that is the source
    std::shared_ptr<MotionClip> clip;
    Rect clipBox;
    bool tint = false;
    Colour ink;
    std::vector<Sprite> partners; // collaboration logos and the "×" signs before them
    double partnersAt = 0;        // when they enter
    double settle = 0;
};

/** A logo as a one-colour silhouette: its shape (alpha) filled with the colour. */
Surface silhouette (cairo_surface_t* logo, const Colour& c);
} // namespace elvane::video::cards
