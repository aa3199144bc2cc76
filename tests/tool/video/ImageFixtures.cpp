/*
 * Makes flat-colour JPEG, PNG and WebP files for the tests to decode. JPEGs go through libjpeg one
 * scanline at a time, PNGs through libpng's simplified API from a whole picture in memory, and
 * WebP through a run of the ffmpeg command. The functions share no state and return no result.
 */
#include "ImageFixtures.h"

#include "VideoFixtures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// jpeglib.h uses FILE and size_t without declaring them, so <cstdio> has to come before it.
extern "C"
{
#include <jpeglib.h>
#include <png.h>
}

namespace videotest
{
void writeJpeg (const fs::path& file, int w, int h, JpegKind kind, Rgb colour)
{
    FILE* out = std::fopen (file.c_str(), "wb");
    if (out == nullptr)
        return;
    jpeg_compress_struct c {};
    jpeg_error_mgr errors {};
    // The error manager must be in place before jpeg_create_compress, which can already report
    // through it. The standard one ends the process on a fatal error.
    c.err = jpeg_std_error (&errors);
    jpeg_create_compress (&c);
    jpeg_stdio_dest (&c, out);
    c.image_width = (JDIMENSION) w;
    c.image_height = (JDIMENSION) h;

    std::vector<JSAMPLE> pixel;
    if (kind == JpegKind::grey)
    {
        c.input_components = 1;
        c.in_color_space = JCS_GRAYSCALE;
        pixel = { (JSAMPLE) std::lround (0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b) };
    }
    else if (kind == JpegKind::cmyk)
    {
        c.input_components = 4;
        c.in_color_space = JCS_CMYK;
        // Black is what the brightest channel lacks, and the inks share the rest. For 230, 120,
        // 40, k is 25 and the inks are 0, 121 and 210, stored inverted as 255, 134, 45, 230. Pure
        // black has k 255, where the division would be by zero.
        const int k = 255 - std::max ({ colour.r, colour.g, colour.b });
        const auto ink = [k] (int v) { return k == 255 ? 0 : (255 - v - k) * 255 / (255 - k); };
        pixel = { (JSAMPLE) (255 - ink (colour.r)),
                  (JSAMPLE) (255 - ink (colour.g)),
                  (JSAMPLE) (255 - ink (colour.b)),
                  (JSAMPLE) (255 - k) };
    }
    else
    {
        c.input_components = 3;
        c.in_color_space = JCS_RGB;
        pixel = { (JSAMPLE) colour.r, (JSAMPLE) colour.g, (JSAMPLE) colour.b };
    }
    // The defaults depend on in_color_space, so it is set before this call. They would also
    // overwrite the quality, sampling and progression choices, which therefore follow.
    jpeg_set_defaults (&c);
    jpeg_set_quality (&c, 95, TRUE);
    if (kind == JpegKind::cmyk)
        jpeg_set_colorspace (&c, JCS_CMYK);
    if (kind == JpegKind::progressive)
        jpeg_simple_progression (&c);
    // The defaults are 4:2:0; the other colour layouts change the luma's sampling factors.
    if (kind == JpegKind::yuv422)
        c.comp_info[0].v_samp_factor = 1;
    if (kind == JpegKind::yuv444)
        c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;

    // Each scanline is the same, so one row serves the whole height.
    std::vector<JSAMPLE> row ((size_t) w * pixel.size());
    for (size_t i = 0; i < row.size(); ++i)
        row[i] = pixel[i % pixel.size()];
    jpeg_start_compress (&c, TRUE);
    while (c.next_scanline < c.image_height)
    {
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines (&c, rows, 1);
    }
    // Finishing flushes the last data to the stream, so the file is closed only afterwards.
    jpeg_finish_compress (&c);
    jpeg_destroy_compress (&c);
    std::fclose (out);
}

void writePng (const fs::path& file, int w, int h, PngKind kind, Rgb colour)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32) w;
    image.height = (png_uint_32) h;
    if (kind == PngKind::palette)
    {
        image.format = PNG_FORMAT_RGBA_COLORMAP;
        image.colormap_entries = 2;
        const png_byte map[8] = { 0, 0, 0, 0, (png_byte) colour.r, (png_byte) colour.g, (png_byte) colour.b, 255 };
        std::vector<png_byte> index ((size_t) w * h);
        // An odd width gives the extra column to the colour: at 301, columns 0 to 149 are clear
        // and 150 to 300 coloured.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                index[(size_t) y * w + x] = x < w / 2 ? 0 : 1;
        png_image_write_to_file (&image, file.c_str(), 0, index.data(), w, map);
    }
    else
    {
        // The simplified API's 16-bit format is linear light; the values are stored as they are, which is all a
        // decoder that ignores gamma (as FFmpeg does) sees.
        image.format = PNG_FORMAT_LINEAR_RGB_ALPHA;
        std::vector<png_uint_16> px ((size_t) w * h * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = w / 2; x < w; ++x)
            {
                png_uint_16* p = &px[((size_t) y * w + x) * 4];
                // 257 spreads 0..255 exactly over 0..65535, so 230 becomes 59110.
                p[0] = (png_uint_16) (colour.r * 257);
                p[1] = (png_uint_16) (colour.g * 257);
                p[2] = (png_uint_16) (colour.b * 257);
                p[3] = 65535;
            }
        // The row stride counts 16-bit components, not bytes.
        png_image_write_to_file (&image, file.c_str(), 0, px.data(), w * 4, nullptr);
    }
    png_image_free (&image);
}

void writeWebp (const fs::path& file, int w, int h, Rgb colour)
{
    char spec[96];
    // Through RGBA: the colour source itself would round an odd size down to even for 4:2:0.
    std::snprintf (
        spec, sizeof (spec), "color=c=0x%02x%02x%02x:s=%dx%d,format=rgba", colour.r, colour.g, colour.b, w, h);
    // The colour source never ends, so one frame is asked for.
    const std::string cmd = "ffmpeg -v error -y -f lavfi -i " + quote (spec) + " -frames:v 1 -c:v libwebp "
                            + quote (file.string()) + " </dev/null";
    if (std::system (cmd.c_str()) != 0)
        std::fprintf (stderr, "could not write %s\n", file.c_str());
}
} // namespace videotest
