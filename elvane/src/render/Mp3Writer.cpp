/*
 * Encodes one MP3 on several threads by cutting the audio into stretches, each given to an encoder
 * of its own with a margin on either side, and writing the kept packets in order. write gathers
 * samples and starts a stretch once it and the margin after it have arrived; writeOldest waits for
 * the front of the queue and hands its packets to the muxer. Workers get copies, so the buffer,
 * the queue and the format context stay with the calling thread. The order is open, write as often
 * as needed, then close, which encodes the rest and reports late failures.
 */
#include "render/Mp3Writer.h"

#include "core/AvError.h"
#include "render/AvChapters.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <future>
#include <vector>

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
// In MP3 frames (1152 samples from 32 kHz up, 576 below): the stretch, about 10 s at 44.1 kHz, and the
// margin an encoder hears on either side of it without keeping it.
constexpr long stretchMp3Frames = 384;
constexpr long marginMp3Frames = 6;

// What one stretch hands back through its future: the packets, or an error that writeOldest takes
// over. It owns the packets and frees them whether they were written or not.
struct Packets
{
    std::vector<AVPacket*> list;
    std::string error;
    // Counts whole MP3 frames, the encoder's tail included, so the sum can pass the length of the
    // audio.
    long long frames = 0;
    ~Packets()
    {
        for (auto* p : list)
            av_packet_free (&p);
    }
};

AVCodecContext* makeEncoder (int rate, int channels, std::string& error)
{
    const AVCodec* enc = avcodec_find_encoder_by_name ("libmp3lame");
    if (enc == nullptr)
    {
        error = "this FFmpeg has no MP3 encoder (libmp3lame)";
        return nullptr;
    }
    AVCodecContext* c = avcodec_alloc_context3 (enc);
    if (c == nullptr)
    {
        error = "out of memory";
        return nullptr;
    }
    c->sample_fmt = AV_SAMPLE_FMT_FLTP;
    c->sample_rate = rate;
    av_channel_layout_default (&c->ch_layout, channels);
    c->bit_rate = 320000;
    c->time_base = AVRational { 1, rate };
    // Without the bit reservoir each MP3 frame carries all its own data. With it a frame could
    // point back to bytes in the frames before, and at the joint between two stretches those come
    // from another encoder.
    av_opt_set_int (c->priv_data, "reservoir", 0, 0);
    const int r = avcodec_open2 (c, enc, nullptr);
    if (r < 0)
    {
        error = "can't start the MP3 encoder: " + avErrorText (r);
        avcodec_free_context (&c);
        return nullptr;
    }
    return c;
}

/** Encodes input (interleaved, its first frame at global frame `first`) and keeps the packets of the
    MP3 frames from global frame keepFrom up to keepTo (all to the end when keepTo < 0, flushing). */
std::unique_ptr<Packets> encodeStretch (std::vector<float> input,
                                        long long first,
                                        long long keepFrom,
                                        long long keepTo,
                                        int rate,
                                        int channels,
                                        long frameSize)
{
    auto out = std::make_unique<Packets>();
    AVCodecContext* c = makeEncoder (rate, channels, out->error);
    if (c == nullptr)
        return out;
    AVFrame* frame = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    frame->format = c->sample_fmt;
    frame->sample_rate = rate;
    av_channel_layout_copy (&frame->ch_layout, &c->ch_layout);
    frame->nb_samples = static_cast<int> (frameSize);
    if (av_frame_get_buffer (frame, 0) < 0)
        out->error = "out of memory";

    const size_t ch = static_cast<size_t> (channels);
    const long long total = static_cast<long long> (input.size() / ch);
    long long produced = 0; // MP3 frames that came out of this encoder
    auto drain = [&]()
    {
        for (;;)
        {
            const int r = avcodec_receive_packet (c, pkt);
            if (r == AVERROR (EAGAIN) || r == AVERROR_EOF)
                return true;
            if (r < 0)
            {
                out->error = "MP3 encoding failed: " + avErrorText (r);
                return false;
            }
            // Frame k of this encoder codes the same audio as global frame first / frameSize + k.
            const long long global = first / frameSize + produced++;
            // With 1152 samples per frame the second stretch starts at 442368 but is fed from
            // 435456, six MP3 frames earlier. Its packets therefore count from global 378; 378 to
            // 383 are dropped and 384 to 767 kept. One stretch's keepTo is the next one's
            // keepFrom, so no MP3 frame is written twice or left out.
            if (global * frameSize >= keepFrom && (keepTo < 0 || global * frameSize < keepTo))
            {
                out->list.push_back (av_packet_clone (pkt));
                out->frames += frameSize;
            }
            av_packet_unref (pkt);
        }
    };
    for (long long pos = 0; out->error.empty() && pos < total; pos += frameSize)
    {
        // Stretches started by write begin and end on MP3 frame borders, so a short frame comes up
        // only at the end of the last stretch, right before the flush.
        const int n = static_cast<int> (std::min<long long> (frameSize, total - pos));
        // The encoder may still hold a reference to the last frame's samples; this gives the frame
        // a buffer of its own before they are overwritten.
        if (av_frame_make_writable (frame) < 0)
        {
            out->error = "out of memory";
            break;
        }
        frame->nb_samples = n;
        for (size_t k = 0; k < ch; ++k)
        {
            float* dst = reinterpret_cast<float*> (frame->data[k]);
            for (int i = 0; i < n; ++i)
                dst[i] = input[(static_cast<size_t> (pos) + static_cast<size_t> (i)) * ch + k];
        }
        // Timestamps count from the start of the whole audio, so packets from different encoders
        // follow on from each other.
        frame->pts = first + pos;
        const int r = avcodec_send_frame (c, frame);
        if (r < 0)
            out->error = "MP3 encoding failed: " + avErrorText (r);
        else
            drain();
    }
    if (out->error.empty())
    {
        // A null frame says that no more audio comes; drain then fetches what the encoder held
        // back, up to AVERROR_EOF. Packets at or past keepTo are still dropped, except in the last
        // stretch, which has no upper bound.
        avcodec_send_frame (c, nullptr);
        drain();
    }
    av_packet_free (&pkt);
    av_frame_free (&frame);
    avcodec_free_context (&c);
    return out;
}
} // namespace

