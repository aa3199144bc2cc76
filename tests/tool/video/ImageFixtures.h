#pragma once

#include <filesystem>

namespace videotest
{
namespace fs = std::filesystem;

/** A flat colour, 8 bits a channel. */
struct Rgb
{
    int r = 0, g = 0, b = 0;
};

/** How a JPEG is coded: the chroma subsampling of a colour one, or one of the other layouts found in the wild. */
enum class JpegKind
{
    yuv420,
    yuv422,
    yuv444,
    grey,
    cmyk,       // four channels, stored inverted as print software does
    progressive // 4:2:0 in several scans
};

/** Writes a JPEG of one flat colour (grey: its luma). */
void writeJpeg (const fs::path& file, int w, int h, JpegKind kind, Rgb colour);

enum class PngKind
{
    rgba16, // 16 bits a channel with alpha
    palette // two palette entries, one of them transparent
};

/** Writes a PNG whose left half (x < w / 2) is fully transparent and whose right half is the colour. */
void writePng (const fs::path& file, int w, int h, PngKind kind, Rgb colour);

/** Writes a lossy WebP of one flat colour (by ffmpeg's libwebp encoder). */
void writeWebp (const fs::path& file, int w, int h, Rgb colour);
} // namespace videotest
