/*
 * Plays a video as pictures looked up by time, decoding forwards through FFmpeg and scaling each
 * frame to the size chosen when the file is opened. open() starts the decoder, fixes that size and
 * decodes the first frame. frameAt() then has decodeNext() and convert() extend a sliding window
 * until it reaches past the time asked for. A time before the window makes reopen() start the file
 * again. One mutex guards the decoder, the window and the final frame, and the private methods
 * expect their caller to hold it.
 */
#include "video/cards/MotionClip.h"

#include "core/AvError.h"
#include "video/FrameSurface.h"

#include <algorithm>
#include <cmath>

// FFmpeg's headers are plain C and declare no C linkage themselves; without this the linker would
// look for C++ names.
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace elvane::video::cards
{
namespace
{
/** Frames kept around the one last asked for: more than the drawing threads ever have in flight. */
constexpr size_t windowFrames = 32;
/** The largest clip picture accepted (a logo does not need more; it keeps memory and time in check). */
constexpr int largestSide = 4096;
} // namespace

MotionClip::MotionClip() = default;
MotionClip::~MotionClip() { close(); }

// FFmpeg's free functions null the pointers given by address, and sws is nulled by hand, so
// closing twice does no harm. The path, output size, window and last frame stay, which lets
// reopen() restart the same clip.
void MotionClip::close() const
{
    sws_freeContext (sws);
    sws = nullptr;
    av_frame_free (&frame);
    av_packet_free (&packet);
    avcodec_free_context (&dec);
    avformat_close_input (&fmt);
    stream = -1;
    ended = draining = false;
}

// Gives up at the first step that fails and leaves what is already open to the next close().
bool MotionClip::reopen() const
{
    close();
    if (avformat_open_input (&fmt, path.c_str(), nullptr, nullptr) < 0 || avformat_find_stream_info (fmt, nullptr) < 0)
        return false;
    stream = av_find_best_stream (fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (stream < 0)
        return false;
    const AVCodecParameters* par = fmt->streams[stream]->codecpar;
    // FFmpeg's own VP9 and VP8 decoders drop the alpha plane that WebM carries beside the picture; libvpx's
    // keep it.
    const AVCodec* codec = nullptr;
    if (par->codec_id == AV_CODEC_ID_VP9)
        codec = avcodec_find_decoder_by_name ("libvpx-vp9");
    else if (par->codec_id == AV_CODEC_ID_VP8)
        codec = avcodec_find_decoder_by_name ("libvpx");
    // An FFmpeg build without libvpx finds nothing by name; the default decoder then plays the
    // clip, without its alpha.
    if (codec == nullptr)
        codec = avcodec_find_decoder (par->codec_id);
    if (codec == nullptr)
        return false;
    dec = avcodec_alloc_context3 (codec);
    if (dec == nullptr || avcodec_parameters_to_context (dec, par) < 0)
        return false;
    // The thread count only counts if set before avcodec_open2.
    dec->thread_count = 2;
    if (avcodec_open2 (dec, codec, nullptr) < 0)
        return false;
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    return frame != nullptr && packet != nullptr;
}

bool MotionClip::open (const std::string& file, double boxW, double boxH, std::string& err)
{
    std::lock_guard<std::mutex> g (lock);
    path = file;
    window.clear();
    last = {};
    if (!reopen())
    {
        err = "not a readable video";
        close();
        return false;
    }
    const AVCodecParameters* par = fmt->streams[stream]->codecpar;
    if (par->width <= 0 || par->height <= 0 || par->width > largestSide || par->height > largestSide)
    {
        err = "unsupported video size";
        close();
        return false;
    }
    // The smaller ratio keeps the shape: 1920x1080 in a 600x400 box gives k = 0.3125 and 600x338.
    // This must precede decodeNext(), because convert() scales to outW x outH.
    const double k = std::min (boxW / par->width, boxH / par->height);
    outW = std::max (1, (int) std::lround (par->width * k));
    outH = std::max (1, (int) std::lround (par->height * k));
    if (fmt->duration > 0)
        seconds = fmt->duration / (double) AV_TIME_BASE;
    // Decode the first frame now: a file that opens but yields nothing is refused here, not mid-video.
    Frame first;
    if (!decodeNext (first))
    {
        err = "the video has no frames";
        close();
        return false;
    }
    window.push_back (std::move (first));
    return true;
}

std::shared_ptr<const Surface> MotionClip::convert (const AVFrame* f) const
{
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get ((AVPixelFormat) f->format);
    // Once one frame has had an alpha format the clip counts as transparent; open() decodes a
    // frame, so hasAlpha() has an answer after it.
    alpha = alpha || (desc != nullptr && (desc->flags & AV_PIX_FMT_FLAG_ALPHA));
    // The context is reused while size and format stay the same, and replaced if they change
    // mid-stream.
    sws = sws_getCachedContext (sws,
                                f->width,
                                f->height,
                                (AVPixelFormat) f->format,
                                outW,
                                outH,
                                AV_PIX_FMT_BGRA,
                                SWS_BICUBIC,
                                nullptr,
                                nullptr,
                                nullptr);
    if (sws == nullptr)
        return {};
    // swscale writes whole registers past the end of rows: the picture lives in FFmpeg's padded memory.
    auto s = std::make_shared<Surface> (makeFrameSurface (outW, outH));
    if (!*s)
        return {};
    cairo_surface_flush (s->get());
    uint8_t* dst[4] = { cairo_image_surface_get_data (s->get()), nullptr, nullptr, nullptr };
    const int stride = cairo_image_surface_get_stride (s->get());
    int dstStride[4] = { stride, 0, 0, 0 };
    if (sws_scale (sws, f->data, f->linesize, 0, f->height, dst, dstStride) != outH)
        return {};
    premultiplyScaled (s->get(), desc != nullptr && (desc->flags & AV_PIX_FMT_FLAG_ALPHA));
    return s;
}

// Takes a picture from the decoder if one is ready, otherwise feeds it one more packet and tries
// again. False also comes back when convert() fails, and frameAt() treats that like the end.
bool MotionClip::decodeNext (Frame& next) const
{
    if (dec == nullptr || ended)
        return false;
    for (;;)
    {
        const int got = avcodec_receive_frame (dec, frame);
        if (got == 0)
        {
            const AVRational tb = fmt->streams[stream]->time_base;
            const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : 0;
            // With a time base of 1/1000 a timestamp of 40 becomes 0.04 s; negative times are
            // raised to 0.
            next.at = std::max (0.0, pts * av_q2d (tb));
            next.picture = convert (frame);
            av_frame_unref (frame);
            return next.picture != nullptr;
        }
        if (got == AVERROR_EOF)
        {
            ended = true;
            return false;
        }
        // The file is used up and the decoder has nothing more to give; without this exit the loop
        // would go on for ever.
        if (draining)
        {
            ended = true;
            return false;
        }
        if (av_read_frame (fmt, packet) < 0)
        {
            // The null packet asks the decoder for the frames it still holds back, so the clip's
            // tail is not lost.
            draining = true;
            avcodec_send_packet (dec, nullptr);
            continue;
        }
        if (packet->stream_index == stream)
            avcodec_send_packet (dec, packet);
        av_packet_unref (packet);
    }
}

std::shared_ptr<const Surface> MotionClip::frameAt (double t) const
{
    std::lock_guard<std::mutex> g (lock);
    // last outlives a restart, so times from the final frame on are answered without decoding,
    // even after a jump back.
    if (last.picture && t >= last.at)
        return last.picture;
    // Asked for a time before what is kept (the outro's logo after the intro's): start the clip again.
    if (!window.empty() && t < window.front().at && window.front().at > 0)
    {
        // The window is cleared only after a successful restart, so a failed one still has a
        // picture to return.
        if (!reopen())
            return window.front().picture;
        window.clear();
    }
    for (;;)
    {
        // A frame later than t has to be seen before the one at t is known. With frames at 0, 0.04
        // and 0.08, t = 0.05 decodes up to 0.08 and shows 0.04.
        if (!window.empty() && window.back().at > t)
            break;
        Frame f;
        if (!decodeNext (f))
        {
            if (!window.empty())
                last = window.back();
            break;
        }
        window.push_back (std::move (f));
        if (window.size() > windowFrames)
            window.erase (window.begin());
    }
    if (window.empty())
        return last.picture;
    // The newest frame that has begun by t.
    std::shared_ptr<const Surface> shown = window.front().picture;
    // The small tolerance lets a t that rounding left just under a frame's start still show that
    // frame.
    for (const auto& f : window)
        if (f.at <= t + 1e-6)
            shown = f.picture;
    return shown;
}
} // namespace elvane::video::cards
