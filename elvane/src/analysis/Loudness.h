#pragma once

#include "audio/LoudnessMeter.h"

#include <memory>
#include <vector>

namespace elvane
{
/** EBU R128 integrated loudness and loudness range over a stream fed in chunks (LoudnessMeter), and the
    loudness of every 100 ms of it. */
class Loudness
{
public:
    Loudness (int sampleRate, int channels);
    ~Loudness();
    Loudness (const Loudness&) = delete;
    Loudness& operator= (const Loudness&) = delete;

    bool valid() const;
    /** Interleaved float frames (one or two channels). */
    void add (const float* frames, long count);
    /** Integrated loudness in LUFS; -70 for silence (below the absolute gate). */
    double integrated() const;
    /** Loudness range in LU; 0 when too short or silent. */
    double range() const;

    /** The loudness of every whole block of blockSeconds so far (LUFS, ungated; -120 for
        digital silence), for following the level through the track. */
    static constexpr double blockSeconds = 0.1;
    const std::vector<float>& blocks() const;
    /** The meter underneath, whose integrated loudness is not finite for silence. */
    const LoudnessMeter& meter() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
} // namespace elvane
