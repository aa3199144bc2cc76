#include "video/AudioStream.h"

#include <algorithm>
#include <cmath>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace elvane::video
{
AudioStream::~AudioStream() { close(); }

void AudioStream::close()
{
    swr_free (&swr);
    avcodec_free_context (&dec);
    avformat_close_input (&fmt);
    av_packet_free (&pkt);
    av_frame_free (&frame);
}

bool AudioStream::open (const std::string& path, double startSec, std::string& err)
{
    close();
    pending.clear();
    pendingPos = 0;
    eof = false;
    if (avformat_open_input (&fmt, path.c_str(), nullptr, nullptr) < 0)
    {
        err = "cannot open " + path;
        return false;
    }
    if (avformat_find_stream_info (fmt, nullptr) < 0
        || (streamIndex = av_find_best_stream (fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0)) < 0)
    {
        err = "no audio in " + path;
        return false;
    }
    AVStream* st = fmt->streams[streamIndex];
    const AVCodec* codec = avcodec_find_decoder (st->codecpar->codec_id);
    if (codec == nullptr)
    {
        err = "no decoder for " + path;
        return false;
    }
    dec = avcodec_alloc_context3 (codec);
    avcodec_parameters_to_context (dec, st->codecpar);
    if (avcodec_open2 (dec, codec, nullptr) < 0)
    {
        err = "cannot decode " + path;
        return false;
    }
    if (dec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default (&dec->ch_layout, dec->ch_layout.nb_channels);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2 (
            &swr, &stereo, AV_SAMPLE_FMT_FLT, rate, &dec->ch_layout, dec->sample_fmt, dec->sample_rate, 0, nullptr)
            < 0
        || swr_init (swr) < 0)
    {
        err = "cannot resample " + path;
        return false;
    }
    if (fmt->duration > 0)
        durationSec = fmt->duration / (double) AV_TIME_BASE;
    else if (st->duration > 0)
        durationSec = st->duration * av_q2d (st->time_base);
    pkt = av_packet_alloc();
    frame = av_frame_alloc();

    startSec = std::max (0.0, startSec);
    wantFrom = (long long) std::llround (startSec * rate);
    firstOutput = -1;
    skipFrames = 0;
    if (startSec > 0.0)
    {
        const int64_t ts = av_rescale_q ((int64_t) (startSec * AV_TIME_BASE), AV_TIME_BASE_Q, st->time_base);
        if (av_seek_frame (fmt, streamIndex, ts, AVSEEK_FLAG_BACKWARD) < 0)
            av_seek_frame (fmt, streamIndex, 0, AVSEEK_FLAG_BACKWARD); // decode from the start and drop
        avcodec_flush_buffers (dec);
    }
    return true;
}

bool AudioStream::decodeMore()
{
    if (eof || dec == nullptr)
        return false;
    for (;;)
    {
        int rc = avcodec_receive_frame (dec, frame);
        if (rc == 0)
        {
            if (firstOutput < 0)
            {
                // Where this frame sits, so the exact start can be found after a coarse seek.
                const AVStream* st = fmt->streams[streamIndex];
                const int64_t pts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : 0;
                const double sec = std::max (
                    0.0, (pts - (st->start_time != AV_NOPTS_VALUE ? st->start_time : 0)) * av_q2d (st->time_base));
                firstOutput = (long long) std::llround (sec * rate);
                skipFrames = std::max (0LL, wantFrom - firstOutput);
            }
            const int outCap = swr_get_out_samples (swr, frame->nb_samples);
            const size_t base = pending.size();
            pending.resize (base + (size_t) outCap * 2);
            uint8_t* outPtr = reinterpret_cast<uint8_t*> (pending.data() + base);
            const int got =
                swr_convert (swr, &outPtr, outCap, (const uint8_t**) frame->extended_data, frame->nb_samples);
            pending.resize (base + (size_t) std::max (0, got) * 2);
            av_frame_unref (frame);
            return true;
        }
        if (rc == AVERROR_EOF)
        {
            // Drain the resampler's tail once.
            const int outCap = 4096;
            const size_t base = pending.size();
            pending.resize (base + outCap * 2);
            uint8_t* outPtr = reinterpret_cast<uint8_t*> (pending.data() + base);
            const int got = swr_convert (swr, &outPtr, outCap, nullptr, 0);
            pending.resize (base + (size_t) std::max (0, got) * 2);
            eof = true;
            return got > 0;
        }
        if (rc != AVERROR (EAGAIN))
        {
            eof = true;
            return false;
        }
        // Needs input.
        for (;;)
        {
            rc = av_read_frame (fmt, pkt);
            if (rc < 0)
            {
                avcodec_send_packet (dec, nullptr);
                break;
            }
            if (pkt->stream_index == streamIndex)
            {
                // A corrupt packet is dropped; decoding carries on with the next.
                avcodec_send_packet (dec, pkt);
                av_packet_unref (pkt);
                break;
            }
            av_packet_unref (pkt);
        }
    }
}

int AudioStream::read (std::vector<float>& out, int frames)
{
    int done = 0;
    while (done < frames)
    {
        if (pendingPos >= pending.size())
        {
            pending.clear();
            pendingPos = 0;
            if (!decodeMore())
                break;
            continue;
        }
        const size_t avail = (pending.size() - pendingPos) / 2;
        if (skipFrames > 0)
        {
            const size_t drop = (size_t) std::min<long long> (skipFrames, (long long) avail);
            pendingPos += drop * 2;
            skipFrames -= (long long) drop;
            continue;
        }
        const size_t take = std::min (avail, (size_t) (frames - done));
        out.insert (out.end(), pending.begin() + (long) pendingPos, pending.begin() + (long) (pendingPos + take * 2));
        pendingPos += take * 2;
        done += (int) take;
    }
    if (pendingPos > 0 && pendingPos >= pending.size())
    {
        pending.clear();
        pendingPos = 0;
    }
    return done;
}
} // namespace elvane::video
