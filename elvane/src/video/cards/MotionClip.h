#pragma once

#include "video/Surface.h"

#include <cairo.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace elvane::video::cards
{
/** A logo motion video with a transparent background (WebM VP9 with alpha, QuickTime ProRes 4444 or
    Animation), decoded front to back as the frames are asked for and scaled to the size it is shown at.
    Only a window of frames is kept, so memory does not grow with the clip; its last frame holds after its
    end. Thread-safe: frames may be asked for from several drawing threads at once. */
class MotionClip
{
public:
    MotionClip();
    ~MotionClip();
    MotionClip (const MotionClip&) = delete;
    MotionClip& operator= (const MotionClip&) = delete;

    /** Opens the file; its frames will fit into boxW x boxH. False with the reason when it can't be used. */
    bool open (const std::string& path, double boxW, double boxH, std::string& err);

    int width() const { return outW; }
    int height() const { return outH; }
    /** Seconds of the clip (from its container; 0 when unknown). */
    double duration() const { return seconds; }
    /** Whether the frames carry transparency. */
    bool hasAlpha() const { return alpha; }

    /** The frame shown at t seconds into the clip (the first before it starts, the last after it ends). */
    std::shared_ptr<const Surface> frameAt (double t) const;

private:
    struct Frame
    {
        double at = 0;
        std::shared_ptr<const Surface> picture;
    };
    bool reopen() const;
    void close() const;
    /** Decodes the next frame into `next`; false at the end of the clip. */
    bool decodeNext (Frame& next) const;
    std::shared_ptr<const Surface> convert (const AVFrame* f) const;

    std::string path;
    int outW = 0, outH = 0;
    double seconds = 0;
    mutable bool alpha = false;

    mutable std::mutex lock;
    mutable AVFormatContext* fmt = nullptr;
    mutable AVCodecContext* dec = nullptr;
    mutable AVFrame* frame = nullptr;
    mutable AVPacket* packet = nullptr;
    mutable SwsContext* sws = nullptr;
    mutable int stream = -1;
    mutable bool ended = false, draining = false;
    mutable std::vector<Frame> window; // decoded frames in order, the newest last
    mutable Frame last;                // the final frame, once the end was reached
};
} // namespace elvane::video::cards
