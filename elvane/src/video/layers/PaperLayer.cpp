/*
 * Renders the light background once, at construction, into a canvas-sized sprite, and copies that
 * sprite into each frame. The wash is a separate static step, so other layers can lay the same
 * paper without owning a sprite.
 */
#include "video/layers/PaperLayer.h"

#include <algorithm>
#include <cmath>

namespace elvane::video
{
void PaperLayer::paint (cairo_t* cr, const Layout& l, const Palette& p)
{
    const double w = l.width, h = l.height;
    // The farthest corner, bottom left, lies hypot(0.62w, 0.58h) from the centre, just inside the
    // radius, so the gradient spans the whole canvas: at 1920 x 1080, about 1345 px against 1366.
    cairo_pattern_t* g =
        cairo_pattern_create_radial (w * 0.62, h * 0.42, 0, w * 0.62, h * 0.42, std::hypot (w, h) * 0.62);
    cairo_pattern_add_color_stop_rgb (g, 0.0, p.paper.r, p.paper.g, p.paper.b);
    const Colour mid = p.paper.mixed (p.paperEdge, 0.45);
    cairo_pattern_add_color_stop_rgb (g, 0.6, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb (g, 1.0, p.paperEdge.r, p.paperEdge.g, p.paperEdge.b);
    cairo_set_source (cr, g);
    cairo_paint (cr);
    cairo_pattern_destroy (g);
}

PaperLayer::PaperLayer (const SceneContext& ctx)
{
    const auto& l = ctx.layout;
    sprite.surface = makeImageSurface (l.width, l.height);
    sprite.w = l.width;
    sprite.h = l.height;
    if (!sprite.surface)
        return;
    cairo_t* cr = cairo_create (sprite.surface.get());
    paint (cr, l, ctx.palette);

    // A whisper of diagonal hairlines in the lower left keeps the large light field from looking empty.
    cairo_set_line_width (cr, 1.0);
    const Colour line = ctx.palette.ink.withAlpha (0.035);
    line.apply (cr);
    for (int i = 0; i < 18; ++i)
    {
        // Each line climbs at 45 degrees. At a height of 1080 the feet run from x = -216 to 226,
        // and each line goes 378 px right and up.
        const double x = -l.height * 0.2 + i * 26.0;
        cairo_move_to (cr, x, l.height);
        cairo_line_to (cr, x + l.height * 0.35, l.height * 0.65);
    }
    cairo_stroke (cr);
    cairo_destroy (cr);
    cairo_surface_flush (sprite.surface.get());
}

void PaperLayer::draw (cairo_t* cr, const FrameContext&) const
{
    // The bottom layer replaces whatever the frame held before: a straight copy, no blending.
    cairo_save (cr);
    // Set between save and restore, so later layers still blend normally.
    cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface (cr, sprite.surface.get(), 0, 0);
    cairo_paint (cr);
    cairo_restore (cr);
}
} // namespace elvane::video
