/*
 * Encodes raw frames to H.264 and float stereo to AAC, and interleaves both into one MP4. Opening
 * settles on a video encoder, builds both streams and writes the header; after that each write
 * sends input to its encoder and drains the finished packets into the container. Finishing pads
 * and flushes the audio, flushes the video, writes the trailer and closes the file. Each encoder
 * has its own frame and packet, so the container is what the two writing threads share, and
 * muxLock guards it. Writing needs a successful open first, because the encoders are used without
 * a check.
 */
#include "video/Mp4Writer.h"

#include "core/AvError.h"
#include "render/AvChapters.h"
#include "video/Mp4ChapterTrack.h"

#include <algorithm>
#include <cstring>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/hwcontext.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

namespace elvane::video
{
namespace
{
void configure (AVCodecContext* c, const EncoderOptions& o)
{
    c->width = o.width;
    c->height = o.height;
    // One tick is one frame, so a frame's pts is simply its number.
    c->time_base = { 1, o.fps };
    c->framerate = { o.fps, 1 };
    // Asks for a keyframe at least every two seconds, 60 frames at 30 fps, which bounds how far a
    // player must decode after a seek.
    c->gop_size = o.fps * 2;
    // These fields label the stream as limited-range BT.709. No pixels are converted here, so the
    // frames handed in must already match.
    c->color_primaries = AVCOL_PRI_BT709;
    c->color_trc = AVCOL_TRC_BT709;
    c->colorspace = AVCOL_SPC_BT709;
    c->color_range = AVCOL_RANGE_MPEG;
}
} // namespace

std::vector<std::string> EncoderOptions::hardwareFor (const std::string& elvaneHw)
{
    if (elvaneHw == "off")
        return {};
    return { "h264_vaapi", "h264_nvenc", "h264_qsv" };
}

Mp4Writer::~Mp4Writer() { close(); }

// Runs from the destructor, at the start of open and at the end of finish. Each release leaves its
// pointer null, so a repeated call finds nothing to do. The file handle is closed before the
// container context because freeing the context doesn't close it; vst and ast belong to that
// context and go with it.
void Mp4Writer::close()
{
    if (fmt != nullptr)
    {
        if (fmt->pb != nullptr && !(fmt->oformat->flags & AVFMT_NOFILE))
            avio_closep (&fmt->pb);
        avformat_free_context (fmt);
        fmt = nullptr;
    }
    avcodec_free_context (&venc);
    avcodec_free_context (&aenc);
    av_buffer_unref (&hwDevice);
    av_frame_free (&hwFrame);
    av_frame_free (&aframe);
    av_packet_free (&vpkt);
    av_packet_free (&apkt);
}

// Builds the encoder in local variables and stores it in the members only once it works, so a
// failed candidate leaves nothing behind for the next one. It reads the container's flags, so fmt
// must exist already.
bool Mp4Writer::openVideo (const std::string& name, const EncoderOptions& o, bool probe, std::string& err)
{
    const AVCodec* codec = avcodec_find_encoder_by_name (name.c_str());
    if (codec == nullptr)
    {
        err = name + " is not available";
        return false;
    }
    AVCodecContext* c = avcodec_alloc_context3 (codec);
    configure (c, o);
    // MP4 keeps the codec's parameter sets in its header instead of in the stream. The flag has to
    // be set before the encoder opens, as that is when they are produced.
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* opts = nullptr;
    AVBufferRef* device = nullptr;
    int rc = 0;
    if (name == "libx264")
    {
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        av_dict_set (&opts, "preset", o.preset.c_str(), 0);
        av_dict_set (&opts, "crf", std::to_string (o.crf).c_str(), 0);
        av_dict_set (&opts, "profile", "high", 0);
        if (o.threads > 0)
            c->thread_count = o.threads;
    }
    else if (name == "h264_vaapi")
    {
        rc = av_hwdevice_ctx_create (&device, AV_HWDEVICE_TYPE_VAAPI, nullptr, nullptr, 0);
        if (rc >= 0)
        {
            // VA-API encodes from surfaces in GPU memory. This pool supplies them, with NV12 as
            // the layout of the pixels inside.
            AVBufferRef* frames = av_hwframe_ctx_alloc (device);
            auto* fc = reinterpret_cast<AVHWFramesContext*> (frames->data);
            fc->format = AV_PIX_FMT_VAAPI;
            fc->sw_format = AV_PIX_FMT_NV12;
            fc->width = o.width;
            fc->height = o.height;
            fc->initial_pool_size = 8;
            rc = av_hwframe_ctx_init (frames);
            // The encoder gets a reference of its own, so the local one can be dropped whether or
            // not the pool came up.
            if (rc >= 0)
                c->hw_frames_ctx = av_buffer_ref (frames);
            av_buffer_unref (&frames);
        }
        c->pix_fmt = AV_PIX_FMT_VAAPI;
        // The quality number sits two above the CPU encoder's crf: 20 becomes 22.
        c->global_quality = o.crf + 2;
    }
    else if (name == "h264_qsv")
    {
        c->pix_fmt = AV_PIX_FMT_NV12;
        c->global_quality = o.crf + 2;
        av_dict_set (&opts, "preset", "faster", 0);
    }
    else
    {
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        av_dict_set (&opts, "preset", "p4", 0);
        av_dict_set (&opts, "rc", "vbr", 0);
        av_dict_set (&opts, "cq", std::to_string (o.crf + 3).c_str(), 0);
    }
    // A device that failed to open leaves rc negative, which skips the encoder and goes to the
    // shared error exit below.
    if (rc >= 0)
        rc = avcodec_open2 (c, codec, &opts);
    av_dict_free (&opts);

    // A hardware encoder may open and still refuse its first frame (no device behind the driver): try one.
    if (rc >= 0 && probe && name != "libx264")
    {
        AVFrame* probe = av_frame_alloc();
        // The CPU can't fill a VA-API surface as an ordinary frame, so the trial picture is made
        // as NV12 and uploaded, the same route writeVideo takes.
        probe->format = c->pix_fmt == AV_PIX_FMT_VAAPI ? AV_PIX_FMT_NV12 : c->pix_fmt;
        probe->width = o.width;
        probe->height = o.height;
        rc = av_frame_get_buffer (probe, 0);
        AVFrame* send = probe;
        AVFrame* hw = nullptr;
        if (rc >= 0 && c->hw_frames_ctx != nullptr)
        {
            hw = av_frame_alloc();
            rc = av_hwframe_get_buffer (c->hw_frames_ctx, hw, 0);
            if (rc >= 0)
                rc = av_hwframe_transfer_data (hw, probe, 0);
            send = hw;
        }
        if (rc >= 0)
        {
            send->pts = 0;
            rc = avcodec_send_frame (c, send);
        }
        // A null frame ends the stream, which makes the encoder give up delayed packets instead of
        // asking for more input.
        if (rc >= 0)
            rc = avcodec_send_frame (c, nullptr);
        AVPacket* p = av_packet_alloc();
        while (rc >= 0)
        {
            // End of stream is the one good way out of this loop. Any other negative code lands in
            // rc and rejects the encoder.
            const int r2 = avcodec_receive_packet (c, p);
            if (r2 == AVERROR_EOF)
                break;
            rc = r2;
            av_packet_unref (p);
        }
        av_packet_free (&p);
        av_frame_free (&hw);
        av_frame_free (&probe);
        // The probe ended that context's stream; open a fresh one for the real thing.
        if (rc >= 0)
        {
            avcodec_free_context (&c);
            av_buffer_unref (&device);
            // The second call has probing off, so this goes one level deep.
            return openVideo (name, o, false, err);
        }
    }
    if (rc < 0)
    {
        err = name + ": " + avErrorText (rc);
        avcodec_free_context (&c);
        av_buffer_unref (&device);
        return false;
    }
    venc = c;
    hwDevice = device;
    encName = name;
    // Callers deliver frames in system memory, so for VA-API they are told NV12 rather than the
    // GPU format.
    swFormat = c->pix_fmt == AV_PIX_FMT_VAAPI ? AV_PIX_FMT_NV12 : c->pix_fmt;
    return true;
}

// A failure part of the way returns with what was built so far still held; the next open or the
// destructor releases it. Until the header is written, finish returns false without touching the
// file.
bool Mp4Writer::open (const std::string& path,
                      const EncoderOptions& o,
                      std::vector<std::string>& notes,
                      std::string& err)
{
    close();
    file = path;
    finished = false;
    headerWritten = false;
    audioPending.clear();
    audioPts = 0;
    int rc = avformat_alloc_output_context2 (&fmt, nullptr, "mp4", path.c_str());
    if (rc < 0 || fmt == nullptr)
    {
        err = "cannot create the MP4 container";
        return false;
    }

    bool opened = false;
    for (const auto& hw : o.hardware)
    {
        std::string why;
        if (openVideo (hw, o, true, why))
        {
            opened = true;
            break;
        }
        notes.push_back (why);
    }
    if (!opened)
    {
        std::string why;
        if (!openVideo ("libx264", o, false, why))
        {
            err = "no H.264 encoder could be opened (" + why + ")";
            return false;
        }
    }

    vst = avformat_new_stream (fmt, nullptr);
    // The parameters are copied after the encoder has opened, since they include the header data
    // it generates on opening.
    avcodec_parameters_from_context (vst->codecpar, venc);
    vst->time_base = venc->time_base;
    vst->avg_frame_rate = venc->framerate;

    const AVCodec* ac = avcodec_find_encoder (AV_CODEC_ID_AAC);
    aenc = avcodec_alloc_context3 (ac);
    aenc->sample_fmt = AV_SAMPLE_FMT_FLTP;
    aenc->sample_rate = o.audioRate;
    aenc->bit_rate = 192000;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy (&aenc->ch_layout, &stereo);
    aenc->time_base = { 1, o.audioRate };
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER)
        aenc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2 (aenc, ac, nullptr)) < 0)
    {
        err = "cannot open the AAC encoder: " + avErrorText (rc);
        return false;
    }
    ast = avformat_new_stream (fmt, nullptr);
    avcodec_parameters_from_context (ast->codecpar, aenc);
    ast->time_base = aenc->time_base;

    aframe = av_frame_alloc();
    aframe->format = AV_SAMPLE_FMT_FLTP;
    // An encoder that takes blocks of any length reports a frame size of 0, and 1024 samples are
    // used then.
    aframe->nb_samples = aenc->frame_size > 0 ? aenc->frame_size : 1024;
    aframe->sample_rate = o.audioRate;
    av_channel_layout_copy (&aframe->ch_layout, &stereo);
    vpkt = av_packet_alloc();
    apkt = av_packet_alloc();
    if (av_frame_get_buffer (aframe, 0) < 0 || vpkt == nullptr || apkt == nullptr)
    {
        err = "out of memory";
        return false;
    }

    if ((rc = avio_open (&fmt->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
    {
        err = "cannot write " + path + ": " + avErrorText (rc);
        return false;
    }
    withChapters = !o.chapters.empty();
    // The chapters must be in the context before the header is written, because the muxer lays out
    // its tracks at that point.
    if (!render::setAvChapters (fmt, o.chapters, {}, err))
        return false;
    AVDictionary* mo = nullptr;
    // Has the muxer move the index in front of the media when the trailer is written, so playback
    // can start before the whole file has arrived.
    av_dict_set (&mo, "movflags", "+faststart", 0);
    rc = avformat_write_header (fmt, &mo);
    av_dict_free (&mo);
    if (rc < 0)
    {
        err = "cannot write " + file + ": " + avErrorText (rc);
        return false;
    }
    headerWritten = true;
    return true;
}

// Takes packets until the encoder wants more input or has been flushed; both count as success. The
// packet is picked by encoder, so the audio and video threads never fill the same one.
bool Mp4Writer::drain (AVCodecContext* c, AVStream* s, std::string& err)
{
    AVPacket* p = c == venc ? vpkt : apkt;
    for (;;)
    {
        const int rc = avcodec_receive_packet (c, p);
        if (rc == AVERROR (EAGAIN) || rc == AVERROR_EOF)
            return true;
        if (rc < 0)
        {
            err = "encoding failed: " + avErrorText (rc);
            return false;
        }
        // Writing the header may have changed the stream's time base. If it settled on 1/15360,
        // frame 3 at 30 fps becomes 1536.
        av_packet_rescale_ts (p, c->time_base, s->time_base);
        p->stream_index = s->index;
        // The lock is taken per packet and not around the encoding, so both encoders can work in
        // parallel. The interleaving write takes over the packet's data, leaving it blank for the
        // next turn.
        std::lock_guard<std::mutex> g (muxLock);
        int w = av_interleaved_write_frame (fmt, p);
        // A failed write is only remembered by the file's context: stop at once rather than encode the rest.
        if (w >= 0 && fmt->pb->error < 0)
            w = fmt->pb->error;
        if (w < 0)
        {
            err = "writing " + file + " failed: " + avErrorText (w);
            return false;
        }
    }
}

bool Mp4Writer::writeVideo (AVFrame* frame, std::string& err)
{
    AVFrame* send = frame;
    if (venc->hw_frames_ctx != nullptr)
    {
        if (hwFrame == nullptr)
            hwFrame = av_frame_alloc();
        // Drops the previous surface, which returns to the pool once the encoder has let go of it
        // too.
        av_frame_unref (hwFrame);
        if (av_hwframe_get_buffer (venc->hw_frames_ctx, hwFrame, 0) < 0
            || av_hwframe_transfer_data (hwFrame, frame, 0) < 0)
        {
            err = "uploading a frame to the video encoder failed";
            return false;
        }
        // The upload carries pixels but no timing, so the pts is copied by hand.
        hwFrame->pts = frame->pts;
        send = hwFrame;
    }
    const int rc = avcodec_send_frame (venc, send);
    if (rc < 0)
    {
        err = "the video encoder refused a frame: " + avErrorText (rc);
        return false;
    }
    return drain (venc, vst, err);
}

// Cuts the queued samples into blocks of the size the encoder needs and keeps the remainder for
// the next call. With blocks of 1024, 2500 queued sample pairs give two blocks and leave 452; when
// last is set, those go out followed by 572 pairs of silence.
bool Mp4Writer::flushAudioBlock (bool last, std::string& err)
{
    const int n = aframe->nb_samples;
    while (audioPending.size() >= (size_t) n * 2 || (last && !audioPending.empty()))
    {
        const int take = std::min (n, (int) (audioPending.size() / 2));
        // The encoder may still hold the buffers of the block before, and writing into them would
        // change sound already handed over.
        if (av_frame_make_writable (aframe) < 0)
        {
            err = "out of memory";
            return false;
        }
        auto* l = reinterpret_cast<float*> (aframe->data[0]);
        auto* r = reinterpret_cast<float*> (aframe->data[1]);
        for (int i = 0; i < n; ++i)
        {
            l[i] = i < take ? audioPending[(size_t) i * 2] : 0.0f;
            r[i] = i < take ? audioPending[(size_t) i * 2 + 1] : 0.0f;
        }
        audioPending.erase (audioPending.begin(), audioPending.begin() + (long) take * 2);
        aframe->pts = audioPts;
        // The audio clock counts samples per channel, padding included, to match the time base of
        // 1 / audioRate.
        audioPts += n;
        if (avcodec_send_frame (aenc, aframe) < 0)
        {
            err = "the audio encoder refused its input";
            return false;
        }
        if (!drain (aenc, ast, err))
            return false;
    }
    return true;
}

bool Mp4Writer::writeAudio (const float* stereo, int frames, std::string& err)
{
    // Whole left-right pairs are added, so the queue's length stays even. The final flush relies
    // on that to empty it.
    audioPending.insert (audioPending.end(), stereo, stereo + (size_t) frames * 2);
    return flushAudioBlock (false, err);
}

// Call it after the last write from both threads, as a flushed encoder takes no more input.
// Calling it again after success returns true and does nothing.
bool Mp4Writer::finish (std::string& err)
{
    if (!headerWritten || finished)
        return finished;
    if (!flushAudioBlock (true, err))
        return false;
    avcodec_send_frame (aenc, nullptr);
    if (!drain (aenc, ast, err))
        return false;
    avcodec_send_frame (venc, nullptr);
    if (!drain (venc, vst, err))
        return false;
    int rc;
    {
        std::lock_guard<std::mutex> g (muxLock);
        rc = av_write_trailer (fmt);
    }
    // The index and the last buffered packets reach the disk only now, and closing can fail on its own (a full
    // network share): the file is only finished when all of it has been written.
    if (rc >= 0 && fmt->pb->error < 0)
        rc = fmt->pb->error;
    // Closing also nulls the handle, so close() won't close it twice. An earlier error is kept in
    // preference to the one from closing.
    const int closed = avio_closep (&fmt->pb);
    if (rc >= 0)
        rc = closed;
    if (rc < 0)
    {
        err = "finishing " + file + " failed: " + avErrorText (rc);
        return false;
    }
    // Reopens the file by its path, so it has to come after the handle is closed and the index is
    // on disk.
    if (withChapters && !mp4::hideChapterTracks (file, err))
        return false;
    finished = true;
    close();
    return true;
}
} // namespace elvane::video
