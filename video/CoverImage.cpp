#include "video/CoverImage.h"

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

// libjpeg's headers need FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

namespace elvane
{
namespace
{
constexpr int eighths = 8;
constexpr int rgba = 4;

/** Takes a picture's rows top to bottom, 8-bit RGBA with straight alpha, and keeps only their average
    over each pixel of the smaller picture, so a decode never holds more than one row of the original. */
class Shrinker
{
public:
    Shrinker (int width, int height, int longest) : w (width), h (height)
    {
        const double scale = juce::jmin (1.0, (double) longest / juce::jmax (width, height));
        tw = juce::jmax (1, juce::roundToInt (width * scale));
        th = juce::jmax (1, juce::roundToInt (height * scale));
        sums.assign ((size_t) tw * (size_t) th * rgba, 0);
        rowCount.assign ((size_t) th, 0);
        colCount.assign ((size_t) tw, 0);
        column.resize ((size_t) width);
        for (int x = 0; x < width; ++x)
            ++colCount[(size_t) (column[(size_t) x] = (int) ((juce::int64) x * tw / width))];
    }

    void addRow (int y, const juce::uint8* px)
    {
        const int ty = (int) ((juce::int64) y * th / h);
        ++rowCount[(size_t) ty];
        auto* row = sums.data() + (size_t) ty * (size_t) tw * rgba;
        for (int x = 0; x < w; ++x, px += rgba)
        {
            // Colour is averaged weighted by its alpha, as the picture is drawn.
            auto* s = row + (size_t) column[(size_t) x] * rgba;
            const juce::uint32 a = px[3];
            s[0] += px[0] * a;
            s[1] += px[1] * a;
            s[2] += px[2] * a;
            s[3] += a;
        }
    }

    juce::Image finish (bool hasAlpha) const
    {
        juce::Image out (hasAlpha ? juce::Image::ARGB : juce::Image::RGB, tw, th, false);
        juce::Image::BitmapData pixels (out, juce::Image::BitmapData::writeOnly);
        for (int ty = 0; ty < th; ++ty)
            for (int tx = 0; tx < tw; ++tx)
            {
                const auto n = (juce::uint64) rowCount[(size_t) ty] * colCount[(size_t) tx];
                const auto* s = sums.data() + ((size_t) ty * (size_t) tw + (size_t) tx) * rgba;
                const auto a = n > 0 ? s[3] / n : 0;
                // Premultiplied, as JUCE keeps ARGB pixels: the alpha-weighted sums over 255 per pixel.
                auto channel = [&] (int i) { return (juce::uint8) (n > 0 ? s[i] / (n * 255) : 0); };
                if (hasAlpha)
                    reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (tx, ty))
                        ->setARGB ((juce::uint8) a, channel (0), channel (1), channel (2));
                else
                    reinterpret_cast<juce::PixelRGB*> (pixels.getPixelPointer (tx, ty))
                        ->setARGB (255, channel (0), channel (1), channel (2));
            }
        return out;
    }

private:
    int w, h, tw = 1, th = 1;
    std::vector<juce::uint64> sums;
    std::vector<juce::uint32> rowCount, colCount;
    std::vector<int> column;
};

/** A file opened for a C decoder, closed with it. */
struct CFile
{
    explicit CFile (const juce::File& f) : handle (std::fopen (f.getFullPathName().toRawUTF8(), "rb")) { }
    ~CFile()
    {
        if (handle != nullptr)
            std::fclose (handle);
    }
    std::FILE* handle;
    JUCE_DECLARE_NON_COPYABLE (CFile)
};

// ---- JPEG ------------------------------------------------------------------------------------------------

/** libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to the
    decode. A warning that the data ended early marks the file as damaged. */
struct JpegErrors
{
    jpeg_error_mgr base {};
    std::jmp_buf jump {};
    bool truncated = false;
};

[[noreturn]] void jpegJump (j_common_ptr info) { std::longjmp (reinterpret_cast<JpegErrors*> (info->err)->jump, 1); }

void jpegWarning (j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<JpegErrors*> (info->err)->truncated = true;
}

/** Everything the decode changes lives here, on the heap: after the jump back, the locals of the
    function that called setjmp may not be trusted, but what they point to may. */
struct JpegDecode
{
    explicit JpegDecode (const juce::File& f) : file (f) { }
    ~JpegDecode() { jpeg_destroy_decompress (&info); } // safe on a struct libjpeg never set up

