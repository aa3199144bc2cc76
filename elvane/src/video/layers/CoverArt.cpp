/*
 * Crops a cover to fill a box and makes soft, blurred copies of it. blurred shrinks the cover
 * first and then calls blur, which runs boxPass along rows and columns in turn, so the costly work
 * is done on few pixels. fill leaves the cover untouched and paints through a clip.
 */
#include "video/layers/CoverArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace elvane::video::coverart
{
namespace
{
// Averages each pixel with r neighbours on both sides along one axis. A running sum gains one
// pixel and loses one per step, so the time does not grow with r. With r = 1, the values 0, 30, 60
// become 10, 30, 50, the end pixels being repeated past the edge.
void boxPass (std::uint32_t* data, int w, int h, int stridePx, int r, bool horizontal)
{
    const int len = horizontal ? w : h, lines = horizontal ? h : w;
    // Holds the unblurred line, since the results overwrite the pixels the window still has to
    // read.
    std::vector<std::uint32_t> line ((size_t) len);
    const int win = 2 * r + 1;
    for (int l = 0; l < lines; ++l)
    {
        const auto at = [&] (int i) -> std::uint32_t&
        { return horizontal ? data[(size_t) l * stridePx + i] : data[(size_t) i * stridePx + l]; };
        for (int i = 0; i < len; ++i)
            line[(size_t) i] = at (i);
        int sum[4] = { 0, 0, 0, 0 };
        const auto add = [&] (std::uint32_t px, int sign)
        {
            for (int c = 0; c < 4; ++c)
                sum[c] += sign * (int) ((px >> (8 * c)) & 0xff);
        };
        for (int i = -r; i <= r; ++i)
            add (line[(size_t) std::clamp (i, 0, len - 1)], 1);
        for (int i = 0; i < len; ++i)
        {
            std::uint32_t out = 0;
            // The sum is at most 255 * win, so each quotient fits its byte and cannot spill into
            // the next channel.
            for (int c = 0; c < 4; ++c)
                out |= (std::uint32_t) (sum[c] / win) << (8 * c);
            at (i) = out;
            add (line[(size_t) std::clamp (i + r + 1, 0, len - 1)], 1);
            add (line[(size_t) std::clamp (i - r, 0, len - 1)], -1);
        }
    }
}
} // namespace

void fill (cairo_t* cr, cairo_surface_t* cover, const Rect& r, double alignX, double alignY)
{
    if (cover == nullptr || r.w <= 0 || r.h <= 0)
        return;
    const double cw = cairo_image_surface_get_width (cover), ch = cairo_image_surface_get_height (cover);
    if (cw <= 0 || ch <= 0)
        return;
    // The larger ratio covers the box in both directions. A 1000 x 1000 cover in a 1920 x 1080 box
    // is scaled by 1.92, and with alignY 0.5 the 840 of excess height is cut equally above and
    // below.
    const double k = std::max (r.w / cw, r.h / ch);
    cairo_save (cr);
    cairo_rectangle (cr, r.x, r.y, r.w, r.h);
    cairo_clip (cr);
    cairo_translate (cr, r.x + (r.w - cw * k) * alignX, r.y + (r.h - ch * k) * alignY);
    cairo_scale (cr, k, k);
    cairo_set_source_surface (cr, cover, 0, 0);
    // Edges repeat rather than fading to nothing where the scaled picture meets the box.
    cairo_pattern_set_extend (cairo_get_source (cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_GOOD);
    cairo_paint (cr);
    cairo_restore (cr);
}

void blur (cairo_surface_t* argb, int radius)
{
    if (argb == nullptr || radius <= 0)
        return;
    cairo_surface_flush (argb);
    auto* d = reinterpret_cast<std::uint32_t*> (cairo_image_surface_get_data (argb));
    const int w = cairo_image_surface_get_width (argb), h = cairo_image_surface_get_height (argb);
    // Cairo's stride is in bytes and may include padding, so rows are stepped by it in pixels, not
    // by the width.
    const int stride = cairo_image_surface_get_stride (argb) / 4;
    if (d == nullptr)
        return;
    // Half the radius per pass, because three passes add up: a radius of 18 gives r = 9, a window
    // of 19 pixels each time.
    const int r = std::max (1, radius / 2);
    for (int pass = 0; pass < 3; ++pass)
    {
        boxPass (d, w, h, stride, r, true);
        boxPass (d, w, h, stride, r, false);
    }
    // Tells cairo that the pixels were changed behind its back; the flush above is the other half
    // of that pair.
    cairo_surface_mark_dirty (argb);
}

Surface blurred (cairo_surface_t* cover, int side, int radius)
{
    if (cover == nullptr)
        return {};
    const double cw = cairo_image_surface_get_width (cover), ch = cairo_image_surface_get_height (cover);
    if (cw <= 0 || ch <= 0)
        return {};
    // A 3000 x 2000 cover with side 160 becomes 160 x 107. A cover smaller than side is enlarged.
    const double k = side / std::max (cw, ch);
    const int w = std::max (1, (int) std::lround (cw * k)), h = std::max (1, (int) std::lround (ch * k));
    Surface small = makeImageSurface (w, h);
    if (!small)
        return small;
    cairo_t* cr = cairo_create (small.get());
    cairo_scale (cr, k, k);
    cairo_set_source_surface (cr, cover, 0, 0);
    cairo_pattern_set_filter (cairo_get_source (cr), CAIRO_FILTER_GOOD);
    cairo_paint (cr);
    cairo_destroy (cr);
    blur (small.get(), radius);
    return small;
}
} // namespace elvane::video::coverart
