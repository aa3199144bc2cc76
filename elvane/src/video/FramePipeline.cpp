/*
 * Turns numbered jobs into encoded video on several threads. push() queues a job, a drawing thread
 * renders and converts it, and the encoding thread takes the results strictly by index, since
 * drawing may finish out of order. One mutex guards the queues, counters and failure state, with
 * separate conditions for waiting on jobs, finished frames and room. Call start(), then push() for
 * the frames, then finish(); the first failure wakes all waiting threads and is what finish()
 * reports.
 */
#include "video/FramePipeline.h"

#include "video/Yuv.h"

extern "C"
{
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace elvane::video
{
namespace
{
/** Frames in flight beyond one per drawing thread, so no thread waits for the encoder's next pick. */
constexpr size_t slackFrames = 4;
/** How often the encoding thread reports progress, in frames. */
constexpr int progressEvery = 15;

// Bilinear is enough when the width stays the same; a changed width uses bicubic. A null result is
// passed on and makes convert() fail.
SwsContext* makeScaler (int sw, int sh, int dw, int dh, int dstFormat)
{
    SwsContext* s = sws_getContext (sw,
                                    sh,
                                    AV_PIX_FMT_BGRA,
                                    dw,
                                    dh,
                                    (AVPixelFormat) dstFormat,
                                    (dw == sw ? SWS_BILINEAR : SWS_BICUBIC) | SWS_ACCURATE_RND,
                                    nullptr,
                                    nullptr,
                                    nullptr);
    if (s != nullptr)
    {
        // Rec. 709 for HD and UHD, limited range, as the stream is tagged.
        const int* coeffs = sws_getCoefficients (SWS_CS_ITU709);
        // The 1 marks the source as full range and the 0 the output as limited; 1 << 16 is 1.0 in
        // fixed point, leaving contrast and saturation unchanged.
        sws_setColorspaceDetails (s, sws_getCoefficients (SWS_CS_DEFAULT), 1, coeffs, 0, 0, 1 << 16, 1 << 16);
    }
    return s;
}
} // namespace

// At least one drawing thread is used; four threads allow 4 + 4 = 8 frames in flight.
FramePipeline::FramePipeline (const Scene& sc, const Timeline& tl, Mp4Writer& w, const Picture& p, int threads)
    : scene (sc), timeline (tl), writer (w), picture (p), threadCount (std::max (1, threads)),
      maxInFlight ((size_t) std::max (1, threads) + slackFrames)
{
}

FramePipeline::~FramePipeline()
{
    // Destroying a joinable std::thread ends the program, so an unfinished run is failed first,
    // which wakes the waiting threads, and then joined.
    std::string ignored;
    if (encoder.joinable() || !pool.empty())
    {
        fail ("stopped");
        finish (ignored);
    }
}

void FramePipeline::start()
{
    for (int i = 0; i < threadCount; ++i)
        pool.emplace_back ([this] { drawLoop(); });
    encoder = std::thread ([this] { encodeLoop(); });
}

// The caller must hold the mutex. Only the first reason is kept, as later failures are often its
// consequences.
void FramePipeline::failLocked (const std::string& why)
{
    if (!hasFailed)
        failure = why;
    hasFailed = true;
    cvJobs.notify_all();
    cvDone.notify_all();
    cvSpace.notify_all();
}

void FramePipeline::fail (const std::string& why)
{
    std::lock_guard<std::mutex> g (m);
    failLocked (why);
}

FramePtr FramePipeline::takeSpare()
{
    std::lock_guard<std::mutex> g (m);
    if (spare.empty())
        return {};
    FramePtr f = std::move (spare.back());
    spare.pop_back();
    return f;
}

bool FramePipeline::convert (cairo_surface_t* canvas, SwsContext* sws, bool direct, const Job& job, FramePtr& f)
{
    bool ok = true;
    if ((f = takeSpare()))
        ok = av_frame_make_writable (f.get()) >= 0; // an encoder still holding it gets a copy
    else if ((f = makeFrame (picture.pixelFormat, picture.outWidth, picture.outHeight)))
    {
        // Set on new frames only; recycled ones still carry these tags.
        f->color_range = AVCOL_RANGE_MPEG;
        f->colorspace = AVCOL_SPC_BT709;
        f->color_primaries = AVCOL_PRI_BT709;
        f->color_trc = AVCOL_TRC_BT709;
    }
    else
        ok = false;
    if (!ok || canvas == nullptr || (!direct && sws == nullptr))
        return false;
    const uint8_t* src[4] = { cairo_image_surface_get_data (canvas), nullptr, nullptr, nullptr };
    const int stride[4] = { cairo_image_surface_get_stride (canvas), 0, 0, 0 };
    if (direct)
        bgraToYuv420 (src[0],
                      stride[0],
                      picture.width,
                      picture.height,
                      f->data[0],
                      f->linesize[0],
                      f->data[1],
                      f->linesize[1],
                      f->data[2],
                      f->linesize[2]);
    else
        sws_scale (sws, src, stride, 0, picture.height, f->data, f->linesize);
    // Also replaces the old timestamp of a recycled frame.
    f->pts = job.index;
    return true;
}

// Each thread owns its canvas and scaler, but the scene and timeline are shared, so drawFrame()
// runs on them from several threads at once.
void FramePipeline::drawLoop()
{
    // In FFmpeg's memory: swscale reads whole registers past the end of the canvas's rows.
    Surface canvas = makeFrameSurface (picture.width, picture.height);
    // The common case (1080p into 4:2:0) has its own converter; scaling and other formats go through swscale.
    const bool direct = picture.outWidth == picture.width && picture.outHeight == picture.height
                        && picture.pixelFormat == AV_PIX_FMT_YUV420P;
    SwsContext* sws =
        direct ? nullptr
               : makeScaler (picture.width, picture.height, picture.outWidth, picture.outHeight, picture.pixelFormat);
    for (;;)
    {
        Job job;
        {
            std::unique_lock<std::mutex> g (m);
            cvJobs.wait (g, [&] { return !jobs.empty() || !producing || hasFailed; });
            // Only an empty queue ends the thread, so jobs queued before finish() are still drawn.
            if (jobs.empty())
                break;
            job = std::move (jobs.front());
            jobs.pop_front();
        }
        // The index gives the time: frame 45 at 30 frames per second is drawn at 1.5 seconds.
        scene.drawFrame (canvas.get(), (double) job.index / picture.fps, job.sound, timeline);
        // Called outside the lock on the drawing thread, so calls can overlap and arrive out of
        // frame order.
        if (tap)
            tap (job.index, canvas.get());
        FramePtr f;
        const bool ok = convert (canvas.get(), sws, direct, job, f);
        std::lock_guard<std::mutex> g (m);
        if (!ok)
            failLocked ("out of memory while drawing frames");
        // After a failed conversion this may be empty, but the failure was set under the same
        // lock, so the encoder returns before taking it.
        done[job.index] = std::move (f);
        cvDone.notify_all();
    }
    sws_freeContext (sws);
}

void FramePipeline::encodeLoop()
{
    std::string error;
    // Waits for each index from 0 to total - 1, so without a failure all of them must be pushed.
    for (int next = 0; next < picture.total; ++next)
    {
        FramePtr f;
        {
            std::unique_lock<std::mutex> g (m);
            cvDone.wait (g, [&] { return done.count (next) > 0 || hasFailed; });
            if (hasFailed)
                return;
            f = std::move (done[next]);
            done.erase (next);
            // Room is freed when the encoder takes a frame, not when drawing ends, which bounds
            // the finished frames waiting here too.
            --inFlight;
            cvSpace.notify_all();
        }
        if (!writer.writeVideo (f.get(), error))
        {
            fail (error);
            return;
        }
        {
            std::lock_guard<std::mutex> g (m);
            spare.push_back (std::move (f));
        }
        // With 40 frames the reports are 1, 16, 31 and 40.
        if (progress && (next % progressEvery == 0 || next + 1 == picture.total))
            progress (next + 1, picture.total);
    }
}

bool FramePipeline::push (int k, SoundFrame sound)
{
    std::unique_lock<std::mutex> g (m);
    // Blocks the producer while the limit is reached; a failure releases it with false.
    cvSpace.wait (g, [&] { return inFlight < maxInFlight || hasFailed; });
    if (hasFailed)
        return false;
    ++inFlight;
    jobs.push_back ({ k, std::move (sound) });
    cvJobs.notify_one();
    return true;
}

bool FramePipeline::finish (std::string& error)
{
    {
        std::lock_guard<std::mutex> g (m);
        producing = false;
        cvJobs.notify_all();
    }
    // The encoder is joined first because it needs the drawing threads to deliver its remaining
    // frames.
    if (encoder.joinable())
        encoder.join();
    {
        // The encoder is gone: drawing threads still waiting for room or work must not wait for it.
        std::lock_guard<std::mutex> g (m);
        cvJobs.notify_all();
        cvDone.notify_all();
    }
    for (auto& t : pool)
        t.join();
    // With the pool empty and the encoder joined, the destructor has nothing left to stop.
    pool.clear();
    if (hasFailed)
        error = failure;
    return !hasFailed;
}
} // namespace elvane::video
