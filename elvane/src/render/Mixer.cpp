/*
 * Turns a plan of sections into one stream of frames. Workers load and shape the needed parts, and
 * the calling thread takes the results in layout order, first flushing the mix up to a section's
 * start and then adding the section. The layout must therefore rise by demoStart: a section
 * starting before its predecessor would lose the frames already flushed. Sink and progress run
 * only on the calling thread.
 */
#include "render/Mixer.h"

#include <algorithm>
#include <deque>
#include <future>

namespace elvane::render
{
namespace
{
struct Loaded
{
    std::vector<float> audio;
    std::string error;
    bool ok = false;
};
} // namespace

bool mixSections (const MixRequest& r,
                  const SectionLoader& load,
                  const MixBuffer::Sink& sink,
                  const std::function<void (size_t, size_t)>& progress,
                  std::string& error)
{
    std::vector<size_t> needed;
    for (size_t i = 0; i < r.layout.size(); ++i)
    {
        const auto& f = r.layout[i];
        if (f.demoStart < r.end && f.demoStart + f.frames > r.begin)
            needed.push_back (i);
    }

    // The part of each section that the range needs.
    auto window = [&] (size_t index)
    {
        const auto& f = r.layout[index];
        // For a range from 10000 and a section at 4000, from is 10000 - 4000 - 4096 = 1904. The
        // lead-in is shaped but not heard: MixBuffer drops it, as it lies before begin.
        const long from = std::clamp (r.begin - f.demoStart - mixPrerollFrames, 0L, f.frames);
        const long to = std::clamp (r.end - f.demoStart, from, f.frames);
        return std::pair<long, long> (from, to);
    };
    auto start = [&] (size_t index)
    {
        // index is copied because start returns while the worker may still need it; load, r and
        // window are references, so no worker may outlive this call.
        return std::async (std::launch::async,
                           [&, index]
                           {
                               Loaded l;
                               const auto [from, to] = window (index);
                               l.ok = load (index, from, to - from, l.audio, l.error);
                               if (l.ok)
                               {
                                   // Pads a short load with silence and cuts a long one, so the
                                   // shaping gets exactly the window.
                                   l.audio.resize (static_cast<size_t> (to - from) * static_cast<size_t> (r.channels),
                                                   0.0f);
                                   shapeSection (l.audio, r.channels, r.sampleRate, r.layout[index], r.shape, from);
                               }
                               return l;
                           });
    };

    MixBuffer mix (r.channels, r.begin);
    // Hand out only the requested range: the sink sees frames from begin to end.
    auto bounded = [&] (long upTo) { return mix.flush (std::min (upTo, r.end), sink); };

    std::deque<std::future<Loaded>> ahead;
    size_t next = 0;
    // At least one, or ahead.front() below would be called on an empty queue.
    const size_t inFlight = static_cast<size_t> (std::max (1, r.threads));
    for (size_t k = 0; k < needed.size(); ++k)
    {
        while (next < needed.size() && ahead.size() < inFlight)
            ahead.push_back (start (needed[next++]));
        Loaded l = ahead.front().get();
        ahead.pop_front();
        if (!l.ok)
        {
            error = l.error;
            for (auto& f : ahead)
                f.wait();
            return false;
        }
        const size_t index = needed[k];
        const auto& f = r.layout[index];
        // Everything before this section's first frame is final now.
        if (!bounded (f.demoStart))
        {
            error = "couldn't write the mix";
            for (auto& fut : ahead)
                fut.wait();
            return false;
        }
        const long from = window (index).first;
        mix.add (
            f.demoStart + from, l.audio.data(), static_cast<long> (l.audio.size()) / r.channels, r.gains.at (index));
        if (progress)
            progress (k + 1, needed.size());
    }
    // Hands out what is left of the last sections, and silence where the range reaches further.
    if (!bounded (r.end))
    {
        error = "couldn't write the mix";
        return false;
    }
    return true;
}
} // namespace elvane::render
