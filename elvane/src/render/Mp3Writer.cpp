#include "render/Mp3Writer.h"

#include <atomic>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace elvane::render
{
namespace
{
std::string avError (int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror (code, buf, sizeof (buf));
    return buf;
}
} // namespace

struct Mp3Writer::Impl
{
    AVFormatContext* fmt = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int channels = 2, frameSize = 1152;
    int64_t pts = 0;
    bool headerWritten = false;

    // Interleaved frames waiting for a whole encoder frame.
    std::vector<float> pending;

    std::thread worker;
    std::mutex lock;
    std::condition_variable cv;
    std::deque<std::vector<float>> queue;
    bool closing = false;
    std::atomic<bool> failed { false };
    std::string error;
    std::atomic<long long> done { 0 };

    ~Impl()
    {
        stop();
        release();
    }

    void stop()
    {
        if (worker.joinable())
        {
            {
                std::lock_guard<std::mutex> g (lock);
                closing = true;
            }
            cv.notify_all();
            worker.join();
        }
    }

    void release()
    {
        if (frame)
            av_frame_free (&frame);
        if (packet)
            av_packet_free (&packet);
        if (codec)
            avcodec_free_context (&codec);
        if (fmt)
        {
            if (fmt->pb)
                avio_closep (&fmt->pb);
            avformat_free_context (fmt);
            fmt = nullptr;
        }
    }

    bool fail (const std::string& what, int code)
    {
        error = what + ": " + avError (code);
        failed = true;
        return false;
    }

    bool drain()
    {
        for (;;)
        {
            int r = avcodec_receive_packet (codec, packet);
            if (r == AVERROR (EAGAIN) || r == AVERROR_EOF)
                return true;
            if (r < 0)
                return fail ("MP3 encoding failed", r);
            av_packet_rescale_ts (packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            r = av_interleaved_write_frame (fmt, packet);
            if (r < 0)
                return fail ("couldn't write the MP3 file", r);
        }
    }

    bool encode (const float* in, int frames)
    {
        if (av_frame_make_writable (frame) < 0)
            return fail ("MP3 encoding failed", AVERROR (ENOMEM));
        frame->nb_samples = frames;
        for (int c = 0; c < channels; ++c)
        {
            float* dst = reinterpret_cast<float*> (frame->data[c]);
            for (int i = 0; i < frames; ++i)
                dst[i] = in[static_cast<size_t> (i) * static_cast<size_t> (channels) + static_cast<size_t> (c)];
        }
        frame->pts = pts;
        pts += frames;
        const int r = avcodec_send_frame (codec, frame);
        if (r < 0)
            return fail ("MP3 encoding failed", r);
        done += frames;
        return drain();
    }

    void consume (const std::vector<float>& chunk)
    {
        pending.insert (pending.end(), chunk.begin(), chunk.end());
        const size_t step = static_cast<size_t> (frameSize) * static_cast<size_t> (channels);
        size_t pos = 0;
        while (! failed && pending.size() - pos >= step)
        {
            encode (pending.data() + pos, frameSize);
            pos += step;
        }
        pending.erase (pending.begin(), pending.begin() + static_cast<long> (pos));
    }

    void run()
    {
        for (;;)
        {
            std::vector<float> chunk;
            {
                std::unique_lock<std::mutex> g (lock);
                cv.wait (g, [this] { return closing || ! queue.empty(); });
                if (queue.empty())
                    return;
                chunk = std::move (queue.front());
                queue.pop_front();
            }
            cv.notify_all();
            if (! failed)
                consume (chunk);
        }
    }
};

Mp3Writer::Mp3Writer() : d (std::make_unique<Impl>()) {}
Mp3Writer::~Mp3Writer() = default;

bool Mp3Writer::open (const std::filesystem::path& file, int rate, int channels, const Tags& tags, std::string& error)
{
    auto& x = *d;
    x.channels = channels;
    const AVCodec* enc = avcodec_find_encoder_by_name ("libmp3lame");
    if (enc == nullptr)
    {
        error = "this FFmpeg has no MP3 encoder (libmp3lame)";
        return false;
    }
    int r = avformat_alloc_output_context2 (&x.fmt, nullptr, "mp3", file.c_str());
    if (r < 0 || x.fmt == nullptr)
    {
        error = "can't make the MP3 file: " + avError (r);
        return false;
    }
    x.stream = avformat_new_stream (x.fmt, nullptr);
    x.codec = avcodec_alloc_context3 (enc);
    x.frame = av_frame_alloc();
    x.packet = av_packet_alloc();
    if (! x.stream || ! x.codec || ! x.frame || ! x.packet)
    {
        error = "out of memory";
        return false;
    }
    x.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    x.codec->sample_rate = rate;
    av_channel_layout_default (&x.codec->ch_layout, channels);
    x.codec->bit_rate = 320000;
    x.codec->time_base = AVRational { 1, rate };
    if (x.fmt->oformat->flags & AVFMT_GLOBALHEADER)
        x.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((r = avcodec_open2 (x.codec, enc, nullptr)) < 0)
    {
        error = "can't start the MP3 encoder: " + avError (r);
        return false;
    }
    x.frameSize = x.codec->frame_size > 0 ? x.codec->frame_size : 1152;
    avcodec_parameters_from_context (x.stream->codecpar, x.codec);
    x.stream->time_base = x.codec->time_base;

    x.frame->format = x.codec->sample_fmt;
    x.frame->sample_rate = rate;
    av_channel_layout_copy (&x.frame->ch_layout, &x.codec->ch_layout);
    x.frame->nb_samples = x.frameSize;
    if ((r = av_frame_get_buffer (x.frame, 0)) < 0)
    {
        error = "out of memory";
        return false;
    }

    if (! tags.title.empty())
        av_dict_set (&x.fmt->metadata, "title", tags.title.c_str(), 0);
    if (! tags.artist.empty())
    {
        av_dict_set (&x.fmt->metadata, "artist", tags.artist.c_str(), 0);
        av_dict_set (&x.fmt->metadata, "album_artist", tags.artist.c_str(), 0);
    }
    if (! tags.album.empty())
        av_dict_set (&x.fmt->metadata, "album", tags.album.c_str(), 0);

    if ((r = avio_open (&x.fmt->pb, file.c_str(), AVIO_FLAG_WRITE)) < 0)
    {
        error = "can't write " + file.filename().string() + ": " + avError (r);
        return false;
    }
    if ((r = avformat_write_header (x.fmt, nullptr)) < 0)
    {
        error = "can't write the MP3 header: " + avError (r);
        return false;
    }
    x.headerWritten = true;
    x.worker = std::thread ([&x] { x.run(); });
    return true;
}

bool Mp3Writer::write (const float* in, long frames)
{
    auto& x = *d;
    if (x.failed || ! x.worker.joinable())
        return false;
    std::vector<float> chunk (in, in + static_cast<size_t> (frames) * static_cast<size_t> (x.channels));
    std::unique_lock<std::mutex> g (x.lock);
    // A few seconds of audio at most wait in line, so memory stays small on long demos.
    x.cv.wait (g, [&x] { return x.queue.size() < 16 || x.failed; });
    x.queue.push_back (std::move (chunk));
    g.unlock();
    x.cv.notify_all();
    return ! x.failed;
}

bool Mp3Writer::close (std::string& error)
{
    auto& x = *d;
    x.stop();
    if (! x.headerWritten)
        return true;
    if (! x.failed && ! x.pending.empty())
        x.encode (x.pending.data(), static_cast<int> (x.pending.size() / static_cast<size_t> (x.channels)));
    x.pending.clear();
    if (! x.failed)
    {
        avcodec_send_frame (x.codec, nullptr);
        x.drain();
    }
    const int r = av_write_trailer (x.fmt);
    if (r < 0 && ! x.failed)
        x.fail ("couldn't finish the MP3 file", r);
    if (x.fmt->pb)
        avio_closep (&x.fmt->pb);
    x.headerWritten = false;
    if (x.failed)
        error = x.error;
    return ! x.failed;
}

long long Mp3Writer::framesDone() const { return d->done; }
} // namespace elvane::render