    CFile file;
    jpeg_decompress_struct info {};
    JpegErrors errors;
    std::vector<JSAMPLE> samples;
    std::vector<juce::uint8> row;
    std::unique_ptr<Shrinker> shrinker;
};

/** One decoded row as RGBA. Ink values (CMYK, and YCCK, which libjpeg turns into CMYK) are stored
    inverted when the file carries Adobe's marker, as every print program writes them; without it they
    are plain amounts of ink. */
void lightOf (const JSAMPLE* s, juce::uint8* out, int width, bool ink, bool inverted)
{
    for (int x = 0; x < width; ++x, out += rgba)
    {
        out[3] = 255;
        if (!ink)
        {
            out[0] = s[0];
            out[1] = s[1];
            out[2] = s[2];
            s += 3;
            continue;
        }
        const int flip = inverted ? 0 : 255;
        const int c = std::abs (flip - s[0]), m = std::abs (flip - s[1]), y = std::abs (flip - s[2]),
                  k = std::abs (flip - s[3]);
        // Now 255 means no ink: each channel is what the paper reflects through its ink and the black.
        out[0] = (juce::uint8) (c * k / 255);
        out[1] = (juce::uint8) (m * k / 255);
        out[2] = (juce::uint8) (y * k / 255);
        s += 4;
    }
}

juce::Image decodeJpeg (const juce::File& f, int longest)
{
    const auto d = std::make_unique<JpegDecode> (f);
    if (d->file.handle == nullptr)
        return {};
    d->info.err = jpeg_std_error (&d->errors.base);
    d->errors.base.error_exit = jpegJump;
    d->errors.base.emit_message = jpegWarning;
    if (setjmp (d->errors.jump) != 0)
        return {};

    jpeg_create_decompress (&d->info);
    jpeg_stdio_src (&d->info, d->file.handle);
    jpeg_read_header (&d->info, TRUE);
    const bool ink = d->info.jpeg_color_space == JCS_CMYK || d->info.jpeg_color_space == JCS_YCCK;
    const bool inverted = ink && d->info.saw_Adobe_marker;
    // libjpeg turns greyscale and YCbCr into RGB, but not ink into light: that is done per row.
    d->info.out_color_space = ink ? JCS_CMYK : JCS_RGB;
    d->info.scale_num =
        (unsigned int) CoverImage::jpegEighths ((int) d->info.image_width, (int) d->info.image_height, longest);
    d->info.scale_denom = eighths;
    jpeg_start_decompress (&d->info);

    const int width = (int) d->info.output_width, height = (int) d->info.output_height;
    d->samples.resize ((size_t) width * (size_t) d->info.output_components);
    d->row.resize ((size_t) width * rgba);
    d->shrinker = std::make_unique<Shrinker> (width, height, longest);
    while ((int) d->info.output_scanline < height)
    {
        JSAMPROW rows[] = { d->samples.data() };
        const int y = (int) d->info.output_scanline;
        if (jpeg_read_scanlines (&d->info, rows, 1) != 1)
            return {};
        lightOf (d->samples.data(), d->row.data(), width, ink, inverted);
        d->shrinker->addRow (y, d->row.data());
    }
    jpeg_finish_decompress (&d->info);
    // A file cut short decodes with grey below the cut; the tool refuses it, and so does the tile.
    return d->errors.truncated ? juce::Image() : d->shrinker->finish (false);
}

// ---- PNG -------------------------------------------------------------------------------------------------

void pngJump (png_structp png, png_const_charp) { png_longjmp (png, 1); }
void pngWarning (png_structp, png_const_charp) { }

/** As for the JPEG, what the decode changes lives on the heap. */
struct PngDecode
{
    explicit PngDecode (const juce::File& f) : file (f) { }
    ~PngDecode() { png_destroy_read_struct (&png, &info, nullptr); }

