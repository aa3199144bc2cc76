#pragma once

#include <cstdint>

namespace elvane::video
{
/** Premultiplied-opaque BGRA (cairo's ARGB32) to 4:2:0 Y'CbCr, Rec. 709, limited range; chroma is the mean of
    each 2x2 block. Several times quicker than the general converter for the unscaled case, which is every
    frame of a 1080p video: sixteen pixels at a time where the processor has SSE2, with the same integer
    arithmetic (the same bytes) as the one-block-at-a-time code the other columns and processors use. Width and
    height must be even. */
void bgraToYuv420 (const uint8_t* bgra,
                   int stride,
                   int width,
                   int height,
                   uint8_t* y,
                   int yStride,
                   uint8_t* u,
                   int uStride,
                   uint8_t* v,
                   int vStride);
} // namespace elvane::video
