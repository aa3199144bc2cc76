#include "video/Yuv.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace elvane::video
{
namespace
{
// Rec. 709 in 8.8 fixed point, scaled to 219 (luma) and 224 (chroma) steps.
constexpr int kr = 47, kg = 157, kb = 16;    // 0.2126, 0.7152, 0.0722 x 219/255 x 256
constexpr int ur = -26, ug = -86, ub = 112;  // Cb (each row sums to 0, so greys stay grey)
constexpr int vr = 112, vg = -102, vb = -10; // Cr

inline uint8_t luma (int r, int g, int b) { return (uint8_t) (((kr * r + kg * g + kb * b + 128) >> 8) + 16); }

/** Columns [from, width) of one pair of rows, one 2x2 block at a time. */
void pairScalar (const uint8_t* s0,
                 const uint8_t* s1,
                 int from,
                 int width,
                 uint8_t* y0,
                 uint8_t* y1,
                 uint8_t* uo,
                 uint8_t* vo)
{
    for (int x = from; x + 1 < width; x += 2)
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

#if defined(__SSE2__)
// The same integer sums as pairScalar, sixteen pixels of both rows at a time: every 16-bit B, G, R, A quadruple is
// multiplied by (kb, kg, kr, 0) with pmaddwd and the two halves of each pixel added, so the bytes come out exactly
// as the scalar code's (the converter is about a tenth of a frame's drawing otherwise).
constexpr int pixelsPerStep = 16;

/** Adds the neighbouring 32-bit lanes of a and b: (a0+a1, a2+a3, b0+b1, b2+b3). */
inline __m128i addPairs (__m128i a, __m128i b)
{
    const __m128 fa = _mm_castsi128_ps (a), fb = _mm_castsi128_ps (b);
    const __m128i even = _mm_castps_si128 (_mm_shuffle_ps (fa, fb, _MM_SHUFFLE (2, 0, 2, 0)));
    const __m128i odd = _mm_castps_si128 (_mm_shuffle_ps (fa, fb, _MM_SHUFFLE (3, 1, 3, 1)));
    return _mm_add_epi32 (even, odd);
}

/** The luma of four BGRA pixels, as 32-bit lanes. */
inline __m128i luma4 (__m128i px, __m128i k)
{
    const __m128i zero = _mm_setzero_si128();
    return addPairs (_mm_madd_epi16 (_mm_unpacklo_epi8 (px, zero), k),
                     _mm_madd_epi16 (_mm_unpackhi_epi8 (px, zero), k));
}

inline __m128i scaleLuma (__m128i sum)
{
    return _mm_add_epi32 (_mm_srai_epi32 (_mm_add_epi32 (sum, _mm_set1_epi32 (128)), 8), _mm_set1_epi32 (16));
}

inline __m128i scaleChroma (__m128i sum)
{
    return _mm_add_epi32 (_mm_srai_epi32 (_mm_add_epi32 (sum, _mm_set1_epi32 (512)), 10), _mm_set1_epi32 (128));
}

/** One chroma plane's four 2x2 blocks of eight pixels, from the column sums of both rows (16-bit B, G, R, A). */
inline __m128i chroma4 (__m128i sum01, __m128i sum23, __m128i sum45, __m128i sum67, __m128i k)
{
    return addPairs (addPairs (_mm_madd_epi16 (sum01, k), _mm_madd_epi16 (sum23, k)),
                     addPairs (_mm_madd_epi16 (sum45, k), _mm_madd_epi16 (sum67, k)));
}

/** Columns [0, the last whole step) of one pair of rows; returns where the scalar code takes over. */
int pairVector (const uint8_t* s0, const uint8_t* s1, int width, uint8_t* y0, uint8_t* y1, uint8_t* uo, uint8_t* vo)
{
    const __m128i kY = _mm_setr_epi16 (kb, kg, kr, 0, kb, kg, kr, 0);
    const __m128i kU = _mm_setr_epi16 (ub, ug, ur, 0, ub, ug, ur, 0);
    const __m128i kV = _mm_setr_epi16 (vb, vg, vr, 0, vb, vg, vr, 0);
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + pixelsPerStep <= width; x += pixelsPerStep)
    {
        __m128i a[4], b[4];
        for (int i = 0; i < 4; ++i)
        {
            a[i] = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (s0 + (x + 4 * i) * 4));
            b[i] = _mm_loadu_si128 (reinterpret_cast<const __m128i*> (s1 + (x + 4 * i) * 4));
        }
        const auto lumaRow = [&] (const __m128i* px, uint8_t* out)
        {
            const __m128i lo = _mm_packs_epi32 (scaleLuma (luma4 (px[0], kY)), scaleLuma (luma4 (px[1], kY)));
            const __m128i hi = _mm_packs_epi32 (scaleLuma (luma4 (px[2], kY)), scaleLuma (luma4 (px[3], kY)));
            _mm_storeu_si128 (reinterpret_cast<__m128i*> (out + x), _mm_packus_epi16 (lo, hi));
        };
        lumaRow (a, y0);
        lumaRow (b, y1);

        // Both rows added per column (at most 510, well inside 16 bits), two pixels to a register.
        __m128i col[8];
        for (int i = 0; i < 4; ++i)
        {
            col[2 * i] = _mm_add_epi16 (_mm_unpacklo_epi8 (a[i], zero), _mm_unpacklo_epi8 (b[i], zero));
            col[2 * i + 1] = _mm_add_epi16 (_mm_unpackhi_epi8 (a[i], zero), _mm_unpackhi_epi8 (b[i], zero));
        }
        const auto chromaRow = [&] (__m128i k, uint8_t* out)
        {
            const __m128i lo = scaleChroma (chroma4 (col[0], col[1], col[2], col[3], k));
            const __m128i hi = scaleChroma (chroma4 (col[4], col[5], col[6], col[7], k));
            const __m128i bytes = _mm_packus_epi16 (_mm_packs_epi32 (lo, hi), zero);
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (out + x / 2), bytes);
        };
        chromaRow (kU, uo);
        chromaRow (kV, vo);
    }
    return x;
}
#else
int pairVector (const uint8_t*, const uint8_t*, int, uint8_t*, uint8_t*, uint8_t*, uint8_t*) { return 0; }
#endif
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
        const int done = pairVector (s0, s1, width, y0, y1, uo, vo);
        pairScalar (s0, s1, done, width, y0, y1, uo, vo);
    }
}
} // namespace elvane::video