// The writer's state. buffer holds the global frames from bufferStart up to received, and
// nextStretch is a multiple of stretchFrames, hence of frameSize, which the numbering in
// encodeStretch relies on. Only done is atomic, for reading progress from another thread; the rest
// must be used by one thread at a time.
struct Mp3Writer::Impl
{
    AVFormatContext* fmt = nullptr;
    AVStream* stream = nullptr;
    int rate = 44100, channels = 2, threads = 4;
    long frameSize = 1152, stretchFrames = 1152 * stretchMp3Frames, marginFrames = 1152 * marginMp3Frames;
    bool headerWritten = false, failed = false;
    std::string error, path;

    std::vector<float> buffer; // audio not yet handed to a stretch, from global frame bufferStart
    long long bufferStart = 0, received = 0, nextStretch = 0;
    std::deque<std::future<std::unique_ptr<Packets>>> running;
    std::atomic<long long> done { 0 };

    ~Impl()
    {
        for (auto& f : running)
            f.wait();
        if (fmt)
        {
            // Still set only when the writer goes away without a finished close; close sets pb to
            // null through avio_closep.
            if (fmt->pb)
                avio_closep (&fmt->pb);
            avformat_free_context (fmt);
        }
    }

    // Blocks until the oldest stretch is encoded and writes it. Taking the front keeps the file in
    // order even when a later stretch finishes first. running must not be empty, and after a
    // failure nothing more may be written.
    bool writeOldest()
    {
        auto packets = running.front().get();
        running.pop_front();
        if (!packets->error.empty())
        {
            error = packets->error;
            failed = true;
            return false;
        }
        for (auto* p : packets->list)
        {
            // The packets are timed in samples, but avformat_write_header may have given the
            // stream another time base.
            av_packet_rescale_ts (p, AVRational { 1, rate }, stream->time_base);
            p->stream_index = stream->index;
            int r = av_write_frame (fmt, p);
            // A failed write is only remembered by the file's context: stop at once rather than encode the rest.
            if (r >= 0 && fmt->pb->error < 0)
                r = fmt->pb->error;
            if (r < 0)
            {
                error = "couldn't write " + path + ": " + avErrorText (r);
                failed = true;
                return false;
            }
        }
        done += packets->frames;
        return true;
    }

    /** Starts the stretch from nextStretch on; `last` takes everything to the end of the audio. */
    void start (bool last)
    {
        const size_t ch = static_cast<size_t> (channels);
        const long long from = std::max (0LL, nextStretch - marginFrames);
        const long long to = last ? received : std::min (received, nextStretch + stretchFrames + marginFrames);
        // A copy, because the buffer is trimmed below while the worker is still reading its input.
        std::vector<float> input (
            buffer.begin() + static_cast<long> ((from - bufferStart) * static_cast<long long> (ch)),
            buffer.begin() + static_cast<long> ((to - bufferStart) * static_cast<long long> (ch)));
        // The margins are in the input but outside this window. The last stretch can be longer
        // than the others by nearly a margin, since write holds a stretch back until its margin is
        // there.
        const long long keepFrom = nextStretch, keepTo = last ? -1 : nextStretch + stretchFrames;
        running.push_back (std::async (
            std::launch::async, encodeStretch, std::move (input), from, keepFrom, keepTo, rate, channels, frameSize));
        nextStretch += stretchFrames;
        // What the next stretch hears before itself stays; the rest goes.
        const long long keep = std::clamp (nextStretch - marginFrames, bufferStart, received);
        buffer.erase (buffer.begin(),
                      buffer.begin() + static_cast<long> ((keep - bufferStart) * static_cast<long long> (ch)));
        bufferStart = keep;
    }
};

Mp3Writer::Mp3Writer() : d (std::make_unique<Impl>()) { }
Mp3Writer::~Mp3Writer() = default;

