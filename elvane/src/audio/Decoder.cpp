#include "audio/Decoder.h"

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

namespace elvane
{
namespace
{
std::string avError (int code)
{
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror (code, buf, sizeof (buf));
    return buf;
}

std::string tag (AVDictionary* a, AVDictionary* b, const char* key)
{
    for (AVDictionary* dict : { a, b })
        if (dict != nullptr)
            if (auto* e = av_dict_get (dict, key, nullptr, 0); e != nullptr && e->value != nullptr && *e->value)
                return e->value;
    return {};
}

int leadingInt (const std::string& s)
{
    int v = 0;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool any = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 100000; ++i)
    {
        v = v * 10 + (s[i] - '0');
        any = true;
    }
    return any ? v : 0;
}

// Too many undecodable packets in a row means the file is not worth reading on.
constexpr int maxDamagedInARow = 200;
// A frame that starts this much (seconds) after the previous one ends follows a stretch the file lost (a broken
// page, a damaged frame the demuxer dropped); less is timestamp rounding.
constexpr double skipSlackSec = 0.01;
// Jumps longer than this, or past the file's own length, are taken as odd timestamps rather than lost audio.
constexpr double longestSkipSec = 600.0;
// A frame stamped this much (seconds) before the end of the audio delivered so far starts a new clock.
constexpr double clockResetSec = 1.0;
} // namespace

struct Decoder::Impl
{
    AVFormatContext* fmt = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    AudioTags tags;
    int outRate = 44100, outChannels = 2;
    bool swrDirty = true, eof = false, flushed = false, failed = false, draft = false;
    int threads = 1;
    std::vector<float> pending; // converted, not yet delivered
    size_t pendingPos = 0;
    double dropUntil = -1.0; // after a seek: drop output before this second
    int damaged = 0, damagedInARow = 0;
    // Since opening (or the last seek): where the next frame should start (source seconds), the stretches the
    // timestamps skipped (filled with silence so the audio keeps its place), the audio decoded since the last
    // damaged packet, and the frames delivered.
    double expectNext = -1.0, skipped = 0.0, soundSinceDamage = 0.0;
    double lateBy = 0.0; // how late the previous frame was stamped, when late at all
    long long delivered = 0;
    std::string error;

    ~Impl() { release(); }

    void release()
    {
        if (swr)
            swr_free (&swr);
        if (codec)
            avcodec_free_context (&codec);
        if (fmt)
            avformat_close_input (&fmt);
        if (packet)
            av_packet_free (&packet);
        if (frame)
            av_frame_free (&frame);
        stream = -1;
        pending.clear();
        pendingPos = 0;
    }

    bool makeResampler()
    {
        if (swr)
            swr_free (&swr);
        AVChannelLayout outLayout {};
        av_channel_layout_default (&outLayout, outChannels);
        AVChannelLayout inLayout {};
        if (codec->ch_layout.nb_channels > 0 && codec->ch_layout.order != AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_copy (&inLayout, &codec->ch_layout);
        else
            av_channel_layout_default (&inLayout, std::max (1, codec->ch_layout.nb_channels));

        int r = swr_alloc_set_opts2 (
            &swr, &outLayout, AV_SAMPLE_FMT_FLT, outRate, &inLayout, codec->sample_fmt, codec->sample_rate, 0, nullptr);
        const int inChannels = inLayout.nb_channels;
        av_channel_layout_uninit (&inLayout);
        av_channel_layout_uninit (&outLayout);
        if (r >= 0 && swr != nullptr && outChannels == 1 && inChannels > 1)
        {
            // a plain average: the default centre mix would lift mono sums by 3 dB
            std::vector<double> matrix ((size_t) inChannels, 1.0 / inChannels);
            r = swr_set_matrix (swr, matrix.data(), inChannels);
        }
        if (r >= 0 && swr != nullptr && draft)
        {
            av_opt_set_int (swr, "filter_size", 8, 0);
            av_opt_set_int (swr, "phase_shift", 6, 0);
        }
        if (r < 0 || swr == nullptr || (r = swr_init (swr)) < 0)
        {
            error = "cannot convert audio: " + avError (r);
            return false;
        }
        swrDirty = false;
        return true;
    }

    /** The frame's start in source seconds, or -1 when it has no timestamp. */
    double startOf (const AVFrame* f) const
    {
        const auto* st = fmt->streams[stream];
        const int64_t ts = f->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE)
            return -1.0;
        return (double) (ts - (st->start_time != AV_NOPTS_VALUE ? st->start_time : 0)) * av_q2d (st->time_base);
    }