    CFile file;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<juce::uint8> pixels; // one row, or the whole picture when it is interlaced
    std::unique_ptr<Shrinker> shrinker;
};

juce::Image decodePng (const juce::File& f, int longest)
{
    const auto d = std::make_unique<PngDecode> (f);
    if (d->file.handle == nullptr)
        return {};
    d->png = png_create_read_struct (PNG_LIBPNG_VER_STRING, nullptr, pngJump, pngWarning);
    if (d->png == nullptr || (d->info = png_create_info_struct (d->png)) == nullptr)
        return {};
    if (setjmp (png_jmpbuf (d->png)) != 0)
        return {};

    png_init_io (d->png, d->file.handle);
    png_read_info (d->png, d->info);
    const int width = (int) png_get_image_width (d->png, d->info),
              height = (int) png_get_image_height (d->png, d->info);
    const auto type = png_get_color_type (d->png, d->info);
    const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid (d->png, d->info, PNG_INFO_tRNS) != 0;
    // Every layout becomes 8-bit RGBA.
    png_set_expand (d->png);
    png_set_strip_16 (d->png);
    png_set_gray_to_rgb (d->png);
    png_set_add_alpha (d->png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling (d->png);
    png_read_update_info (d->png, d->info);
    if (png_get_rowbytes (d->png, d->info) != (size_t) width * rgba)
        return {};

    d->shrinker = std::make_unique<Shrinker> (width, height, longest);
    const size_t rowBytes = (size_t) width * rgba;
    if (passes == 1)
    {
        d->pixels.resize (rowBytes);
        for (int y = 0; y < height; ++y)
        {
            png_read_row (d->png, d->pixels.data(), nullptr);
            d->shrinker->addRow (y, d->pixels.data());
        }
    }
    else
    {
        // Interlaced rows come in several passes over the whole picture, which must be held meanwhile.
        d->pixels.resize (rowBytes * (size_t) height);
        std::vector<png_bytep> rows ((size_t) height);
        for (int y = 0; y < height; ++y)
            rows[(size_t) y] = d->pixels.data() + rowBytes * (size_t) y;
        png_read_image (d->png, rows.data());
        for (int y = 0; y < height; ++y)
            d->shrinker->addRow (y, rows[(size_t) y]);
    }
    png_read_end (d->png, nullptr);
    return d->shrinker->finish (alpha);
}

// ---- anything else -----------------------------------------------------------------------------------------

enum class Coding
{
    jpeg,
    png,
    other
};

Coding codingOf (const juce::File& f)
{
    juce::FileInputStream in (f);
    juce::uint8 head[8] = {};
    if (!in.openedOk() || in.read (head, sizeof (head)) != (int) sizeof (head))
        return Coding::other;
    if (head[0] == 0xFF && head[1] == 0xD8)
        return Coding::jpeg;
    if (png_sig_cmp (head, 0, sizeof (head)) == 0)
        return Coding::png;
    return Coding::other;
}

juce::Image fitWithin (const juce::Image& image, int longest)
{
    const int longer = juce::jmax (image.getWidth(), image.getHeight());
    if (!image.isValid() || longer <= longest)
        return image;
    const double scale = (double) longest / longer;
    return image.rescaled (juce::jmax (1, juce::roundToInt (image.getWidth() * scale)),
                           juce::jmax (1, juce::roundToInt (image.getHeight() * scale)),
                           juce::Graphics::highResamplingQuality);
}
} // namespace

int CoverImage::jpegEighths (int width, int height, int longest)
{
    const juce::int64 side = juce::jmax (width, height);
    for (int m = 1; m < eighths; ++m)
        if ((side * m + eighths - 1) / eighths >= longest)
            return m;
    return eighths;
}

bool CoverImage::decodesType (const juce::File& file) { return file.hasFileExtension ("png;jpg;jpeg"); }

juce::Image CoverImage::load (const juce::File& file, int longest)
{
    if (!file.existsAsFile() || longest <= 0)
        return {};
    // By what the file holds, not by its name: a PNG named .jpg is still a picture. The two formats
    // covers come in are decoded here, because JUCE's PNG reader crashes on a damaged file.
    switch (codingOf (file))
    {
        case Coding::jpeg:
            return decodeJpeg (file, longest);
        case Coding::png:
            return decodePng (file, longest);
        case Coding::other:
            break;
    }
    return fitWithin (juce::ImageFileFormat::loadFrom (file), longest);
}
} // namespace elvane
