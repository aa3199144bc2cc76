#pragma once

// JPEGs in ink (CMYK, or YCCK as libjpeg derives it) written row by row by libjpeg, which can make the
// print-size pictures that ImageMagick's resource limits refuse, and the YCCK it never writes.
#include "base/Juce.h"

#include <cstdio>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace elvane::test
{
/** `fill` gives each row's ink, four samples a pixel, stored inverted (255 is no ink) as print software
    writes them; `stored` is JCS_CMYK or JCS_YCCK. False when the file could not be made. */
inline bool writeInkJpeg (const juce::File& f,
                          int width,
                          int height,
                          J_COLOR_SPACE stored,
                          const std::function<void (int y, JSAMPLE* row)>& fill)
{
    std::FILE* out = std::fopen (f.getFullPathName().toRawUTF8(), "wb");
    if (out == nullptr)
        return false;
    jpeg_compress_struct c {};
    jpeg_error_mgr err {};
    c.err = jpeg_std_error (&err);
    jpeg_create_compress (&c);
    jpeg_stdio_dest (&c, out);
    c.image_width = (JDIMENSION) width;
    c.image_height = (JDIMENSION) height;
    c.input_components = 4;
    c.in_color_space = JCS_CMYK;
    jpeg_set_defaults (&c);
    jpeg_set_colorspace (&c, stored);
    jpeg_set_quality (&c, 92, TRUE);
    jpeg_start_compress (&c, TRUE);
    std::vector<JSAMPLE> row ((size_t) width * 4);
    while (c.next_scanline < c.image_height)
    {
        fill ((int) c.next_scanline, row.data());
        JSAMPROW rows[] = { row.data() };
        jpeg_write_scanlines (&c, rows, 1);
    }
    jpeg_finish_compress (&c);
    jpeg_destroy_compress (&c);
    return std::fclose (out) == 0;
}
} // namespace elvane::test
