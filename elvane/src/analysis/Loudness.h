#pragma once

#include <memory>

namespace elvane
{
/** EBU R128 integrated loudness and loudness range over a stream fed in chunks (libebur128). */
class Loudness
{
public:
    Loudness (int sampleRate, int channels);
    ~Loudness();
    Loudness (const Loudness&) = delete;
    Loudness& operator= (const Loudness&) = delete;

    bool valid() const;
    /** Interleaved float frames. */
    void add (const float* frames, long count);
    /** Integrated loudness in LUFS; -70 for silence (below the absolute gate). */
    double integrated() const;
    /** Loudness range in LU; 0 when too short or silent. */
    double range() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
} // namespace elvane
