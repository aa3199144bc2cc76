/*
 * Makes 8-bit alpha surfaces and softens or grows them in place, working on cairo's pixel memory
 * directly. A blur is three rounds of a horizontal and a vertical running-sum pass, and dilating
 * is that blur followed by a gain of four. Direct edits sit between a flush and a dirty mark, so
 * cairo's own drawing and these writes see each other.
 */
#include "video/Mask.h"

#include <algorithm>
#include <vector>

namespace elvane::video::mask
{
Surface makeA8 (int w, int h)
{
    Surface s (cairo_image_surface_create (CAIRO_FORMAT_A8, std::max (1, w), std::max (1, h)));
    if (cairo_surface_status (s.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    return s;
}

namespace
{
void boxPass (unsigned char* data, int w, int h, int stride, int r, bool horizontal)
{
    const int len = horizontal ? w : h, lines = horizontal ? h : w;
    // Results overwrite the surface while the window still needs the old values, so each line is
    // read from this copy.
    std::vector<unsigned char> line ((size_t) len);
    for (int l = 0; l < lines; ++l)
    {
        auto at = [&] (int i) -> unsigned char&
        { return horizontal ? data[(size_t) l * stride + i] : data[(size_t) i * stride + l]; };
        for (int i = 0; i < len; ++i)
            line[(size_t) i] = at (i);
        int sum = 0;
        const int win = 2 * r + 1;
        for (int i = -r; i <= r; ++i)
            sum += line[(size_t) std::clamp (i, 0, len - 1)];
        for (int i = 0; i < len; ++i)
        {
            at (i) = (unsigned char) (sum / win);
            sum += line[(size_t) std::clamp (i + r + 1, 0, len - 1)] - line[(size_t) std::clamp (i - r, 0, len - 1)];
        }
    }
}
} // namespace

void blur (cairo_surface_t* a8, int radius)
{
    if (radius <= 0)
        return;
    cairo_surface_flush (a8);
    unsigned char* d = cairo_image_surface_get_data (a8);
    const int w = cairo_image_surface_get_width (a8), h = cairo_image_surface_get_height (a8);
    const int stride = cairo_image_surface_get_stride (a8);
    const int r = std::max (1, radius / 2);
    for (int pass = 0; pass < 3; ++pass)
    {
        boxPass (d, w, h, stride, r, true);
        boxPass (d, w, h, stride, r, false);
    }
    cairo_surface_mark_dirty (a8);
}

void dilate (cairo_surface_t* a8, int r)
{
    if (r <= 0)
        return;
    blur (a8, 2 * r);
    cairo_surface_flush (a8);
    unsigned char* d = cairo_image_surface_get_data (a8);
    const int w = cairo_image_surface_get_width (a8), h = cairo_image_surface_get_height (a8);
    const int stride = cairo_image_surface_get_stride (a8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            unsigned char& v = d[(size_t) y * stride + x];
            // Blurred values of 64 and up become fully opaque.
            v = (unsigned char) std::clamp ((int) v * 4, 0, 255);
        }
    cairo_surface_mark_dirty (a8);
}
} // namespace elvane::video::mask