    /** Silence for a stretch the timestamps skip before this frame, so what follows keeps its place in time (as
        seeking finds it); returns the seconds put in. */
    double fillSkip (const AVFrame* f)
    {
        const double start = startOf (f);
        const double frameSec = codec->sample_rate > 0 ? (double) f->nb_samples / codec->sample_rate : 0.0;
        double filled = 0;
        double late = 0;
        if (start >= 0 && expectNext >= 0)
        {
            const double gap = start - expectNext;
            const double length = fmt->duration > 0 ? (double) fmt->duration / AV_TIME_BASE : 0.0;
            if (gap > skipSlackSec && gap < longestSkipSec && (length <= 0 || start <= length + 1.0))
                late = gap;
            // A stretch is lost only when the frame after the late one is as late: a single late stamp is the
            // encoder's (see below), made good by the next frame's early one. The silence goes in before the
            // second frame, a frame after its place.
            const double lost = std::min (late, lateBy);
            if (lost > skipSlackSec)
            {
                const int count = (int) std::lround (lost * codec->sample_rate);
                if (count > 0 && swr_inject_silence (swr, count) >= 0)
                {
                    filled = (double) count / codec->sample_rate;
                    skipped += filled;
                }
            }
        }
        // The next frame is expected where the audio delivered so far ends, not where this frame's timestamp
        // says it ends: Vorbis stamps frames around a change of block size some milliseconds early or late, one
        // late and the next early, and following each stamp would fill every late one with silence (hundreds of
        // dropouts in a track, and its beats seconds late by its end). A stamp far behind is a new clock.
        lateBy = late - filled;
        if (expectNext < 0 || (start >= 0 && start < expectNext - clockResetSec))
            expectNext = start >= 0 ? start + frameSec : -1.0;
        else
            expectNext += filled + frameSec;
        soundSinceDamage += frameSec;
        return filled;
    }

    // Converts one decoded frame (or flushes the resampler with frame == nullptr) into pending.
    bool convert (AVFrame* f)
    {
        if (swrDirty && !makeResampler())
            return false;
        const double filled = f != nullptr ? fillSkip (f) : 0.0;
        const int inSamples = f != nullptr ? f->nb_samples : 0;
        const int room = swr_get_out_samples (swr, inSamples);
        if (room <= 0)
            return true;
        if (pendingPos > 0)
        {
            pending.erase (pending.begin(), pending.begin() + (long) pendingPos);
            pendingPos = 0;
        }
        const size_t old = pending.size();
        pending.resize (old + (size_t) room * (size_t) outChannels);
        uint8_t* outPtr = reinterpret_cast<uint8_t*> (pending.data() + old);
        const int got =
            swr_convert (swr, &outPtr, room, f != nullptr ? (const uint8_t**) f->extended_data : nullptr, inSamples);
        if (got < 0)
        {
            pending.resize (old);
            error = "cannot convert audio: " + avError (got);
            return false;
        }
        pending.resize (old + (size_t) got * (size_t) outChannels);

        if (dropUntil >= 0 && f != nullptr)
        {
            if (const double frameStart = startOf (f); frameStart >= 0)
            {
                // what came out begins with the silence put in before the frame
                const double start = frameStart - filled;
                const double end = start + (double) got / outRate;
                if (end <= dropUntil)
                    pending.resize (old);
                else
                {
                    const auto drop = (size_t) std::max (0.0, (dropUntil - start) * outRate);
                    pending.erase (pending.begin() + (long) old,
                                   pending.begin()
                                       + (long) (old + std::min ((size_t) got, drop) * (size_t) outChannels));
                    dropUntil = -1;
                }
            }
            else
                dropUntil = -1;
        }
        return true;
    }

    // Decodes until pending holds something, the stream ends (false, error empty) or fails.
    bool decodeMore()
    {
        while (true)
        {
            int r = avcodec_receive_frame (codec, frame);
            if (r == 0)
            {
                damagedInARow = 0;
                const bool ok = convert (frame);
                av_frame_unref (frame);
                if (!ok)
                    return false;
                if (pending.size() > pendingPos)
                    return true;
                continue;
            }
            if (r == AVERROR_EOF)
            {
                if (!flushed)
                {
                    flushed = true;
                    if (!swrDirty && !convert (nullptr))
                        return false;
                    if (pending.size() > pendingPos)
                        return true;
                }
                eof = true;
                return false;
            }
            if (r != AVERROR (EAGAIN))
            {
                // a damaged frame: skip it, like players do
                soundSinceDamage = 0;
                if (++damaged, ++damagedInARow > maxDamagedInARow)
                {
                    error = "the audio data is damaged: " + avError (r);
                    return false;
                }
                continue;
            }

            // the decoder wants input
            r = av_read_frame (fmt, packet);
            if (r == AVERROR_EOF || (r == AVERROR (EIO) && avio_feof (fmt->pb)))
            {
                avcodec_send_packet (codec, nullptr);
                continue;
            }
            if (r < 0)
            {
                error = "cannot read the file: " + avError (r);
                return false;
            }
            if (packet->stream_index == stream)
            {
                r = avcodec_send_packet (codec, packet);
                if (r < 0 && r != AVERROR (EAGAIN))
                {
                    soundSinceDamage = 0;
                    if (++damaged, ++damagedInARow > maxDamagedInARow)
                    {
                        av_packet_unref (packet);
                        error = "the audio data is damaged: " + avError (r);
                        return false;
                    }
                }
            }
            av_packet_unref (packet);
        }
    }
};

