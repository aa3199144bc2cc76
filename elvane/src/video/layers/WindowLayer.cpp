#include "video/layers/WindowLayer.h"

#include "video/BrandMark.h"
#include "video/Mask.h"
#include "video/RoundedRect.h"
#include "video/layers/PaperLayer.h"

#include <algorithm>
#include <cmath>

namespace elvane::video
{
namespace
{
constexpr int pad = 96; // room around the window for the shadow and the soft edge

void roundedRect (cairo_t* cr, const Rect& r, double radius) { addRoundedRect (cr, r.x, r.y, r.w, r.h, radius); }

/** A new mask of the same size holding `source`, moved by (dx, dy). */
Surface copyMask (const Surface& source, int w, int h, double dx = 0, double dy = 0)
{
    Surface copy = mask::makeA8 (w, h);
    cairo_t* m = cairo_create (copy.get());
    cairo_set_source_surface (m, source.get(), dx, dy);
    cairo_paint (m);
    cairo_destroy (m);
    return copy;
}
} // namespace

WindowLayer::WindowLayer (const SceneContext& ctx) : WindowLayer (ctx, Look {}) { }

WindowLayer::WindowLayer (const SceneContext& ctx, Look lk)
    : layout (ctx.layout), palette (ctx.palette), mode (ctx.settings.logoBg), assets (ctx.assets), look (std::move (lk))
{
    rect = layout.window;
    if (mode == protocol::LogoWindow::none)
    {
        // No window: the cover stands as a square tile where the window would be.
        const double side = std::min (rect.w, rect.h) * look.tileScale;
        rect = { rect.x + (rect.w - side) / 2, rect.y + (rect.h - side) / 2, side, side };
    }
    const int ow = (int) std::ceil (rect.w) + 2 * pad, oh = (int) std::ceil (rect.h) + 2 * pad;
    overlay.surface = makeImageSurface (ow, oh);
    overlay.x = std::floor (rect.x) - pad;
    overlay.y = std::floor (rect.y) - pad;
    overlay.w = ow;
    overlay.h = oh;
    if (!overlay.surface || rect.w < 2 || rect.h < 2)
    {
        overlay.surface.reset();
        return;
    }
    const Rect local { rect.x - overlay.x, rect.y - overlay.y, rect.w, rect.h };

    // Hard mask of the shape.
    Surface hard = mask::makeA8 (ow, oh);
    {
        cairo_t* m = cairo_create (hard.get());
        cairo_set_source_rgba (m, 0, 0, 0, 1);
        if (mode == protocol::LogoWindow::none)
        {
            roundedRect (m, local, look.tileRadius);
            cairo_fill (m);
        }
        else
            addShape (m, local.x, local.y, local.w, local.h);
        cairo_destroy (m);
    }

    cairo_t* cr = cairo_create (overlay.surface.get());
    if (mode == protocol::LogoWindow::reveal)
    {
        // Paper over the whole soft region, so the background visual never shows through the fading edge.
        Surface cover = copyMask (hard, ow, oh);
        mask::dilate (cover.get(), 34);
        mask::blur (cover.get(), 10);
        cairo_save (cr);
        cairo_translate (cr, -overlay.x, -overlay.y);
        if (look.backing)
            look.backing (cr);
        else
            PaperLayer::paint (cr, layout, palette);
        cairo_restore (cr);
        // Keep only the soft region of that paper.
        cairo_set_operator (cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_rgba (cr, 0, 0, 0, 1);
        cairo_mask_surface (cr, cover.get(), 0, 0);
        cairo_set_operator (cr, CAIRO_OPERATOR_OVER);

        Surface soft = copyMask (hard, ow, oh);
        // A wide fade, then lifted so the inside of the shape stays fully clear and only the rim dissolves.
        mask::blur (soft.get(), 34);
        {
            cairo_surface_flush (soft.get());
            unsigned char* d = cairo_image_surface_get_data (soft.get());
            const int st = cairo_image_surface_get_stride (soft.get());
            for (int y = 0; y < oh; ++y)
                for (int x = 0; x < ow; ++x)
                {
                    unsigned char& v = d[(size_t) y * st + x];
                    v = (unsigned char) std::min (255, v * 3 / 2);
                }
            cairo_surface_mark_dirty (soft.get());
        }
        cairo_push_group (cr);
        // The cover runs on past the shape, so the fading rim shows cover rather than nothing.
        paintContent (cr, { local.x - pad, local.y - pad, local.w + 2 * pad, local.h + 2 * pad });
        cairo_pop_group_to_source (cr);
        cairo_mask_surface (cr, soft.get(), 0, 0);
    }
    else
    {
        // Glass: a soft shadow under a crisp window, a faint sheen across it and a light rim.
        Surface shadow = copyMask (hard, ow, oh, look.shadowDx, look.shadowDy);
        mask::blur (shadow.get(), (int) look.shadowBlur);
        look.shadow.value_or (palette.ink.withAlpha (0.20)).apply (cr);
        cairo_mask_surface (cr, shadow.get(), 0, 0);

        cairo_push_group (cr);
        if (mode == protocol::LogoWindow::none && look.border > 0)
        {
            // A mount around the picture: the frame's colour, the cover inset within it.
            look.borderColour.apply (cr);
            cairo_paint (cr);
            const double b = look.border;
            const Rect inner { local.x + b, local.y + b, local.w - 2 * b, local.h - 2 * b };
            cairo_save (cr);
            roundedRect (cr, inner, std::max (0.0, look.tileRadius - b));
            cairo_clip (cr);
            paintContent (cr, inner);
            cairo_restore (cr);
        }
        else
            paintContent (cr, local);
        if (look.sheen)
        {
            cairo_pattern_t* sheen =
                cairo_pattern_create_linear (local.x, local.y, local.x + local.w * 0.7, local.y + local.h * 0.8);
            cairo_pattern_add_color_stop_rgba (sheen, 0.0, 1, 1, 1, 0.22);
            cairo_pattern_add_color_stop_rgba (sheen, 0.45, 1, 1, 1, 0.04);
            cairo_pattern_add_color_stop_rgba (sheen, 0.46, 1, 1, 1, 0.0);
            cairo_set_source (cr, sheen);
            cairo_paint (cr);
            cairo_pattern_destroy (sheen);
        }
        cairo_pop_group_to_source (cr);
        cairo_mask_surface (cr, hard.get(), 0, 0);

        if (look.sheen)
        {
            // Rim: the shape's edge, lit from the top left.
            Surface rim = mask::makeA8 (ow, oh);
            {
                cairo_t* m = cairo_create (rim.get());
                cairo_set_source_surface (m, hard.get(), 0, 0);
                cairo_paint (m);
                cairo_set_operator (m, CAIRO_OPERATOR_DEST_OUT);
                cairo_set_source_surface (m, hard.get(), 2, 2);
                cairo_paint (m);
                cairo_destroy (m);
            }
            cairo_set_source_rgba (cr, 1, 1, 1, 0.55);
            cairo_mask_surface (cr, rim.get(), 0, 0);
        }
    }
    cairo_destroy (cr);
    cairo_surface_flush (overlay.surface.get());
}

void WindowLayer::addShape (cairo_t* cr, double x, double y, double w, double h) const
{
    if (assets.bgLogo)
    {
        // Opaque areas of the chosen logo become the window.
        const double sw = surfaceWidth (assets.bgLogo), sh = surfaceHeight (assets.bgLogo);
        cairo_save (cr);
        cairo_translate (cr, x, y);
        cairo_scale (cr, w / sw, h / sh);
        cairo_pattern_t* p = cairo_pattern_create_for_surface (assets.bgLogo.get());
        cairo_pattern_set_filter (p, CAIRO_FILTER_GOOD);
        cairo_mask (cr, p);
        cairo_pattern_destroy (p);
        cairo_restore (cr);
        return;
    }
    brandmark::addPath (cr, x, y, w, h);
    cairo_fill (cr);
}

void WindowLayer::paintContent (cairo_t* cr, const Rect& r) const
{
    if (assets.cover)
    {
        // Crop to fill the window's box, centred.
        const double cw = surfaceWidth (assets.cover), ch = surfaceHeight (assets.cover);
        const double k = std::max (r.w / cw, r.h / ch);
        cairo_save (cr);
        cairo_translate (cr, r.x + (r.w - cw * k) / 2, r.y + (r.h - ch * k) / 2);
        cairo_scale (cr, k, k);
        cairo_set_source_surface (cr, assets.cover.get(), 0, 0);
        cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_GOOD);
        cairo_paint (cr);
        cairo_restore (cr);
        return;
    }
    // A blank tile: a quiet grey gradient that still reads as the window.
    cairo_pattern_t* g = cairo_pattern_create_linear (r.x, r.y, r.x + r.w, r.y + r.h);
    const Colour a = palette.paperEdge.mixed (palette.ink, 0.10), b = palette.paperEdge.mixed (palette.ink, 0.28);
    cairo_pattern_add_color_stop_rgb (g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb (g, 1, b.r, b.g, b.b);
    cairo_set_source (cr, g);
    cairo_paint (cr);
    cairo_pattern_destroy (g);
}

void WindowLayer::draw (cairo_t* cr, const FrameContext&) const { paintSprite (cr, overlay); }

Surface WindowLayer::maskImage() const
{
    auto s = makeImageSurface (layout.width, layout.height);
    if (!s)
        return s;
    cairo_t* cr = cairo_create (s.get());
    cairo_set_source_rgb (cr, 1, 1, 1);
    if (mode == protocol::LogoWindow::none)
    {
        roundedRect (cr, rect, look.tileRadius);
        cairo_fill (cr);
    }
    else
        addShape (cr, rect.x, rect.y, rect.w, rect.h);
    cairo_destroy (cr);
    cairo_surface_flush (s.get());
    return s;
}

Surface WindowLayer::coverImage() const
{
    auto s = makeImageSurface (layout.width, layout.height);
    if (!s)
        return s;
    cairo_t* cr = cairo_create (s.get());
    cairo_rectangle (cr, rect.x, rect.y, rect.w, rect.h);
    cairo_clip (cr);
    paintContent (cr, rect);
    cairo_destroy (cr);
    cairo_surface_flush (s.get());
    return s;
}
} // namespace elvane::video
