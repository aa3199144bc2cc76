#include "video/ImageFile.h"

#include "core/AvError.h"
#include "video/FrameSurface.h"

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace elvane::video::imagefile
{
namespace
{
/** Very large images are refused: a cover or logo does not need more, and it keeps memory in check. */
constexpr int maxSide = 12000;
bool fitsSize (int w, int h) { return w > 0 && h > 0 && w <= maxSide && h <= maxSide; }

// Converts a decoded frame to premultiplied BGRA (cairo's ARGB32 on little-endian machines). swscale writes into a
// surface over FFmpeg's own memory: its vector code stores whole registers past the end of a row.
Surface toSurface (const AVFrame* f, std::string& err)
{
    if (!fitsSize (f->width, f->height))
    {
        err = "unsupported image size";
        return {};
    }
    auto s = makeFrameSurface (f->width, f->height);
    if (!s)
    {
        err = "out of memory";
        return {};
    }
    SwsContext* sws = sws_getContext (f->width,
                                      f->height,
                                      (AVPixelFormat) f->format,
                                      f->width,
                                      f->height,
                                      AV_PIX_FMT_BGRA,
                                      SWS_BICUBIC,
                                      nullptr,
                                      nullptr,
                                      nullptr);
    if (sws == nullptr)
    {
        err = "unsupported pixel format";
        return {};
    }
    cairo_surface_flush (s.get());
    uint8_t* dst[4] = { cairo_image_surface_get_data (s.get()), nullptr, nullptr, nullptr };
    int dstStride[4] = { cairo_image_surface_get_stride (s.get()), 0, 0, 0 };
    const int rows = sws_scale (sws, f->data, f->linesize, 0, f->height, dst, dstStride);
    sws_freeContext (sws);
    if (rows != f->height)
    {
        err = "unsupported pixel format";
        return {};
    }

    premultiplyScaled (s.get(), av_pix_fmt_desc_get ((AVPixelFormat) f->format)->flags & AV_PIX_FMT_FLAG_ALPHA);
    return s;
}
} // namespace

namespace
{
/** libjpeg's errors end in a jump back to the decode; its warnings (a damaged stream it would paper over with
    grey) are counted, so a doubtful picture goes to FFmpeg's decoder, which refuses it with its reason. */
struct JpegErrors
{
    jpeg_error_mgr mgr {};
    std::jmp_buf back {};
    int warnings = 0;
};

/** A JPEG at least twice atLeast on its longer side, decoded by libjpeg at the smallest of its scales (eighths)
    that still gives atLeast: the scaled inverse transform skips most of the work, where FFmpeg's decoder only
    halves. Empty, for the general path to decode it, when it isn't such a file: not a JPEG, no such scale,
    a colour space other than YCbCr or grey (print files' CMYK), or anything libjpeg found wrong. */
Surface decodeJpegScaled (const std::string& path, int atLeast, int& fullWidth, int& fullHeight)
{
    if (atLeast <= 0)
        return {};
    FILE* in = std::fopen (path.c_str(), "rb");
    if (in == nullptr)
        return {};
    unsigned char magic[3] = {};
    const bool jpeg = std::fread (magic, 1, 3, in) == 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF;
    Surface result;
    if (jpeg && std::fseek (in, 0, SEEK_SET) == 0)
    {
        jpeg_decompress_struct d {};
        JpegErrors errors;
        d.err = jpeg_std_error (&errors.mgr);
        errors.mgr.error_exit = [] (j_common_ptr c) { std::longjmp (reinterpret_cast<JpegErrors*> (c->err)->back, 1); };
        errors.mgr.emit_message = [] (j_common_ptr c, int level)
        {
            if (level < 0)
                ++reinterpret_cast<JpegErrors*> (c->err)->warnings;
        };
        // Nothing with a destructor lives between the jump's two ends.
        Surface* out = new Surface();
        if (setjmp (errors.back) == 0)
        {
            jpeg_create_decompress (&d);
            jpeg_stdio_src (&d, in);
            jpeg_read_header (&d, TRUE);
            fullWidth = (int) d.image_width;
            fullHeight = (int) d.image_height;
            const long side = std::max<long> (d.image_width, d.image_height);
            unsigned eighths = 1;
            while (eighths < 8 && (side * eighths + 7) / 8 < atLeast)
                ++eighths;
            const bool colours = d.jpeg_color_space == JCS_YCbCr || d.jpeg_color_space == JCS_GRAYSCALE;
            // Only at a half or less: a picture nearer the size asked decodes whole, as it always has, pixel for
            // pixel, and gains little.
            if (eighths <= 4 && colours && fitsSize ((int) d.image_width, (int) d.image_height))
            {
                d.scale_num = eighths;
                d.scale_denom = 8;
                d.out_color_space = JCS_EXT_BGRA; // cairo's ARGB32 on a little-endian machine, opaque
                jpeg_start_decompress (&d);
                *out = makeImageSurface ((int) d.output_width, (int) d.output_height);
                if (*out)
                {
                    unsigned char* data = cairo_image_surface_get_data (out->get());
                    const int stride = cairo_image_surface_get_stride (out->get());
                    while (d.output_scanline < d.output_height)
                    {
                        JSAMPROW row = data + (size_t) d.output_scanline * stride;
                        jpeg_read_scanlines (&d, &row, 1);
                    }
                    jpeg_finish_decompress (&d);
                    cairo_surface_mark_dirty (out->get());
                    if (errors.warnings == 0)
                        result = std::move (*out);
                }
            }
        }
        jpeg_destroy_decompress (&d);
        delete out;
    }
    std::fclose (in);
    return result;
}

/** decodeFirst's atLeast for the smallest scale the codec decodes to. */
constexpr int smallestScale = -1;

/** The codec's reduced scale (a halving per step, at most max) that still gives a picture of at least atLeast
    pixels on its longer side: 0, full size, when the picture is no larger or atLeast is 0. */
int reducedScale (int width, int height, int atLeast, int max)
{
    const int side = std::max (width, height);
    int steps = 0;
    // Sizes round up when halved, as the decoder rounds them.
    while (atLeast > 0 && steps < max && ((side + (1 << (steps + 1)) - 1) >> (steps + 1)) >= atLeast)
        ++steps;
    return steps;
}

/** Decodes the first picture of the file into frame, at the smallest scale its codec decodes to that still
    gives atLeast pixels on the longer side (a JPEG halves up to three times; 0 is full size), or with
    smallestScale at the smallest it offers (a JPEG to an eighth: all of its data is still read and checked,
    little of it worked out). width and height get the picture's full size. False with the reason. */
bool decodeFirst (const std::string& path, int atLeast, AVFrame* frame, int& width, int& height, std::string& err)
{
    if (path.empty())
    {
        err = "no file";
        return false;
    }
    if (FILE* probe = std::fopen (path.c_str(), "rb"))
        std::fclose (probe);
    else
    {
        err = "file not found";
        return false;
    }

    AVFormatContext* fmt = nullptr;
    int rc = avformat_open_input (&fmt, path.c_str(), nullptr, nullptr);
    if (rc < 0)
    {
        err = "not a readable image (" + avErrorText (rc) + ")";
        return false;
    }
    AVCodecContext* dec = nullptr;
    AVPacket* pkt = av_packet_alloc();
    bool got = false;
    err = "not a readable image";
    do
    {
        if (avformat_find_stream_info (fmt, nullptr) < 0)
            break;
        const int si = av_find_best_stream (fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (si < 0)
            break;
        const AVCodec* codec = avcodec_find_decoder (fmt->streams[si]->codecpar->codec_id);
        if (codec == nullptr)
            break;
        dec = avcodec_alloc_context3 (codec);
        avcodec_parameters_to_context (dec, fmt->streams[si]->codecpar);
        dec->thread_count = 1;
        // A cut-off file otherwise decodes "successfully" with its missing part grey; it is better refused.
        dec->err_recognition |= AV_EF_EXPLODE;
        const auto* par = fmt->streams[si]->codecpar;
        dec->lowres = atLeast == smallestScale ? codec->max_lowres
                                               : reducedScale (par->width, par->height, atLeast, codec->max_lowres);
        if (avcodec_open2 (dec, codec, nullptr) < 0)
            break;
        while (!got && av_read_frame (fmt, pkt) >= 0)
        {
            if (pkt->stream_index == si && avcodec_send_packet (dec, pkt) >= 0)
                got = avcodec_receive_frame (dec, frame) >= 0;
            av_packet_unref (pkt);
        }
        if (!got)
        {
            avcodec_send_packet (dec, nullptr);
            got = avcodec_receive_frame (dec, frame) >= 0;
        }
        if (got && (frame->decode_error_flags != 0 || (frame->flags & AV_FRAME_FLAG_CORRUPT)))
            got = false;
        width = fmt->streams[si]->codecpar->width;
        height = fmt->streams[si]->codecpar->height;
        // A header that gave the picture's size says it is an image: its data is what failed.
        if (!got && width > 0 && height > 0)
            err = "the image data is damaged or cut short";
    } while (false);
    av_packet_free (&pkt);
    avcodec_free_context (&dec);
    avformat_close_input (&fmt);
    if (got)
        err.clear();
    return got;
}
} // namespace

Surface load (const std::string& path, std::string& err, int atLeast)
{
    int w = 0, h = 0;
    return load (path, err, atLeast, w, h);
}

Surface load (const std::string& path, std::string& err, int atLeast, int& w, int& h)
{
    w = h = 0;
    if (Surface s = decodeJpegScaled (path, atLeast, w, h))
        return s;
    AVFrame* frame = av_frame_alloc();
    Surface result;
    // The limit is on the picture itself, whatever size it is decoded at.
    if (decodeFirst (path, std::max (0, atLeast), frame, w, h, err))
        result = fitsSize (w, h) ? toSurface (frame, err) : Surface();
    if (!result && err.empty())
        err = "unsupported image size";
    av_frame_free (&frame);
    return result;
}

bool check (const std::string& path, std::string& err)
{
    // Asked from light commands too (the state), whose output should not carry FFmpeg's complaints.
    av_log_set_level (AV_LOG_QUIET);
    AVFrame* frame = av_frame_alloc();
    int w = 0, h = 0;
    bool ok = decodeFirst (path, smallestScale, frame, w, h, err);
    if (ok && !fitsSize (w, h))
    {
        err = "unsupported image size";
        ok = false;
    }
    else if (ok && sws_isSupportedInput ((AVPixelFormat) frame->format) == 0)
    {
        err = "unsupported pixel format";
        ok = false;
    }
    av_frame_free (&frame);
    return ok;
}

bool isPng (const std::string& path)
{
    static const unsigned char sig[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    unsigned char head[8] = {};
    FILE* f = std::fopen (path.c_str(), "rb");
    if (f == nullptr)
        return false;
    const size_t n = std::fread (head, 1, 8, f);
    std::fclose (f);
    return n == 8 && std::memcmp (head, sig, 8) == 0;
}

bool savePng (cairo_surface_t* s, const std::string& path, std::string& err)
{
    // Through a file of our own: cairo's own writer loses the system's reason when a write fails.
    FILE* out = std::fopen (path.c_str(), "wb");
    if (out == nullptr)
    {
        err = "cannot write " + path + ": " + std::strerror (errno);
        return false;
    }
    struct Sink
    {
        FILE* file;
        int writeErrno = 0;
    } sink { out };
    const auto write = [] (void* closure, const unsigned char* data, unsigned int length)
    {
        auto* k = static_cast<Sink*> (closure);
        if (std::fwrite (data, 1, length, k->file) == length)
            return CAIRO_STATUS_SUCCESS;
        k->writeErrno = errno;
        return CAIRO_STATUS_WRITE_ERROR;
    };
    const auto st = cairo_surface_write_to_png_stream (s, write, &sink);
    if (std::fflush (out) != 0 && sink.writeErrno == 0)
        sink.writeErrno = errno;
    const bool closed = std::fclose (out) == 0;
    if (!closed && sink.writeErrno == 0)
        sink.writeErrno = errno;
    if (st == CAIRO_STATUS_SUCCESS && closed && sink.writeErrno == 0)
        return true;
    err = sink.writeErrno != 0 ? "cannot write " + path + ": " + std::strerror (sink.writeErrno)
                               : std::string (cairo_status_to_string (st));
    return false;
}

namespace
{
/** Encodes one picture with an FFmpeg image encoder and writes the packet to path. */
bool encodePicture (cairo_surface_t* s,
                    const std::string& path,
                    AVCodecID id,
                    AVPixelFormat fmt,
                    const std::function<void (AVCodecContext*)>& setUp,
                    std::string& err)
{
    cairo_surface_flush (s);
    const int w = cairo_image_surface_get_width (s), h = cairo_image_surface_get_height (s);
    const AVCodec* codec = avcodec_find_encoder (id);
    if (codec == nullptr)
    {
        err = std::string ("no encoder for ") + avcodec_get_name (id);
        return false;
    }
    AVCodecContext* enc = avcodec_alloc_context3 (codec);
    enc->width = w;
    enc->height = h;
    enc->pix_fmt = fmt;
    enc->time_base = { 1, 1 };
    setUp (enc);
    bool ok = false;
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    SwsContext* sws = nullptr;
    do
    {
        if (avcodec_open2 (enc, codec, nullptr) < 0)
        {
            err = "cannot open the image encoder";
            break;
        }
        frame->format = enc->pix_fmt;
        frame->width = w;
        frame->height = h;
        frame->quality = enc->global_quality;
        if (av_frame_get_buffer (frame, 0) < 0)
        {
            err = "out of memory";
            break;
        }
        // swscale reads whole registers past the end of a row, so it reads a copy in FFmpeg's own memory.
        const Surface source = copyToFrameSurface (s);
        sws = sws_getContext (w,
                              h,
                              AV_PIX_FMT_BGRA,
                              w,
                              h,
                              enc->pix_fmt,
                              SWS_BICUBIC | SWS_FULL_CHR_H_INT | SWS_ACCURATE_RND,
                              nullptr,
                              nullptr,
                              nullptr);
        if (!source || sws == nullptr)
        {
            err = "out of memory";
            break;
        }
        const uint8_t* src[4] = { cairo_image_surface_get_data (source.get()), nullptr, nullptr, nullptr };
        const int srcStride[4] = { cairo_image_surface_get_stride (source.get()), 0, 0, 0 };
        sws_scale (sws, src, srcStride, 0, h, frame->data, frame->linesize);
        frame->pts = 0;
        if (avcodec_send_frame (enc, frame) < 0 || avcodec_send_frame (enc, nullptr) < 0
            || avcodec_receive_packet (enc, pkt) < 0)
        {
            err = "image encoding failed";
            break;
        }
        FILE* out = std::fopen (path.c_str(), "wb");
        if (out == nullptr)
        {
            err = "cannot write " + path + ": " + std::strerror (errno);
            break;
        }
        ok = std::fwrite (pkt->data, 1, (size_t) pkt->size, out) == (size_t) pkt->size;
        const int writeErrno = errno;
        const bool closed = std::fclose (out) == 0;
        if (!ok || !closed)
            err = "cannot write " + path + ": " + std::strerror (ok ? errno : writeErrno);
        ok = ok && closed;
    } while (false);
    sws_freeContext (sws);
    av_packet_free (&pkt);
    av_frame_free (&frame);
    avcodec_free_context (&enc);
    return ok;
}
} // namespace

bool saveJpeg (cairo_surface_t* s, const std::string& path, int qscale, std::string& err)
{
    return encodePicture (
        s,
        path,
        AV_CODEC_ID_MJPEG,
        AV_PIX_FMT_YUVJ444P,
        [qscale] (AVCodecContext* c)
        {
            c->flags |= AV_CODEC_FLAG_QSCALE;
            c->global_quality = FF_QP2LAMBDA * qscale;
            c->color_range = AVCOL_RANGE_JPEG;
        },
        err);
}

bool saveOpaquePngFast (cairo_surface_t* s, const std::string& path, std::string& err)
{
    // libpng straight from the surface's rows, its alpha dropped on the way, lightly compressed with no row
    // filters: a still the app redraws at every edit is read back at once and replaced by the next. The image
    // encoder's path copied and converted the picture twice first, a third of the writing's time.
    cairo_surface_flush (s);
    const int w = cairo_image_surface_get_width (s), h = cairo_image_surface_get_height (s);
    const int stride = cairo_image_surface_get_stride (s);
    unsigned char* data = cairo_image_surface_get_data (s);
    if (data == nullptr || w <= 0 || h <= 0)
    {
        err = "nothing to write";
        return false;
    }
    FILE* out = std::fopen (path.c_str(), "wb");
    if (out == nullptr)
    {
        err = "cannot write " + path + ": " + std::strerror (errno);
        return false;
    }
    struct Sink
    {
        FILE* file;
        int writeErrno = 0;
    } sink { out };
    png_structp png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct (png) : nullptr;
    bool ok = false;
    // Nothing with a destructor lives between libpng's jump on an error and here.
    if (info != nullptr && setjmp (png_jmpbuf (png)) == 0)
    {
        png_set_write_fn (
            png,
            &sink,
            [] (png_structp p, png_bytep bytes, png_size_t n)
            {
                auto* k = static_cast<Sink*> (png_get_io_ptr (p));
                if (std::fwrite (bytes, 1, n, k->file) != n)
                {
                    k->writeErrno = errno;
                    png_error (p, "write failed");
                }
            },
            [] (png_structp) {});
        png_set_IHDR (png,
                      info,
                      (png_uint_32) w,
                      (png_uint_32) h,
                      8,
                      PNG_COLOR_TYPE_RGB,
                      PNG_INTERLACE_NONE,
                      PNG_COMPRESSION_TYPE_DEFAULT,
                      PNG_FILTER_TYPE_DEFAULT);
        png_set_filter (png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level (png, 1);
        png_write_info (png, info);
        png_set_bgr (png);                         // cairo's ARGB32 lies B, G, R, A in memory
        png_set_filler (png, 0, PNG_FILLER_AFTER); // the A is dropped
        for (int y = 0; y < h; ++y)
            png_write_row (png, data + (size_t) y * stride);
        png_write_end (png, nullptr);
        ok = true;
    }
    png_destroy_write_struct (png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    if (std::fflush (out) != 0 && sink.writeErrno == 0)
        sink.writeErrno = errno;
    if (std::fclose (out) != 0 && sink.writeErrno == 0)
        sink.writeErrno = errno;
    if (ok && sink.writeErrno == 0)
        return true;
    err = sink.writeErrno != 0 ? "cannot write " + path + ": " + std::strerror (sink.writeErrno)
                               : std::string ("out of memory");
    return false;
}
} // namespace elvane::video::imagefile
