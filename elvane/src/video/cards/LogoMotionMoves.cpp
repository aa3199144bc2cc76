// The logo motions that move the lockup's parts into place: fade, slide, assemble, type, flip, tracking,
// bounce and zoom.
#include "video/cards/LogoMotionParts.h"

namespace elvane::video::cards::motionparts
{
namespace
{
// The mark grows from 92% to full size while it fades in, and the letters follow, rising 14 px. At
// u = 0.3 the mark's p is 1 - 0.5^3 = 0.875 and its scale 0.99.
void fade (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& m = l.markRect();
    const double p = easeOut (phase (u, 0, 0.6));
    cairo_save (cr);
    const double k = 0.92 + 0.08 * p;
    // Moving the centre to the origin and back makes the scale leave the mark's centre where it
    // is.
    cairo_translate (cr, centreX (m), centreY (m));
    cairo_scale (cr, k, k);
    cairo_translate (cr, -centreX (m), -centreY (m));
    l.fillMark (cr, p);
    cairo_restore (cr);
    const double q = easeOut (phase (u, 0.3, 0.9));
    for (size_t i = 0; i < l.letters().size(); ++i)
        l.drawLetter (cr, i, q, 0, 14 * (1 - q));
}

// Both parts travel from the left behind fixed clips, and their offsets reach zero at p = 1 and q
// = 1.
void slide (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& m = l.markRect();
    const Rect& b = l.bounds();
    // The mark comes from the left, the name from behind the mark's edge, each through a mask.
    const double p = easeOut (phase (u, 0, 0.6));
    cairo_save (cr);
    cairo_rectangle (cr, b.x - m.w, b.y - m.h, m.w * 2 + 2, b.h + 2 * m.h);
    cairo_clip (cr);
    // The clip is set before this shift, so it stays put while the mark moves through it.
    cairo_translate (cr, -m.w * 1.05 * (1 - p), 0);
    // Fully opaque from p = 0.625 on, well before the mark stops.
    l.fillMark (cr, std::min (1.0, p * 1.6));
    cairo_restore (cr);
    const double q = easeOut (phase (u, 0.3, 0.95));
    cairo_save (cr);
    // The mask starts 1 px right of the mark, so letters still shifted to the left stay hidden.
    // The extra mark height above and below leaves room for tall letters.
    cairo_rectangle (cr, m.right() + 1, b.y - m.h, b.w + m.h, b.h + 2 * m.h);
    cairo_clip (cr);
    const double nameW = b.right() - m.right();
    // Every letter has the same offset, so the name moves as one block.
    for (size_t i = 0; i < l.letters().size(); ++i)
        l.drawLetter (cr, i, 1, -nameW * (1 - q), 0);
    cairo_restore (cr);
}

// Each piece is the same mark drawn through its own clip, with its own start, offset and turn; the
// letters gather from scattered places afterwards.
void assemble (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& m = l.markRect();
    const double cx = centreX (m);
    // Three pieces: the two arms and the head, each from its own side, turning into place.
    struct Piece
    {
        // Offsets are shares of the mark's width and height, the turn is in radians, and start is
        // a point in u.
        double fromX, fromY, turn, start;
    };
    const Piece pieces[3] = { { -0.9, 0.35, -0.5, 0.0 }, { 0.9, 0.35, 0.5, 0.08 }, { 0.0, -1.1, 0.0, 0.2 } };
    for (int k = 0; k < 3; ++k)
    {
        const Piece& pc = pieces[k];
        // This easing passes 1 before it settles, so 1 - p turns negative for a moment and the
        // piece overshoots its place and comes back.
        const double p = easeOutBack (phase (u, pc.start, pc.start + 0.5));
        const double a = phase (u, pc.start, pc.start + 0.15);
        cairo_save (cr);
        // The first translate is the outermost, so a piece turns about the mark's centre and is
        // then moved as a whole.
        cairo_translate (cr, pc.fromX * m.w * (1 - p), pc.fromY * m.h * (1 - p));
        cairo_translate (cr, cx, centreY (m));
        cairo_rotate (cr, pc.turn * (1 - p));
        cairo_translate (cr, -cx, -centreY (m));
        // The head is the round part above the notch; the arms are the rest, split down the middle.
        const double headR = m.h * 0.145, headY = m.y + m.h * 0.17;
        if (k == 2)
            cairo_arc (cr, cx, headY, headR, 0, 2 * M_PI);
        else
        {
            cairo_rectangle (cr, k == 0 ? m.x - 2 : cx, m.y - 2, m.w / 2 + 2, m.h + 4);
            cairo_new_sub_path (cr);
            cairo_arc_negative (cr, cx, headY, headR, 2 * M_PI, 0);
        }
        cairo_clip (cr);
        l.fillMark (cr, a);
        cairo_restore (cr);
    }
    const size_t n = l.letters().size();
    for (size_t i = 0; i < n; ++i)
    {
        // Later letters start later but have less time: the first runs from 0.4 to 0.75, the sixth
        // from 0.6 to 0.9.
        const double p = easeOut (phase (u, 0.4 + 0.04 * i, 0.75 + 0.03 * i));
        // The noise depends on the letter's index alone, so a letter keeps one starting place for
        // every frame; with a fresh random number it would jitter. The scatter is up to 0.45 mark
        // heights sideways and 0.5 up or down.
        const double dx = (noise ((uint32_t) i, 7) - 0.5) * m.h * 0.9, dy = (noise ((uint32_t) i, 11) - 0.5) * m.h;
        l.drawLetter (cr, i, p, dx * (1 - p), dy * (1 - p));
    }
}

// The mark pops up from the middle of its bottom edge, then the letters appear whole, one at a
// time, with a caret behind them.
void type (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& m = l.markRect();
    const double p = easeOutBack (phase (u, 0, 0.32));
    // A scale of zero would put the cairo context into an error state that cairo_restore does not
    // clear.
    if (p > 0)
    {
        cairo_save (cr);
        cairo_translate (cr, centreX (m), m.bottom());
        cairo_scale (cr, p, p);
        cairo_translate (cr, -centreX (m), -m.bottom());
        // Capped because p overshoots 1.
        l.fillMark (cr, std::min (1.0, p));
        cairo_restore (cr);
    }
    const size_t n = l.letters().size();
    // Letters are spread evenly from 0.34 to 0.88: nine letters come 0.06 apart, the last at 0.82.
    // The max covers a lockup with no letters.
    const double from = 0.34, step = (0.88 - from) / std::max<size_t> (1, n);
    size_t shown = 0;
    for (size_t i = 0; i < n; ++i)
        if (u >= from + step * i)
        {
            l.drawLetter (cr, i, 1);
            shown = i + 1;
        }
    // The caret stands after the last letter typed and blinks.
    if (u >= from && u < 0.97 && std::fmod (u * 9, 1.0) < 0.6)
    {
        const auto& letters = l.letters();
        const Sprite& ref = letters[shown > 0 ? shown - 1 : 0].sprite;
        const double x = shown > 0 ? ref.x + ref.w + 2 : ref.x;
        l.colour().apply (cr);
        cairo_rectangle (cr, x, ref.y + ref.h * 0.2, std::max (3.0, ref.h * 0.07), ref.h * 0.62);
        cairo_fill (cr);
    }
}

void flip (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& m = l.markRect();
    // One and a half turns about the upright axis, slowing into place; the back shows the mirrored mark.
    const double p = easeOut (phase (u, 0, 0.7));
    // The angle runs from 270 degrees down to 0. The mark starts edge-on, is fully mirrored (sx =
    // -1) at p = 1/3, edge-on again at p = 2/3, and ends at sx = 1.
    const double sx = std::cos ((1 - p) * M_PI * 1.5);
    // Close to edge-on nothing is drawn, which also keeps a zero scale out of cairo.
    if (std::abs (sx) > 0.01)
    {
        cairo_save (cr);
        cairo_translate (cr, centreX (m), 0);
        cairo_scale (cr, sx, 1);
        cairo_translate (cr, -centreX (m), 0);
        // The mark dims to about 55% as it turns edge-on, besides fading in over the first tenth.
        l.fillMark (cr, phase (u, 0, 0.1) * (0.55 + 0.45 * std::abs (sx)));
        cairo_restore (cr);
    }
    const size_t n = l.letters().size();
    for (size_t i = 0; i < n; ++i)
    {
        // Each letter unfolds over a quarter of the motion, 0.05 after the one before; its scale
        // follows a sine from 0 to 1.
        const double q = easeOut (phase (u, 0.35 + i * 0.05, 0.6 + i * 0.05));
        l.drawLetter (cr, i, q > 0 ? 1 : 0, 0, 0, 1, std::sin (q * M_PI / 2));
    }
}

// The mark shrinks from 108% to its own size while the letters close up towards the middle of the
// name.
void tracking (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& m = l.markRect();
    const double p = easeOut (phase (u, 0, 0.5));
    cairo_save (cr);
    const double k = 1.08 - 0.08 * p;
    cairo_translate (cr, centreX (m), centreY (m));
    cairo_scale (cr, k, k);
    cairo_translate (cr, -centreX (m), -centreY (m));
    l.fillMark (cr, p);
    cairo_restore (cr);
    // The name starts widely spaced and closes up to its own spacing.
    const auto& letters = l.letters();
    const double q = easeOut (phase (u, 0.15, 1.0));
    // Starting values beyond any real position, so the first letter sets both edges.
    double left = 1e9, right = -1e9;
    for (const auto& lt : letters)
    {
        left = std::min (left, lt.sprite.x);
        right = std::max (right, lt.sprite.x + lt.sprite.w);
    }
    const double cx = (left + right) / 2;
    for (size_t i = 0; i < letters.size(); ++i)
    {
        const double x = letters[i].sprite.x + letters[i].sprite.w / 2;
        // The offset grows with the distance from the name's middle, so the spacing widens evenly:
        // a letter 100 px from the middle starts 260 px from it. Letters are opaque from q of
        // about 0.71.
        l.drawLetter (cr, i, std::min (1.0, q * 1.4), (x - cx) * 1.6 * (1 - q), 0);
    }
}

void bounce (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& m = l.markRect();
    const double p = easeOutBounce (phase (u, 0, 0.6));
    cairo_save (cr);
    // The bounce easing does not exceed 1, so the mark falls from 1.3 mark heights up and rebounds
    // above its resting place, not below it.
    cairo_translate (cr, 0, -m.h * 1.3 * (1 - p));
    l.fillMark (cr, phase (u, 0, 0.08));
    cairo_restore (cr);
    const size_t n = l.letters().size();
    for (size_t i = 0; i < n; ++i)
    {
        // Letters drop 0.06 apart and take 0.4 each; the fifth runs from 0.54 to 0.94.
        const double a = 0.3 + i * 0.06;
        const double q = easeOutBounce (phase (u, a, a + 0.4));
        l.drawLetter (cr, i, phase (u, a, a + 0.05), 0, -m.h * 0.8 * (1 - q));
    }
}

void zoom (cairo_t* cr, const MarkLockup& l, double u)
{
    const Rect& b = l.bounds();
    // The scale falls from 3.2 very fast at first: it is 2.1 by u = 0.085. The curve ends at 1 -
    // 2^-10, a scale of about 1.002, so the switch to the settled lockup at u = 1 is hardly
    // visible.
    const double p = 1 - std::pow (2, -10 * phase (u, 0, 0.85));
    scaledSettled (cr, l, 3.2 - 2.2 * p, centreX (b), centreY (b), easeOut (phase (u, 0, 0.5)));
}
} // namespace

// True means the frame has been drawn. On false nothing has been touched, and the caller can try
// the next group.
bool drawMove (cairo_t* cr, const MarkLockup& l, protocol::LogoMotion style, double u)
{
    using protocol::LogoMotion;
    switch (style)
    {
        case LogoMotion::fade:
            fade (cr, l, u);
            return true;
        case LogoMotion::slide:
            slide (cr, l, u);
            return true;
        case LogoMotion::assemble:
            assemble (cr, l, u);
            return true;
        case LogoMotion::type:
            type (cr, l, u);
            return true;
        case LogoMotion::flip:
            flip (cr, l, u);
            return true;
        case LogoMotion::tracking:
            tracking (cr, l, u);
            return true;
        case LogoMotion::bounce:
            bounce (cr, l, u);
            return true;
        case LogoMotion::zoom:
            zoom (cr, l, u);
            return true;
        default:
            return false;
    }
}
} // namespace elvane::video::cards::motionparts
