/*
 * Builds the background once at canvas size and paints it as a sprite from then on. The painting
 * itself is in the static paint, so other code can lay the same field on its own cairo context.
 */
#include "video/layers/CoverFieldLayer.h"

#include "video/layers/CoverArt.h"

#include <cmath>

namespace elvane::video
{
namespace
{
constexpr int fieldSide = 160; // the blurred copy is this small; it is smooth enough to scale up
constexpr int fieldBlur = 18;
} // namespace

void CoverFieldLayer::paint (cairo_t* cr, const SceneContext& ctx, const Look& look)
{
    const auto& l = ctx.layout;
    const auto& p = ctx.palette;
    const double w = l.width, h = l.height;
    // An opaque base goes down first, so transparent parts of a cover show paper.
    p.paper.apply (cr);
    cairo_paint (cr);
    if (ctx.assets.cover)
    {
        Surface soft = coverart::blurred (ctx.assets.cover.get(), fieldSide, fieldBlur);
        coverart::fill (cr, soft.get(), { 0, 0, w, h });
        // The veil goes over the cover but under the vignette; it is skipped without a cover,
        // where it would only repeat the paper.
        p.paper.withAlpha (look.veil).apply (cr);
        cairo_paint (cr);
    }
    // The radius reaches past the corners. At 1920 x 1080 the lower corners lie at about 0.85 of
    // it, so a vignette of 0.65 darkens them by about 0.51.
    cairo_pattern_t* g = cairo_pattern_create_radial (w * 0.5, h * 0.45, 0, w * 0.5, h * 0.45, std::hypot (w, h) * 0.6);
    const Colour e = p.paperEdge;
    cairo_pattern_add_color_stop_rgba (g, 0.0, e.r, e.g, e.b, 0.0);
    cairo_pattern_add_color_stop_rgba (g, 0.55, e.r, e.g, e.b, look.vignette * 0.35);
    cairo_pattern_add_color_stop_rgba (g, 1.0, e.r, e.g, e.b, look.vignette);
    cairo_set_source (cr, g);
    cairo_paint (cr);
    cairo_pattern_destroy (g);
}

CoverFieldLayer::CoverFieldLayer (const SceneContext& ctx, const Look& look)
{
    const auto& l = ctx.layout;
    sprite.surface = makeImageSurface (l.width, l.height);
    sprite.w = l.width;
    sprite.h = l.height;
    if (!sprite.surface)
        return;
    cairo_t* cr = cairo_create (sprite.surface.get());
    paint (cr, ctx, look);
    cairo_destroy (cr);
    cairo_surface_flush (sprite.surface.get());
}

void CoverFieldLayer::draw (cairo_t* cr, const FrameContext&) const { paintSprite (cr, sprite); }
} // namespace elvane::video
