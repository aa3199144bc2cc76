#pragma once

#include "video/FrameSurface.h"
#include "video/Mp4Writer.h"
#include "video/Scene.h"
#include "video/SoundFrame.h"
#include "video/Timeline.h"

#include <atomic>
#include <cairo.h>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SwsContext;

namespace elvane::video
{
/** The three parts of encoding a video that run at once: drawing threads turn sound frames into pictures,
    one encoding thread writes them in order, and the caller (the producer) mixes the sound and hands
    each frame its slice of it. Only a few frames per drawing thread are ever in flight, so memory stays
    flat, and encoded frames come back as spare buffers. The first failure anywhere stops all three. */
class FramePipeline
{
public:
    struct Picture
    {
        int width = 0, height = 0;       ///< the scene's canvas
        int outWidth = 0, outHeight = 0; ///< the encoded frames
        int pixelFormat = 0;
        int fps = 30;
        int total = 0; ///< frames in all
    };

    FramePipeline (const Scene& scene,
                   const Timeline& timeline,
                   Mp4Writer& writer,
                   const Picture& picture,
                   int threads);
    ~FramePipeline();
    FramePipeline (const FramePipeline&) = delete;
    FramePipeline& operator= (const FramePipeline&) = delete;

    /** Sees every drawn picture, on a drawing thread (tests). */
    std::function<void (int frame, cairo_surface_t* picture)> tap;
    /** Frames written so far of all, from the encoding thread. */
    std::function<void (int done, int total)> progress;

    /** Starts the drawing and encoding threads. */
    void start();
    /** Queues frame k with its sound, waiting while too many are in flight; false once the pipeline failed. */
    bool push (int k, SoundFrame sound);
    /** Ends the pipeline: no more frames come; waits for every thread. False with the reason when it failed. */
    bool finish (std::string& error);
    /** Stops everything with a reason (the producer's own failures: the sound). */
    void fail (const std::string& why);
    bool failed() const { return hasFailed; }

private:
    struct Job
    {
        int index = 0;
        SoundFrame sound;
    };

    void drawLoop();
    void encodeLoop();
    bool convert (cairo_surface_t* canvas, SwsContext* sws, bool direct, const Job& job, FramePtr& frame);
    FramePtr takeSpare();
    void failLocked (const std::string& why);

    const Scene& scene;
    const Timeline& timeline;
    Mp4Writer& writer;
    const Picture picture;
    const int threadCount;
    const size_t maxInFlight;

    std::mutex m;
    std::condition_variable cvJobs, cvDone, cvSpace;
    std::deque<Job> jobs;
    std::map<int, FramePtr> done;
    std::vector<FramePtr> spare;
    size_t inFlight = 0;
    bool producing = true;
    std::atomic<bool> hasFailed { false };
    std::string failure;
    std::vector<std::thread> pool;
    std::thread encoder;
};
} // namespace elvane::video