bool Mp3Writer::open (const std::filesystem::path& file,
                      int rate,
                      int channels,
                      const Tags& tags,
                      std::string& error,
                      int threads)
{
    auto& x = *d;
    x.path = file.string();
    x.rate = rate;
    x.channels = channels;
    x.threads = std::max (1, threads);
    // One encoder opened only for the stream's parameters (its delay and padding go into the header).
    AVCodecContext* probe = makeEncoder (rate, channels, error);
    if (probe == nullptr)
        return false;
    int r = avformat_alloc_output_context2 (&x.fmt, nullptr, "mp3", file.c_str());
    if (r < 0 || x.fmt == nullptr)
    {
        avcodec_free_context (&probe);
        error = "can't make the MP3 file: " + avErrorText (r);
        return false;
    }
    x.stream = avformat_new_stream (x.fmt, nullptr);
    if (x.stream == nullptr)
    {
        avcodec_free_context (&probe);
        error = "out of memory";
        return false;
    }
    avcodec_parameters_from_context (x.stream->codecpar, probe);
    // Stretch and margin are counted in MP3 frames, so at 22050 Hz, with 576 samples each, a
    // stretch is 221184 samples, still about 10 s.
    x.frameSize = probe->frame_size > 0 ? probe->frame_size : 1152;
    x.stretchFrames = x.frameSize * stretchMp3Frames;
    x.marginFrames = x.frameSize * marginMp3Frames;
    x.stream->time_base = AVRational { 1, rate };
    avcodec_free_context (&probe);

    if (!tags.title.empty())
        av_dict_set (&x.fmt->metadata, "title", tags.title.c_str(), 0);
    if (!tags.artist.empty())
    {
        av_dict_set (&x.fmt->metadata, "artist", tags.artist.c_str(), 0);
        av_dict_set (&x.fmt->metadata, "album_artist", tags.artist.c_str(), 0);
    }
    if (!tags.album.empty())
        av_dict_set (&x.fmt->metadata, "album", tags.album.c_str(), 0);

    // Tags and chapters have to be in the context before avformat_write_header. When a step from
    // here on fails, the context stays in Impl, whose destructor frees it.
    if (!setAvChapters (x.fmt, tags.chapters, tags.artist, error))
        return false;

    if ((r = avio_open (&x.fmt->pb, file.c_str(), AVIO_FLAG_WRITE)) < 0)
    {
        error = "can't write " + x.path + ": " + avErrorText (r);
        return false;
    }
    if ((r = avformat_write_header (x.fmt, nullptr)) < 0)
    {
        error = "can't write " + x.path + ": " + avErrorText (r);
        return false;
    }
    x.headerWritten = true;
    return true;
}

bool Mp3Writer::write (const float* in, long frames)
{
    auto& x = *d;
    if (x.failed || !x.headerWritten)
        return false;
    x.buffer.insert (x.buffer.end(), in, in + frames * static_cast<long> (x.channels));
    x.received += frames;
    // At 1152 samples per frame the first stretch starts once 442368 + 6912 = 449280 frames have
    // arrived. A large write can start several.
    while (x.received >= x.nextStretch + x.stretchFrames + x.marginFrames)
    {
        // Waits for a free slot, which holds the caller back when encoding is slower than the
        // input and so limits the audio and packets in memory.
        while (static_cast<int> (x.running.size()) >= x.threads)
            if (!x.writeOldest())
                return false;
        x.start (false);
    }
    return !x.failed;
}

bool Mp3Writer::close (std::string& error)
{
    auto& x = *d;
    // Nothing to finish without a written header; this also makes a second close do nothing.
    if (!x.headerWritten)
        return true;
    // The last stretch also carries the encoder's tail, even when the audio ended on a stretch border.
    if (!x.failed && x.received > 0)
        x.start (true);
    // Stops at the first failure; the stretches still running are then waited for and their
    // packets thrown away.
    while (!x.running.empty())
        if (!x.writeOldest())
            break;
    for (auto& f : x.running)
        f.wait();
    x.running.clear();
    // Called after a failure too, because it also releases what the muxer set up with the header.
    // An earlier error is kept, as it is the cause.
    const int r = av_write_trailer (x.fmt);
    if (r < 0 && !x.failed)
    {
        x.failed = true;
        x.error = "couldn't finish " + x.path + ": " + avErrorText (r);
    }
    if (x.fmt->pb)
    {
        // What is still buffered reaches the disk on closing: a full disk can show only here.
        const int pending = x.fmt->pb->error;
        // Closing frees the I/O context, so its error had to be read before this.
        const int closed = avio_closep (&x.fmt->pb);
        if ((pending < 0 || closed < 0) && !x.failed)
        {
            x.failed = true;
            x.error = "couldn't finish " + x.path + ": " + avErrorText (pending < 0 ? pending : closed);
        }
    }
    x.headerWritten = false;
    if (x.failed)
        error = x.error;
    return !x.failed;
}

// Moves on by a whole stretch at a time, once its packets have gone to the muxer.
long long Mp3Writer::framesDone() const { return d->done; }
} // namespace elvane::render
