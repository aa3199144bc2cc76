// What swscale writes (straight alpha) becomes what cairo draws (premultiplied), for every kind of pixel.
#include "video/FrameSurface.h"

#include <gtest/gtest.h>

using namespace elvane::video;

TEST (FrameSurface, ScaledPixelsArePremultipliedOrMadeOpaque)
{
    struct Case
    {
        unsigned char in[4]; // B, G, R, A as swscale leaves them
        bool hasAlpha;
        unsigned char out[4];
    };
    const Case cases[] = {
        { { 200, 100, 50, 255 }, true, { 200, 100, 50, 255 } },  // opaque: as it is
        { { 200, 100, 50, 0 }, true, { 0, 0, 0, 0 } },           // clear: nothing left of its colour
        { { 255, 128, 1, 128 }, true, { 128, 64, 1, 128 } },     // half: rounded to the nearest
        { { 10, 20, 30, 51 }, true, { 2, 4, 6, 51 } },           // a fifth
        { { 200, 100, 50, 0 }, false, { 200, 100, 50, 255 } },   // a picture without alpha is opaque
        { { 200, 100, 50, 128 }, false, { 200, 100, 50, 255 } }, // whatever its fourth byte held
    };
    for (const auto& c : cases)
    {
        // Three pixels a row over two rows, so that the rows' padding is stepped over, not written.
        auto s = makeFrameSurface (3, 2);
        ASSERT_TRUE (s);
        cairo_surface_flush (s.get());
        unsigned char* data = cairo_image_surface_get_data (s.get());
        const int stride = cairo_image_surface_get_stride (s.get());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                std::copy (c.in, c.in + 4, data + y * stride + x * 4);
        premultiplyScaled (s.get(), c.hasAlpha);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ (data[y * stride + x * 4 + k], c.out[k])
                        << "pixel " << x << "," << y << " byte " << k << " of " << (int) c.in[0] << "," << (int) c.in[1]
                        << "," << (int) c.in[2] << "," << (int) c.in[3] << (c.hasAlpha ? " with alpha" : " without");
    }
}