Decoder::Decoder() : d (std::make_unique<Impl>()) { }
Decoder::~Decoder() = default;

bool Decoder::open (const std::filesystem::path& file, std::string& error)
{
    close();
    av_log_set_level (AV_LOG_QUIET);
    auto& x = *d;

    int r = avformat_open_input (&x.fmt, file.c_str(), nullptr, nullptr);
    if (r < 0)
    {
        x.fmt = nullptr;
        error = x.error = "cannot open " + file.filename().string() + ": " + avError (r);
        return false;
    }
    if ((r = avformat_find_stream_info (x.fmt, nullptr)) < 0)
    {
        error = x.error = "cannot read " + file.filename().string() + ": " + avError (r);
        x.release();
        return false;
    }
    const AVCodec* dec = nullptr;
    x.stream = av_find_best_stream (x.fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &dec, 0);
    if (x.stream < 0 || dec == nullptr)
    {
        error = x.error = file.filename().string() + " has no audio";
        x.release();
        return false;
    }
    AVStream* st = x.fmt->streams[x.stream];
    x.codec = avcodec_alloc_context3 (dec);
    if (x.codec == nullptr || avcodec_parameters_to_context (x.codec, st->codecpar) < 0)
    {
        error = x.error = "cannot decode " + file.filename().string();
        x.release();
        return false;
    }
    x.codec->thread_count = std::max (1, x.threads);
    if (x.threads > 1)
        x.codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    x.codec->pkt_timebase = st->time_base;
    if ((r = avcodec_open2 (x.codec, dec, nullptr)) < 0 || x.codec->sample_rate <= 0)
    {
        error = x.error = "cannot decode " + file.filename().string() + ": " + avError (r);
        x.release();
        return false;
    }
    x.packet = av_packet_alloc();
    x.frame = av_frame_alloc();

    auto& t = x.tags;
    AVDictionary* fm = x.fmt->metadata;
    AVDictionary* sm = st->metadata;
    t.title = tag (fm, sm, "title");
    t.artist = tag (fm, sm, "artist");
    t.album = tag (fm, sm, "album");
    t.albumArtist = tag (fm, sm, "album_artist");
    t.date = tag (fm, sm, "date");
    t.trackNumber = leadingInt (tag (fm, sm, "track"));
    t.discNumber = leadingInt (tag (fm, sm, "disc"));

    x.outRate = x.codec->sample_rate;
    x.outChannels = 2;
    x.swrDirty = true;
    x.eof = x.flushed = x.failed = false;
    x.damaged = x.damagedInARow = 0;
    x.dropUntil = -1;
    x.expectNext = -1;
    x.lateBy = 0;
    x.skipped = x.soundSinceDamage = 0;
    x.delivered = 0;
    return true;
}

void Decoder::close()
{
    d->release();
    d->tags = {};
    d->error.clear();
}

void Decoder::setThreads (int threads) { d->threads = std::clamp (threads, 1, 16); }

bool Decoder::isOpen() const { return d->codec != nullptr; }

double Decoder::duration() const
{
    if (!isOpen())
        return 0;
    if (d->fmt->duration > 0)
        return (double) d->fmt->duration / AV_TIME_BASE;
    const auto* st = d->fmt->streams[d->stream];
    if (st->duration > 0)
        return (double) st->duration * av_q2d (st->time_base);
    return 0;
}

int Decoder::sourceSampleRate() const { return isOpen() ? d->codec->sample_rate : 0; }
int Decoder::sourceChannels() const { return isOpen() ? d->codec->ch_layout.nb_channels : 0; }
const AudioTags& Decoder::tags() const { return d->tags; }

