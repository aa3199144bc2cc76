#pragma once

#include "video/Surface.h"

#include <memory>

struct AVFrame;

namespace elvane::video
{
struct FrameDeleter
{
    void operator() (AVFrame* f) const;
};

/** An owned FFmpeg frame; empty when null. */
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

/** A w x h frame of an AVPixelFormat with buffers FFmpeg allocated: rows aligned for its SIMD code and padded past
    the last one, as swscale and the encoders assume of every picture they read or write. Empty on failure. */
FramePtr makeFrame (int format, int w, int h);

/** A cairo ARGB32 surface whose pixels live in such a frame (BGRA on little-endian machines), so swscale may
    convert straight into or out of it. A plain cairo surface ends exactly at its last pixel, and swscale's
    vector code reads and writes whole registers past it. Empty on failure. */
Surface makeFrameSurface (int w, int h);

/** Makes what swscale wrote into an image surface (straight-alpha BGRA) what cairo draws, premultiplied ARGB32:
    with alpha each colour is multiplied by it, without every pixel is made opaque. Marks the surface dirty. */
void premultiplyScaled (cairo_surface_t* s, bool hasAlpha);

/** A frame surface holding a copy of any ARGB32 image surface; empty on failure. */
Surface copyToFrameSurface (cairo_surface_t* s);
} // namespace elvane::video
