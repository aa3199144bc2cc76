#pragma once

#include <functional>
#include <vector>

namespace elvane::render
{
/** Sums shaped sections at their demo positions and hands out the frames that no later section can
    touch any more, so only the sections that overlap stay in memory. */
class MixBuffer
{
public:
    using Sink = std::function<bool (const float* frames, long count)>;

    explicit MixBuffer (int channels, long firstFrame = 0) : ch (static_cast<size_t> (channels)), base (firstFrame) { }

    /** Adds audio (interleaved) times gain, its first frame at demo frame `at`. Frames before the part
        already handed out are dropped. */
    void add (long at, const float* audio, long frames, float gain);

    /** Hands out every frame before `upTo` (silence where nothing was added). False when the sink fails. */
    bool flush (long upTo, const Sink& sink);

    long flushedUpTo() const { return base; }

private:
    size_t ch;
    long base;
    std::vector<float> acc; // frames from base on
};
} // namespace elvane::render
