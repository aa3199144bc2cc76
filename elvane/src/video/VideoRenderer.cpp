#include "video/VideoRenderer.h"

#include "core/ParallelFor.h"
#include "video/FramePipeline.h"
#include "video/SoundAnalyzer.h"

#include <algorithm>
#include <cmath>

namespace elvane::video
{
namespace
{
/** The producer: mixes the sound in order, encodes it, and hands each frame its slice of the analysis. */
void produceFrames (const RenderRequest& r,
                    Mp4Writer& writer,
                    FramePipeline& pipeline,
                    const FramePipeline::Picture& picture)
{
    constexpr int blockFrames = 2048;
    SoundAnalyzer analyzer (AudioStream::rate, picture.fps);
    const long long audioTotal = r.audio->lengthFrames();
    long long mixed = 0;
    std::vector<float> block;
    const auto mixUpTo = [&] (long long until)
    {
        std::string error;
        while (mixed < std::min (until, audioTotal) && !pipeline.failed())
        {
            const int n = (int) std::min<long long> (blockFrames, audioTotal - mixed);
            r.audio->next (n, block);
            for (const auto& w : r.audio->takeWarnings())
                if (r.warning)
                    r.warning (w);
            analyzer.push (block.data(), n);
            if (!writer.writeAudio (block.data(), n, error))
            {
                pipeline.fail (error);
                return;
            }
            mixed += n;
        }
    };
    for (int k = 0; k < picture.total && !pipeline.failed(); ++k)
    {
        const long long centre = (long long) std::llround ((double) k / picture.fps * AudioStream::rate);
        mixUpTo (centre + analyzer.lookahead());
        if (!pipeline.push (k, analyzer.frameAt (centre)))
            break;
    }
    mixUpTo (audioTotal);
}
} // namespace

CoreShare shareCores (int cores)
{
    // Each of x264's frame threads holds frames of its own (with their lookahead and half-pel planes, some 15 MB
    // at 1080p): left to itself it starts one and a half per core, near a gigabyte on a large machine, for
    // little more speed than a handful gives. Drawing a frame costs about a third of encoding it, so fewer
    // drawing threads keep the encoder fed.
    constexpr int mostEncoding = 6, mostDrawing = 4;
    cores = std::max (1, cores);
    return { std::min (cores, mostDrawing), std::min (cores, mostEncoding) };
}

int frameCount (double seconds, int fps) { return std::max (1, (int) std::ceil (seconds * fps - 1e-6)); }

RenderResult renderVideo (const RenderRequest& r)
{
    RenderResult res;
    if (r.scene == nullptr || r.timeline == nullptr || r.audio == nullptr)
    {
        res.error = "nothing to render";
        return res;
    }
    FramePipeline::Picture picture;
    picture.width = r.scene->width();
    picture.height = r.scene->height();
    outputSize (r.scene->format(), r.scale, picture.outWidth, picture.outHeight);
    picture.fps = r.fps > 30 ? 60 : 30;
    picture.total = frameCount (r.audio->length(), picture.fps);

    EncoderOptions eo;
    eo.width = picture.outWidth;
    eo.height = picture.outHeight;
    eo.fps = picture.fps;
    eo.audioRate = AudioStream::rate;
    eo.hardware = r.hardware;
    const CoreShare share = shareCores (usableCores());
    eo.threads = share.encoding;
    eo.chapters = r.timeline->chapters();
    Mp4Writer writer;
    std::vector<std::string> notes;
    if (!writer.open (r.path, eo, notes, res.error))
        return res;
    // Falling back to the CPU encoder is normal on machines without a video engine, so it is no warning.
    res.encoder = writer.encoderName();
    picture.pixelFormat = writer.framePixelFormat();

    FramePipeline pipeline (*r.scene, *r.timeline, writer, picture, r.threads > 0 ? r.threads : share.drawing);
    pipeline.tap = r.tap;
    pipeline.progress = r.progress;
    pipeline.start();
    produceFrames (r, writer, pipeline, picture);
    if (!pipeline.finish (res.error) || !writer.finish (res.error))
        return res;
    res.ok = true;
    res.frames = picture.total;
    return res;
}
} // namespace elvane::video
