#pragma once

#include <functional>
#include <vector>

namespace elvane::render
{
/** Reads `count` interleaved stereo frames from frame `from` on; false when it cannot. Called from worker
    threads at the same time, so it must be safe for that (a positioned read, for instance). */
using FrameReader = std::function<bool (long from, long count, std::vector<float>& out)>;

struct StretchOptions
{
    double sampleRate = 44100;
    float gain = 1.0f;       ///< applied before limiting
    bool limit = true;       ///< through the true-peak limiter; otherwise gain only
    double ceiling = 0.89;   ///< linear true-peak ceiling of the limiter
    int threads = 4;         ///< stretches worked on at once
    double stretchSec = 5.0; ///< length of a stretch
    /** When set, also gets each stretch as it is finished, on the thread that made it: its number from 0 and
        its frames. Stretches come in any order, but stretch n is done before stretch n + threads starts. */
    std::function<void (size_t stretch, const float* frames, long count)> eachStretch;
};

/** Applies the gain and the limiter to `total` frames and hands them to sink in order, clamped to full
    scale. The frames are worked on in stretches side by side; each limiter starts a second before its
    stretch and looks a little past it, so its gain has settled where its stretch begins and it sees the
    peaks just after, and the result matches one limiter run over the whole. progress gets the frames done. */
bool limitInStretches (const FrameReader& read,
                       long total,
                       const StretchOptions& options,
                       const std::function<bool (const float*, long)>& sink,
                       const std::function<void (long)>& progress);
} // namespace elvane::render
