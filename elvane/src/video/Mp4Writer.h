#pragma once

#include "render/Chapters.h"

#include <mutex>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct AVBufferRef;

namespace elvane::video
{
struct EncoderOptions
{
    int width = 1920, height = 1080, fps = 30;
    int audioRate = 48000;
    int crf = 20;
    std::string preset = "veryfast";
    /** Frame threads of the CPU encoder; 0 leaves it to the encoder (one and a half per core, each holding frames
        of its own). */
    int threads = 0;
    /** Hardware encoders to try first, in order; the CPU encoder (libx264) is always the last resort. */
    std::vector<std::string> hardware;
    /** Written into the file as a chapter list, so players list the track changes. */
    std::vector<render::Chapter> chapters;

    /** The hardware list for ELVANE_HW: "off" = none, anything else ("auto", unset) = VA-API, NVENC, QSV. */
    static std::vector<std::string> hardwareFor (const std::string& elvaneHw);
};

/** H.264 + AAC in MP4 with the index at the front. Video frames come from one thread, audio from another. */
class Mp4Writer
{
public:
    Mp4Writer() = default;
    ~Mp4Writer();
    Mp4Writer (const Mp4Writer&) = delete;
    Mp4Writer& operator= (const Mp4Writer&) = delete;

    /** Opens the file and the encoders; tries the hardware encoders first. notes gets one line per fallback. */
    bool open (const std::string& path, const EncoderOptions& o, std::vector<std::string>& notes, std::string& err);

    /** Name of the video encoder in use. */
    const std::string& encoderName() const { return encName; }

    /** The pixel format the encoder wants its frames in (an AVPixelFormat). */
    int framePixelFormat() const { return swFormat; }

    /** Encodes one video frame (its pts is the frame number). Frames must come in order. */
    bool writeVideo (AVFrame* frame, std::string& err);

    /** Encodes interleaved stereo float samples. Calls must come in order. */
    bool writeAudio (const float* stereo, int frames, std::string& err);

    /** Flushes both encoders, writes the index and closes the file. */
    bool finish (std::string& err);

private:
    bool openVideo (const std::string& name, const EncoderOptions& o, bool probe, std::string& err);
    bool drain (AVCodecContext* c, AVStream* s, std::string& err);
    bool flushAudioBlock (bool last, std::string& err);
    void close();

    AVFormatContext* fmt = nullptr;
    AVCodecContext* venc = nullptr;
    AVCodecContext* aenc = nullptr;
    AVStream* vst = nullptr;
    AVStream* ast = nullptr;
    AVBufferRef* hwDevice = nullptr;
    AVFrame* hwFrame = nullptr;
    AVFrame* aframe = nullptr;
    AVPacket* vpkt = nullptr;
    AVPacket* apkt = nullptr;
    std::string encName;
    std::string file; // the path being written, for what a failure says
    bool withChapters = false;
    int swFormat = 0;
    std::vector<float> audioPending;
    long long audioPts = 0;
    std::mutex muxLock;
    bool headerWritten = false;
    bool finished = false;
};
} // namespace elvane::video
