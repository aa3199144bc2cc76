/*
 * Applies gain, optional limiting and a clamp to a long stereo signal, one stretch per
 * asynchronous job. Each job reads its stretch with margins, processes it and cuts the margins
 * off, while the calling thread hands the results to sink in order. A failed read or a false from
 * sink ends the loop.
 */
#include "render/StretchLimiter.h"

#include "render/TruePeakLimiter.h"

#include <algorithm>
#include <deque>
#include <future>

namespace elvane::render
{
bool limitInStretches (const FrameReader& read,
                       long total,
                       const StretchOptions& o,
                       const std::function<bool (const float*, long)>& sink,
                       const std::function<void (long)>& progress)
{
    const long rate = static_cast<long> (o.sampleRate);
    const long stretch = std::max (1L, static_cast<long> (o.stretchSec * o.sampleRate));
    // Plain gain needs no neighbouring frames, so the margins exist only for the limiter.
    const long before = o.limit ? rate : 0L, after = o.limit ? rate / 10 : 0L;
    struct Piece
    {
        std::vector<float> audio;
        bool ok = false;
    };
    auto job = [&] (long a)
    {
        Piece piece;
        // At 44100 with 5 s stretches, a = 441000 gives b = 661500 and a read from 396900 to
        // 665910; the file's ends cut the margins short.
        const long b = std::min (a + stretch, total), from = std::max (0L, a - before),
                   to = std::min (total, b + after);
        std::vector<float> in;
        if (!read (from, to - from, in) || in.size() != static_cast<size_t> (to - from) * 2)
            return piece;
        for (auto& v : in)
            v *= o.gain;
        std::vector<float> out;
        if (o.limit)
        {
            TruePeakLimiter lim (o.sampleRate, 2, o.ceiling);
            lim.process (in.data(), in.size() / 2, out);
            lim.finish (out);
        }
        else
            out.swap (in);
        piece.audio.assign (out.begin() + (a - from) * 2, out.begin() + (b - from) * 2);
        for (auto& v : piece.audio)
            v = std::clamp (v, -1.0f, 1.0f);
        if (o.eachStretch)
            o.eachStretch (static_cast<size_t> (a / stretch), piece.audio.data(), b - a);
        piece.ok = true;
        return piece;
    };

    std::deque<std::future<Piece>> ahead;
    long next = 0, done = 0;
    bool ok = true;
    while (ok && (next < total || !ahead.empty()))
    {
        while (next < total && static_cast<int> (ahead.size()) < std::max (1, o.threads))
        {
            ahead.push_back (std::async (std::launch::async, job, next));
            next += stretch;
        }
        // Waiting for the oldest job keeps the order, and its place is refilled only afterwards,
        // which bounds the stretches held.
        Piece piece = ahead.front().get();
        ahead.pop_front();
        ok = piece.ok && sink (piece.audio.data(), static_cast<long> (piece.audio.size() / 2));
        done += static_cast<long> (piece.audio.size() / 2);
        if (progress)
            progress (done);
    }
    // Jobs still running use this function's locals by reference, so they must end before it
    // returns.
    for (auto& f : ahead)
        f.wait();
    return ok;
}
} // namespace elvane::render
