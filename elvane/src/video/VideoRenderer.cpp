#include "video/VideoRenderer.h"

#include "video/FrameSurface.h"
#include "video/SoundAnalyzer.h"
#include "video/Yuv.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <sched.h>
#include <thread>

extern "C"
{
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace elvane::video
{
namespace
{
struct Job
{
    int index = 0;
    SoundFrame sound;
};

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
        sws_setColorspaceDetails (s, sws_getCoefficients (SWS_CS_DEFAULT), 1, coeffs, 0, 0, 1 << 16, 1 << 16);
    }
    return s;
}
} // namespace

namespace
{
// The cores this process may run on (a container or taskset may allow fewer than the machine has).
int usableCores()
{
    cpu_set_t set;
    CPU_ZERO (&set);
    if (sched_getaffinity (0, sizeof (set), &set) == 0 && CPU_COUNT (&set) > 0)
        return CPU_COUNT (&set);
    return (int) std::max (1u, std::thread::hardware_concurrency());
}
} // namespace

int frameCount (double seconds, int fps) { return std::max (1, (int) std::ceil (seconds * fps - 1e-6)); }

RenderResult renderVideo (const RenderRequest& r)
{
    RenderResult res;
    if (r.scene == nullptr || r.timeline == nullptr || r.audio == nullptr)
    {
        res.error = "nothing to render";
        return res;
    }
    const Scene& scene = *r.scene;
    const int W = scene.width(), H = scene.height();
    int outW = 0, outH = 0;
    outputSize (scene.format(), r.scale, outW, outH);
    const int fps = r.fps > 30 ? 60 : 30;
    const int total = frameCount (r.audio->length(), fps);

    EncoderOptions eo;
    eo.width = outW;
    eo.height = outH;
    eo.fps = fps;
    eo.audioRate = AudioStream::rate;
    eo.hardware = r.hardware;
    Mp4Writer writer;
    std::vector<std::string> notes;
    if (!writer.open (r.path, eo, notes, res.error))
        return res;
    // Falling back to the CPU encoder is normal on machines without a video engine, so it is no warning.
    res.encoder = writer.encoderName();
    const int pixFmt = writer.framePixelFormat();

    const int threads = r.threads > 0 ? r.threads : usableCores();
    const size_t maxInFlight = (size_t) threads + 4;

    std::mutex m;
    std::condition_variable cvJobs, cvDone, cvSpace;
    std::deque<Job> jobs;
    std::map<int, FramePtr> done;
    std::vector<FramePtr> spare; // encoded frames come back here, so their buffers are reused
    size_t inFlight = 0;
    bool producing = true;
    std::atomic<bool> failed { false };
    std::string failure;

    auto worker = [&]
    {
        // In FFmpeg's memory: swscale reads whole registers past the end of the canvas's rows.
        Surface canvas = makeFrameSurface (W, H);
        // The common case (1080p into 4:2:0) has its own converter; scaling and other formats go through swscale.
        const bool direct = outW == W && outH == H && pixFmt == AV_PIX_FMT_YUV420P;
        SwsContext* sws = direct ? nullptr : makeScaler (W, H, outW, outH, pixFmt);
        for (;;)
        {
            Job job;
            {
                std::unique_lock<std::mutex> g (m);
                cvJobs.wait (g, [&] { return !jobs.empty() || !producing || failed; });
                if (jobs.empty())
                    break;
                job = std::move (jobs.front());
                jobs.pop_front();
            }
            const double t = (double) job.index / fps;
            scene.drawFrame (canvas.get(), t, job.sound, *r.timeline);
            if (r.tap)
                r.tap (job.index, canvas.get());
            FramePtr f;
            {
                std::lock_guard<std::mutex> g (m);
                if (!spare.empty())
                {
                    f = std::move (spare.back());
                    spare.pop_back();
                }
            }
            bool ok = true;
            if (f)
                ok = av_frame_make_writable (f.get()) >= 0; // an encoder still holding it gets a copy
            else if ((f = makeFrame (pixFmt, outW, outH)))
            {
                f->color_range = AVCOL_RANGE_MPEG;
                f->colorspace = AVCOL_SPC_BT709;
                f->color_primaries = AVCOL_PRI_BT709;
                f->color_trc = AVCOL_TRC_BT709;
            }
            else
                ok = false;
            ok = ok && canvas && (direct || sws != nullptr);
            if (ok)
            {
                const uint8_t* src[4] = { cairo_image_surface_get_data (canvas.get()), nullptr, nullptr, nullptr };
                const int stride[4] = { cairo_image_surface_get_stride (canvas.get()), 0, 0, 0 };
                if (direct)
                    bgraToYuv420 (src[0],
                                  stride[0],
                                  W,
                                  H,
                                  f->data[0],
                                  f->linesize[0],
                                  f->data[1],
                                  f->linesize[1],
                                  f->data[2],
                                  f->linesize[2]);
                else
                    sws_scale (sws, src, stride, 0, H, f->data, f->linesize);
                f->pts = job.index;
            }
            std::lock_guard<std::mutex> g (m);
            if (!ok)
            {
                failed = true;
                failure = "out of memory while drawing frames";
            }
            done[job.index] = std::move (f);
            cvDone.notify_all();
        }
        sws_freeContext (sws);
    };

    std::string encodeError;
    auto encoder = [&]
    {
        for (int next = 0; next < total; ++next)
        {
            FramePtr f;
            {
                std::unique_lock<std::mutex> g (m);
                cvDone.wait (g, [&] { return done.count (next) > 0 || failed; });
                if (failed)
                    return;
                f = std::move (done[next]);
                done.erase (next);
                --inFlight;
                cvSpace.notify_all();
            }
            if (!writer.writeVideo (f.get(), encodeError))
            {
                std::lock_guard<std::mutex> g (m);
                failed = true;
                failure = encodeError;
                cvSpace.notify_all();
                cvJobs.notify_all();
                return;
            }
            {
                std::lock_guard<std::mutex> g (m);
                spare.push_back (std::move (f));
            }
            if (r.progress && (next % 15 == 0 || next + 1 == total))
                r.progress (next + 1, total);
        }
    };

    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back (worker);
    std::thread enc (encoder);

    // The producer: mixes the sound in order, encodes it, and hands each frame its slice of the analysis.
    SoundAnalyzer analyzer (AudioStream::rate, fps);
    const long long audioTotal = r.audio->lengthFrames();
    long long mixed = 0;
    std::vector<float> block;
    std::string audioError;
    const auto mixUpTo = [&] (long long until)
    {
        while (mixed < std::min (until, audioTotal) && !failed)
        {
            const int n = (int) std::min<long long> (2048, audioTotal - mixed);
            r.audio->next (n, block);
            for (const auto& w : r.audio->takeWarnings())
                if (r.warning)
                    r.warning (w);
            analyzer.push (block.data(), n);
            if (!writer.writeAudio (block.data(), n, audioError))
            {
                std::lock_guard<std::mutex> g (m);
                failed = true;
                failure = audioError;
                cvJobs.notify_all();
                cvDone.notify_all();
                return;
            }
            mixed += n;
        }
    };
    for (int k = 0; k < total && !failed; ++k)
    {
        const long long centre = (long long) std::llround ((double) k / fps * AudioStream::rate);
        mixUpTo (centre + analyzer.lookahead());
        Job job;
        job.index = k;
        job.sound = analyzer.frameAt (centre);
        std::unique_lock<std::mutex> g (m);
        cvSpace.wait (g, [&] { return inFlight < maxInFlight || failed; });
        if (failed)
            break;
        ++inFlight;
        jobs.push_back (std::move (job));
        cvJobs.notify_one();
    }
    mixUpTo (audioTotal);
    {
        std::lock_guard<std::mutex> g (m);
        producing = false;
        cvJobs.notify_all();
    }
    enc.join();
    {
        std::lock_guard<std::mutex> g (m);
        producing = false;
        cvJobs.notify_all();
        cvDone.notify_all();
    }
    for (auto& t : pool)
        t.join();
    if (failed)
    {
        res.error = failure;
        return res;
    }
    if (!writer.finish (res.error))
        return res;
    res.ok = true;
    res.frames = total;
    return res;
}
} // namespace elvane::video
