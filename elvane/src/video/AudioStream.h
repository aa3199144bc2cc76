#pragma once

#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct SwrContext;
struct AVPacket;
struct AVFrame;

namespace elvane::video
{
/** Reads an audio file from a position onwards as interleaved stereo float at a fixed rate, a block at a time. */
class AudioStream
{
public:
    static constexpr int rate = 48000;

    AudioStream() = default;
    ~AudioStream();
    AudioStream (const AudioStream&) = delete;
    AudioStream& operator= (const AudioStream&) = delete;

    /** Opens the file and positions it at startSec; false with err on failure. */
    bool open (const std::string& path, double startSec, std::string& err);

    /** Appends up to frames stereo frames to out; returns how many were read (0 at the end). */
    int read (std::vector<float>& out, int frames);

    /** Length of the file in seconds, 0 when unknown. */
    double duration() const { return durationSec; }

private:
    bool decodeMore();
    void close();

    AVFormatContext* fmt = nullptr;
    AVCodecContext* dec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* pkt = nullptr;
    AVFrame* frame = nullptr;
    int streamIndex = -1;
    double durationSec = 0;
    long long skipFrames = 0;   // output frames still to drop after a coarse seek
    long long firstOutput = -1; // stream position (output frames) of the first decoded sample
    long long wantFrom = 0;
    std::vector<float> pending; // decoded but not yet handed out
    size_t pendingPos = 0;
    bool eof = false;
};
} // namespace elvane::video
