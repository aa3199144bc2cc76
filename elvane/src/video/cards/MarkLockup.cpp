#include "video/cards/MarkLockup.h"

#include "video/BrandMark.h"

#include <algorithm>
#include <cmath>

namespace elvane::video::cards
{
namespace
{
const char* const nameFamilies = "Outfit, sans-serif";
const char* const lines[2][2] = { { "VAN", "TARO" }, { "VANTARO", "" } };

/** The name's type for a mark of that height. */
TextStyle nameStyle (bool inlineName, double markH, const Colour& ink)
{
    TextStyle st;
    st.families = nameFamilies;
    st.bold = true;
    st.colour = ink;
    st.size = markH * (inlineName ? 0.34 : 0.42);
    st.letterSpacing = st.size * (inlineName ? 0.16 : 0.04);
    return st;
}

double gapFor (double markH) { return markH * 0.24; }

double textWidth (TextRenderer& text, const TextStyle& st, const std::string& s)
{
    double w = 0, h = 0;
    text.measure (s, st, w, h);
    return w;
}
} // namespace

double MarkLockup::widthFor (TextRenderer& text, bool inlineName, double markH)
{
    const TextStyle st = nameStyle (inlineName, markH, {});
    const auto* l = lines[inlineName ? 1 : 0];
    const double tw = std::max (textWidth (text, st, l[0]), textWidth (text, st, l[1]));
    return markH * brandmark::aspect + gapFor (markH) + tw;
}

MarkLockup::MarkLockup (TextRenderer& text, const Colour& c, bool inlineName, double markH, double cx, double cy)
    : ink (c)
{
    const double total = widthFor (text, inlineName, markH);
    const double markW = markH * brandmark::aspect;
    mark = { std::round (cx - total / 2), std::round (cy - markH / 2), markW, markH };
    const TextStyle st = nameStyle (inlineName, markH, ink);
    const double tx = mark.right() + gapFor (markH);
    const auto* l = lines[inlineName ? 1 : 0];
    double w = 0, h = 0;
    text.measure (l[0], st, w, h);
    // The name's block is centred on the mark: one line, or two lines a little tighter than the type's own.
    const double pitch = h * 0.86;
    const int count = inlineName ? 1 : 2;
    const double blockH = h + pitch * (count - 1);
    // Outfit's capitals sit a little above the middle of their line box: nudge them onto the mark's centre.
    const double top = cy - blockH / 2 + h * 0.04;
    for (int li = 0; li < count; ++li)
    {
        const std::string s = l[li];
        // Each letter is a piece of its own (the motions move them one by one), placed where the whole
        // word would put it; drawn without the spacing, which only ever lies between letters.
        TextStyle one = st;
        one.letterSpacing = 0;
        for (size_t i = 0; i < s.size(); ++i)
        {
            Letter letter;
            letter.line = li;
            const double x = tx + (i == 0 ? 0 : textWidth (text, st, s.substr (0, i)));
            letter.sprite = text.render (s.substr (i, 1), one, x, top + pitch * li);
            name.push_back (std::move (letter));
        }
    }
    box = { mark.x, std::min (mark.y, top), total, std::max (mark.h, blockH) };

    Surface scratch = makeImageSurface (1, 1);
    cairo_t* cr = cairo_create (scratch.get());
    addMarkPath (cr);
    walk = PathWalk::fromCurrentPath (cr);
    cairo_destroy (cr);

    // The settled picture, with a margin so nothing of the letters' ink is cut.
    const double pad = 4;
    const int sw = (int) std::ceil (box.w + 2 * pad + markH * 0.1), sh = (int) std::ceil (box.h + 2 * pad);
    still.surface = makeImageSurface (sw, sh);
    still.x = std::floor (box.x - pad);
    still.y = std::floor (box.y - pad);
    still.w = sw;
    still.h = sh;
    if (!still.surface)
        return;
    cr = cairo_create (still.surface.get());
    cairo_translate (cr, -still.x, -still.y);
    fillMark (cr);
    for (size_t i = 0; i < name.size(); ++i)
        drawLetter (cr, i, 1);
    cairo_destroy (cr);
    cairo_surface_flush (still.surface.get());
}

void MarkLockup::addMarkPath (cairo_t* cr) const { brandmark::addPath (cr, mark.x, mark.y, mark.w, mark.h); }

void MarkLockup::fillMark (cairo_t* cr, double alpha) const
{
    if (alpha <= 0)
        return;
    cairo_save (cr);
    ink.withAlpha (ink.a * alpha).apply (cr);
    addMarkPath (cr);
    cairo_fill (cr);
    cairo_restore (cr);
}

void MarkLockup::drawLetter (cairo_t* cr, size_t i, double alpha, double dx, double dy, double sx, double sy) const
{
    if (i >= name.size() || alpha <= 0 || !name[i].sprite)
        return;
    const Sprite& s = name[i].sprite;
    if (sx == 1 && sy == 1)
    {
        paintSprite (cr, s, alpha, dx, dy);
        return;
    }
    if (std::abs (sx) < 1e-3 || std::abs (sy) < 1e-3)
        return;
    cairo_save (cr);
    const double cx = s.x + s.w / 2 + dx, cy = s.y + s.h / 2 + dy;
    cairo_translate (cr, cx, cy);
    cairo_scale (cr, sx, sy);
    cairo_translate (cr, -s.w / 2, -s.h / 2);
    cairo_set_source_surface (cr, s.surface.get(), 0, 0);
    cairo_paint_with_alpha (cr, alpha);
    cairo_restore (cr);
}

void MarkLockup::drawSettled (cairo_t* cr, double alpha) const { paintSprite (cr, still, alpha); }
} // namespace elvane::video::cards