bool Decoder::artwork (Artwork& out) const
{
    if (d->fmt == nullptr)
        return false;
    for (unsigned i = 0; i < d->fmt->nb_streams; ++i)
    {
        const AVStream* st = d->fmt->streams[i];
        if ((st->disposition & AV_DISPOSITION_ATTACHED_PIC) == 0 || st->attached_pic.size <= 0)
            continue;
        const auto* p = st->attached_pic.data;
        out.data.assign (p, p + st->attached_pic.size);
        switch (st->codecpar->codec_id)
        {
            case AV_CODEC_ID_PNG:
                out.extension = ".png";
                break;
            case AV_CODEC_ID_WEBP:
                out.extension = ".webp";
                break;
            case AV_CODEC_ID_BMP:
                out.extension = ".bmp";
                break;
            case AV_CODEC_ID_GIF:
                out.extension = ".gif";
                break;
            default:
                out.extension = (out.data.size() > 4 && std::memcmp (p, "\x89PNG", 4) == 0) ? ".png" : ".jpg";
        }
        return true;
    }
    return false;
}

bool Decoder::setOutput (int sampleRate, int channels, std::string& error)
{
    if (sampleRate < 1000 || sampleRate > 768000 || channels < 1 || channels > 8)
    {
        error = "unsupported output format";
        return false;
    }
    if (sampleRate != d->outRate || channels != d->outChannels)
    {
        d->outRate = sampleRate;
        d->outChannels = channels;
        d->swrDirty = true;
        d->pending.clear();
        d->pendingPos = 0;
    }
    return true;
}

void Decoder::setDraftResampling (bool on)
{
    if (d->draft != on)
    {
        d->draft = on;
        d->swrDirty = true;
    }
}

int Decoder::outputSampleRate() const { return d->outRate; }
int Decoder::outputChannels() const { return d->outChannels; }

bool Decoder::seek (double seconds, std::string& error)
{
    if (!isOpen())
    {
        error = "no file is open";
        return false;
    }
    auto& x = *d;
    const AVStream* st = x.fmt->streams[x.stream];
    const double target = std::max (0.0, seconds);
    int64_t ts = (int64_t) (target / av_q2d (st->time_base));
    if (st->start_time != AV_NOPTS_VALUE)
        ts += st->start_time;
    int r = av_seek_frame (x.fmt, x.stream, ts, AVSEEK_FLAG_BACKWARD);
    if (r < 0)
    {
        error = x.error = "cannot seek: " + avError (r);
        return false;
    }
    avcodec_flush_buffers (x.codec);
    x.swrDirty = true;
    x.pending.clear();
    x.pendingPos = 0;
    x.eof = x.flushed = x.failed = false;
    x.dropUntil = target;
    x.expectNext = -1;
    x.lateBy = 0;
    return true;
}

long Decoder::read (float* out, long maxFrames)
{
    if (!isOpen())
    {
        d->error = "no file is open";
        return -1;
    }
    auto& x = *d;
    if (x.failed)
        return -1;
    long done = 0;
    while (done < maxFrames)
    {
        if (x.pending.size() <= x.pendingPos)
        {
            x.pending.clear();
            x.pendingPos = 0;
            if (x.eof)
                break;
            x.error.clear();
            if (!x.decodeMore())
            {
                if (!x.error.empty())
                {
                    x.failed = true;
                    x.delivered += done;
                    return done > 0 ? done : -1;
                }
                break;
            }
        }
        const long avail = (long) ((x.pending.size() - x.pendingPos) / (size_t) x.outChannels);
        const long n = std::min (avail, maxFrames - done);
        std::memcpy (out + done * x.outChannels,
                     x.pending.data() + x.pendingPos,
                     (size_t) n * (size_t) x.outChannels * sizeof (float));
        x.pendingPos += (size_t) n * (size_t) x.outChannels;
        done += n;
    }
    x.delivered += done;
    return done;
}

int Decoder::damagedPackets() const { return d->damaged; }

bool Decoder::lengthIsExact() const
{
    return isOpen() && duration() > 0 && d->fmt->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE;
}

DecodeDamage Decoder::damage() const
{
    DecodeFacts f;
    f.lengthSec = duration();
    f.lengthExact = lengthIsExact();
    f.decodedSec = d->outRate > 0 ? (double) d->delivered / d->outRate : 0.0;
    f.skippedSec = d->skipped;
    f.damagedPackets = d->damaged;
    f.soundAfterDamageSec = d->soundSinceDamage;
    f.stoppedEarly = d->failed;
    return DecodeDamage::judge (f);
}
const std::string& Decoder::lastError() const { return d->error; }
} // namespace elvane
