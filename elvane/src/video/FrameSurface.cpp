/*
 * Gives cairo image surfaces whose pixels lie in FFmpeg-allocated frames, so that swscale and
 * cairo can share one buffer. makeFrameSurface takes its frame from makeFrame and hands it to the
 * surface, whose destruction then frees the pixels; copyToFrameSurface fills such a surface from
 * an ordinary one. premultiplyScaled comes between swscale writing straight alpha into a surface
 * and cairo drawing it.
 */
#include "video/FrameSurface.h"

#include <algorithm>
#include <cstring>

extern "C"
{
#include <libavutil/frame.h>
}

namespace elvane::video
{
namespace
{
// Ties the frame's life to the surface drawing into it.
const cairo_user_data_key_t frameKey {};

void freeFrame (void* frame)
{
    auto* f = static_cast<AVFrame*> (frame);
    av_frame_free (&f);
}
} // namespace

void FrameDeleter::operator() (AVFrame* f) const { av_frame_free (&f); }

void premultiplyScaled (cairo_surface_t* s, bool hasAlpha)
{
    const int width = cairo_image_surface_get_width (s), height = cairo_image_surface_get_height (s);
    const int stride = cairo_image_surface_get_stride (s);
    unsigned char* data = cairo_image_surface_get_data (s);
    for (int y = 0; y < height; ++y)
    {
        unsigned char* p = data + (size_t) y * stride;
        for (int x = 0; x < width; ++x, p += 4)
        {
            if (!hasAlpha)
                p[3] = 255;
            else if (p[3] != 255)
            {
                // Adding 127 rounds to nearest: colour 201 at alpha 128 gives (25728 + 127) / 255
                // = 101, where truncation would give 100. Run this once per picture, as a second
                // pass would darken it again.
                const unsigned a = p[3];
                p[0] = (unsigned char) ((p[0] * a + 127) / 255);
                p[1] = (unsigned char) ((p[1] * a + 127) / 255);
                p[2] = (unsigned char) ((p[2] * a + 127) / 255);
            }
        }
    }
    cairo_surface_mark_dirty (s);
}

FramePtr makeFrame (int format, int w, int h)
{
    FramePtr f (av_frame_alloc());
    if (!f)
        return {};
    // av_frame_get_buffer sizes its allocation from these three fields, so they are set first.
    f->format = format;
    f->width = w;
    f->height = h;
    // Alignment 0: FFmpeg picks what the running CPU's code paths need.
    if (av_frame_get_buffer (f.get(), 0) < 0)
        return {};
    return f;
}

Surface makeFrameSurface (int w, int h)
{
    FramePtr f = makeFrame (AV_PIX_FMT_BGRA, std::max (1, w), std::max (1, h));
    // cairo needs rows in whole pixels; FFmpeg's alignment always gives that, but a surprise must not become
    // a surface over the wrong memory.
    if (!f || f->linesize[0] < cairo_format_stride_for_width (CAIRO_FORMAT_ARGB32, f->width))
        return {};
    Surface s (
        cairo_image_surface_create_for_data (f->data[0], CAIRO_FORMAT_ARGB32, f->width, f->height, f->linesize[0]));
    if (cairo_surface_status (s.get()) != CAIRO_STATUS_SUCCESS
        || cairo_surface_set_user_data (s.get(), &frameKey, f.get(), freeFrame) != CAIRO_STATUS_SUCCESS)
        return {};
    // Ownership passes only once the surface holds the free callback; on the failure return above,
    // f still frees the frame.
    f.release();
    return s;
}

Surface copyToFrameSurface (cairo_surface_t* s)
{
    if (s == nullptr || cairo_surface_status (s) != CAIRO_STATUS_SUCCESS
        || cairo_image_surface_get_format (s) != CAIRO_FORMAT_ARGB32)
        return {};
    cairo_surface_flush (s);
    const int w = cairo_image_surface_get_width (s), h = cairo_image_surface_get_height (s);
    Surface copy = makeFrameSurface (w, h);
    if (!copy)
        return {};
    const unsigned char* from = cairo_image_surface_get_data (s);
    unsigned char* to = cairo_image_surface_get_data (copy.get());
    const int fromStride = cairo_image_surface_get_stride (s), toStride = cairo_image_surface_get_stride (copy.get());
    // The two strides can differ, so rows are copied one by one, w * 4 bytes each, leaving the
    // padding alone.
    for (int y = 0; y < h; ++y)
        std::memcpy (to + (size_t) y * toStride, from + (size_t) y * fromStride, (size_t) w * 4);
    cairo_surface_mark_dirty (copy.get());
    return copy;
}
} // namespace elvane::video
