#include "video/Yuv.h"

#include <cstddef>

namespace elvane::video
{
namespace
{
// Rec. 709 in 8.8 fixed point, scaled to 219 (luma) and 224 (chroma) steps.
constexpr int kr = 47, kg = 157, kb = 16;    // 0.2126, 0.7152, 0.0722 x 219/255 x 256
constexpr int ur = -26, ug = -86, ub = 112;  // Cb (each row sums to 0, so greys stay grey)
constexpr int vr = 112, vg = -102, vb = -10; // Cr

inline uint8_t luma (int r, int g, int b) { return (uint8_t) (((kr * r + kg * g + kb * b + 128) >> 8) + 16); }
} // namespace

void bgraToYuv420 (const uint8_t* bgra,
                   int stride,
                   int width,
                   int height,
                   uint8_t* y,
                   int yStride,
                   uint8_t* u,
                   int uStride,
                   uint8_t* v,
                   int vStride)
{
    for (int row = 0; row + 1 < height; row += 2)
    {
        const uint8_t* s0 = bgra + (std::size_t) row * stride;
        const uint8_t* s1 = s0 + stride;
        uint8_t* y0 = y + (std::size_t) row * yStride;
        uint8_t* y1 = y0 + yStride;
        uint8_t* uo = u + (std::size_t) (row / 2) * uStride;
        uint8_t* vo = v + (std::size_t) (row / 2) * vStride;
        for (int x = 0; x + 1 < width; x += 2)
        {
            const uint8_t* a = s0 + x * 4;
            const uint8_t* b = s1 + x * 4;
            y0[x] = luma (a[2], a[1], a[0]);
            y0[x + 1] = luma (a[6], a[5], a[4]);
            y1[x] = luma (b[2], b[1], b[0]);
            y1[x + 1] = luma (b[6], b[5], b[4]);
            const int r = a[2] + a[6] + b[2] + b[6], g = a[1] + a[5] + b[1] + b[5], bl = a[0] + a[4] + b[0] + b[4];
            uo[x / 2] = (uint8_t) (((ur * r + ug * g + ub * bl + 512) >> 10) + 128);
            vo[x / 2] = (uint8_t) (((vr * r + vg * g + vb * bl + 512) >> 10) + 128);
        }
    }
}
} // namespace elvane::video
