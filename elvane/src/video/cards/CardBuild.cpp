/*
 * Turns text into placed boxes for the cards. caption takes its style and mark from the look's
 * type, lays out the words and, where there is a mark, paints both into one sprite, so they move
 * and fade together as a single element. The returned box gives the size to lay out by, which can
 * be smaller than the sprite. line places text in a given style without a mark.
 */
#include "video/cards/CardBuild.h"

#include "video/RoundedRect.h"

#include <algorithm>
#include <cmath>

namespace elvane::video::cards
{
namespace
{
/** How far a pill's hard shadow falls, px. */
constexpr double pillDrop = 6;
/** Between a caption and the rule under it, px. */
constexpr double ruleGap = 12;
} // namespace

// alignX is the share of the width lying left of x: 0 starts at x, 0.5 centres on it, 1 ends
// there. `room` matters only for the rule, which spans at least that width. Empty text never gets
// a mark.
TextBox CardBuild::caption (const std::string& text, double x, double y, double alignX, double size, double room) const
{
    const auto& type = look.type;
    const bool filled = type.captionMark == CardType::Mark::pill || type.captionMark == CardType::Mark::block;
    // On a filled mark the accent becomes the ground, so the letters need a colour chosen against
    // it; otherwise they carry the accent themselves.
    auto st = look.style (size, type.captionBold, filled ? inkOn (look.accent, ctx.palette) : look.accent);
    st.letterSpacing = size * type.captionTracking;
    if (type.captionMark == CardType::Mark::none || text.empty())
        return layoutText (ctx.text, text, st, x, y, alignX);
    if (type.captionMark == CardType::Mark::rule)
    {
        TextBox words = layoutText (ctx.text, text, st, x, y, alignX);
        // With x 960, alignX 0.5, room 600 and words 240 wide, the rule is 600 wide and starts at
        // 660. Words wider than `room` widen it.
        const double width = std::max (room, words.w), left = std::round (x - width * alignX);
        const double ruleY = std::round (y + words.h + ruleGap);
        const Sprite& letters = words.sprite;
        TextBox box;
        box.w = width;
        box.h = ruleY + 2 - y;
        box.size = words.size;
        // The letters' sprite may begin above y or left of the rule. The new sprite covers both,
        // while the box keeps measuring from y.
        const double top = std::min (letters.y, y);
        box.sprite = shapeSprite (std::min (left, letters.x),
                                  top,
                                  std::max (width, letters.w),
                                  ruleY + 2 - top,
                                  [&] (cairo_t* cr)
                                  {
                                      paintSprite (cr, letters);
                                      look.ink.withAlpha (0.85).apply (cr);
                                      cairo_rectangle (cr, left, ruleY, width, 2);
                                      cairo_fill (cr);
                                  });
        return box;
    }

    // The letters inside their mark, the pair placed as one box.
    TextBox words = layoutText (ctx.text, text, st, 0, 0);
    // At size 30 the padding is 19 and 10. Words of 200x36 with a letter spacing of 3 then give a
    // mark of 200 - 3 + 38 = 235 by 56.
    const double padX = std::round (size * 0.62), padY = std::round (size * 0.34);
    // Letter spacing trails the last letter: the mark ends where the letters do.
    const double w = std::ceil (words.w - st.letterSpacing + 2 * padX), h = std::ceil (words.h + 2 * padY);
    const double left = std::round (x - w * alignX), top = std::round (y);
    const Sprite& letters = words.sprite;
    TextBox box;
    box.w = w;
    box.h = h;
    box.size = words.size;
    // The sprite has extra room for the pill's shadow, but box.w and box.h leave it out, so
    // alignment follows the mark alone. The lambda can capture locals by reference because
    // shapeSprite runs it before returning.
    box.sprite = shapeSprite (left,
                              top,
                              w + pillDrop + 1,
                              h + pillDrop + 1,
                              [&] (cairo_t* cr)
                              {
                                  switch (type.captionMark)
                                  {
                                      case CardType::Mark::pill:
                                          // The shadow goes first, so the pill covers all but the
                                          // part that sticks out below and to the right.
                                          ctx.palette.ink.withAlpha (0.92).apply (cr);
                                          addRoundedRect (cr, left + pillDrop, top + pillDrop, w, h, h / 2);
                                          cairo_fill (cr);
                                          look.accent.apply (cr);
                                          addRoundedRect (cr, left, top, w, h, h / 2);
                                          cairo_fill (cr);
                                          break;
                                      case CardType::Mark::block:
                                          look.accent.apply (cr);
                                          cairo_rectangle (cr, left, top, w, h);
                                          cairo_fill (cr);
                                          break;
                                      case CardType::Mark::outline:
                                          look.accent.apply (cr);
                                          cairo_set_line_width (cr, 2);
                                          // A stroke is centred on its path, so moving the path in
                                          // by 1 keeps the 2 px line inside the box.
                                          cairo_rectangle (cr, left + 1, top + 1, w - 2, h - 2);
                                          cairo_stroke (cr);
                                          break;
                                      // Both have already returned above; they are listed so the
                                      // switch names each mark.
                                      case CardType::Mark::none:
                                      case CardType::Mark::rule:
                                          break;
                                  }
                                  // Painted last, to lie on top of the mark. The words were laid
                                  // out at the origin, so this offset moves them inside the
                                  // padding.
                                  paintSprite (cr, letters, 1.0, left + padX, top + padY);
                              });
    return box;
}

TextBox
CardBuild::line (const std::string& text, const TextStyle& st, double x, double y, double alignX, double minSize) const
{
    return layoutText (ctx.text, text, st, x, y, alignX, minSize);
}
} // namespace elvane::video::cards
