#include "video/Yuv.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

extern "C"
{
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

using namespace elvane::video;

// The quick converter must agree with swscale's Rec. 709 conversion, which the stream is tagged with.
TEST (VideoYuv, AgreesWithSwscaleOnRec709)
{
    const int w = 64, h = 32;
    std::vector<uint8_t> bgra ((size_t) w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            uint8_t* p = &bgra[((size_t) y * w + x) * 4];
            p[0] = (uint8_t) (x * 4);
            p[1] = (uint8_t) (y * 8);
            p[2] = (uint8_t) (x * 3 + y * 2); // smooth: the two filters differ only at hard edges
            p[3] = 255;
        }
    // Pure colours too: black, white and the primaries in the first row.
    const uint8_t pure[][3] = { { 0, 0, 0 }, { 255, 255, 255 }, { 0, 0, 255 }, { 0, 255, 0 }, { 255, 0, 0 } };
    for (int i = 0; i < 5; ++i)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
            {
                uint8_t* p = &bgra[((size_t) dy * w + i * 2 + dx) * 4];
                p[0] = pure[i][0];
                p[1] = pure[i][1];
                p[2] = pure[i][2];
            }

    std::vector<uint8_t> y ((size_t) w * h), u ((size_t) w * h / 4), v ((size_t) w * h / 4);
    bgraToYuv420 (bgra.data(), w * 4, w, h, y.data(), w, u.data(), w / 2, v.data(), w / 2);
    EXPECT_EQ (y[0], 16);  // black
    EXPECT_EQ (y[2], 235); // white
    EXPECT_EQ (u[1], 128);
    EXPECT_EQ (v[1], 128);

    SwsContext* s = sws_getContext (
        w, h, AV_PIX_FMT_BGRA, w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    sws_setColorspaceDetails (
        s, sws_getCoefficients (SWS_CS_DEFAULT), 1, sws_getCoefficients (SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
    std::vector<uint8_t> ry ((size_t) w * h), ru ((size_t) w * h / 4), rv ((size_t) w * h / 4);
    const uint8_t* src[4] = { bgra.data(), nullptr, nullptr, nullptr };
    const int srcStride[4] = { w * 4, 0, 0, 0 };
    uint8_t* dst[4] = { ry.data(), ru.data(), rv.data(), nullptr };
    const int dstStride[4] = { w, w / 2, w / 2, 0 };
    sws_scale (s, src, srcStride, 0, h, dst, dstStride);
    sws_freeContext (s);
    int worstY = 0, worstC = 0;
    for (size_t i = 0; i < y.size(); ++i)
        worstY = std::max (worstY, std::abs (y[i] - ry[i]));
    // swscale filters chroma over more than the 2x2 block; compare away from the edges and the pure colours.
    for (int cy = 2; cy < h / 2 - 1; ++cy)
        for (int cx = 1; cx < w / 2 - 1; ++cx)
        {
            const size_t i = (size_t) cy * (w / 2) + cx;
            worstC = std::max ({ worstC, std::abs (u[i] - ru[i]), std::abs (v[i] - rv[i]) });
        }
    EXPECT_LE (worstY, 1);
    EXPECT_LE (worstC, 3);
}

// The converter works sixteen pixels at a time with a plain tail; both must give the bytes of the fixed-point
// formula itself, whatever the width, the strides and the colours (saturated extremes included).
TEST (VideoYuv, EveryColumnGetsTheFixedPointFormula)
{
    const auto luma = [] (int r, int g, int b) { return ((47 * r + 157 * g + 16 * b + 128) >> 8) + 16; };
    const auto cb = [] (int r, int g, int b) { return ((-26 * r - 86 * g + 112 * b + 512) >> 10) + 128; };
    const auto cr = [] (int r, int g, int b) { return ((112 * r - 102 * g - 10 * b + 512) >> 10) + 128; };
    uint32_t seed = 12345;
    const auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return (uint8_t) (seed >> 24);
    };
    for (const int w : { 2, 14, 16, 38, 1920 })
    {
        const int h = 6, stride = w * 4 + 12, yStride = w + 5, cStride = w / 2 + 3;
        std::vector<uint8_t> bgra ((size_t) stride * h);
        for (auto& b : bgra)
            b = next() < 40 ? 255 : next(); // many saturated channels
        std::vector<uint8_t> y ((size_t) yStride * h), u ((size_t) cStride * h / 2), v ((size_t) cStride * h / 2);
        bgraToYuv420 (bgra.data(), stride, w, h, y.data(), yStride, u.data(), cStride, v.data(), cStride);
        int wrong = 0;
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x)
            {
                const uint8_t* p = &bgra[(size_t) row * stride + x * 4];
                wrong += y[(size_t) row * yStride + x] != luma (p[2], p[1], p[0]);
            }
        for (int row = 0; row < h / 2; ++row)
            for (int x = 0; x < w / 2; ++x)
            {
                int r = 0, g = 0, b = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                    {
                        const uint8_t* p = &bgra[(size_t) (2 * row + dy) * stride + (2 * x + dx) * 4];
                        b += p[0];
                        g += p[1];
                        r += p[2];
                    }
                wrong += u[(size_t) row * cStride + x] != cb (r, g, b);
                wrong += v[(size_t) row * cStride + x] != cr (r, g, b);
            }
        EXPECT_EQ (wrong, 0) << "width " << w;
    }
}
