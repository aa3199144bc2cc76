/*
 * Helpers the templates build their layers with: they copy a context with other places or colours,
 * and measure, shade and merge rendered sprites. The functions keep no state, and the contexts and
 * sprites handed in are left unchanged.
 */
#include "video/templates/TemplateKit.h"

#include "video/BrandMark.h"
#include "video/Halo.h"
#include "video/layers/CoverArt.h"
#include "video/layers/PaintedLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace elvane::video::kit
{
double logoAspect (const SceneContext& ctx)
{
    if (!ctx.assets.bgLogo)
        return brandmark::aspect;
    // The cast keeps the fraction, and a height of at least 1 avoids dividing by zero.
    return (double) surfaceWidth (ctx.assets.bgLogo) / std::max (1, surfaceHeight (ctx.assets.bgLogo));
}

SceneContext with (const SceneContext& ctx, const Layout& layout)
{
    SceneContext c = ctx;
    c.layout = layout;
    return c;
}

SceneContext with (const SceneContext& ctx, const Layout& layout, const Palette& palette)
{
    SceneContext c = with (ctx, layout);
    c.palette = palette;
    return c;
}

Rect bounds (const std::vector<Sprite>& sprites)
{
    // The first sprite that holds something sets the box; starting from the zeros instead would
    // stretch it to the picture's corner.
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& s : sprites)
    {
        if (!s)
            continue;
        const Rect e = halo::extent (s); // a halo behind words is theirs, not cut off at their edge
        x0 = any ? std::min (x0, e.x) : e.x;
        y0 = any ? std::min (y0, e.y) : e.y;
        x1 = any ? std::max (x1, e.right()) : e.right();
        y1 = any ? std::max (y1, e.bottom()) : e.bottom();
        any = true;
    }
    return any ? Rect { x0, y0, x1 - x0, y1 - y0 } : Rect {};
}

std::unique_ptr<Layer> spritesLayer (const std::string& name, const std::vector<Sprite>& sprites)
{
    return std::make_unique<PaintedLayer> (name,
                                           bounds (sprites),
                                           [&] (cairo_t* cr)
                                           {
                                               for (const auto& s : sprites)
                                                   paintSprite (cr, s);
                                           });
}

Sprite onBaseline (const SceneContext& ctx, const std::string& text, const TextStyle& style, double x, double y)
{
    // Render places text by its top, so the baseline's depth is taken off: with a baseline 30 px
    // down, y = 200 puts the top at 170.
    return ctx.text.render (text, style, std::round (x), std::round (y - ctx.text.baseline (text, style)));
}

Sprite shadowOf (const Sprite& s, const Colour& colour, int radius, double dx, double dy)
{
    Sprite out;
    if (!s)
        return out;
    // Drawn and blurred at half size: a shadow is soft anyway, and this keeps building a scene quick.
    constexpr double scale = 0.5;
    // The blur needs room on each side. A 100 px wide word with radius 18 gets a pad of 36, so w =
    // 172 / 2 = 86, blurred by 9.
    const int pad = 2 * radius;
    const int w = (int) std::ceil ((s.w + 2 * pad) * scale), h = (int) std::ceil ((s.h + 2 * pad) * scale);
    out.surface = makeImageSurface (w, h);
    if (!out.surface)
        return out;
    cairo_t* cr = cairo_create (out.surface.get());
    cairo_scale (cr, scale, scale);
    colour.apply (cr);
    // The mask takes only the sprite's alpha, so letters of whatever colour cast a shadow in this
    // one.
    cairo_mask_surface (cr, s.surface.get(), pad, pad);
    cairo_destroy (cr);
    coverart::blur (out.surface.get(), (int) std::lround (radius * scale));
    out.x = std::round (s.x - pad + dx);
    out.y = std::round (s.y - pad + dy);
    // Taken from the rounded-up w, not from s.w, so the shadow is enlarged by exactly two.
    out.w = w / scale;
    out.h = h / scale;
    return out;
}

std::string number (int n)
{
    char buf[16];
    // 7 gives "07", 123 stays "123" and a negative number gives "00".
    std::snprintf (buf, sizeof (buf), "%02d", std::max (0, n));
    return buf;
}
} // namespace elvane::video::kit
