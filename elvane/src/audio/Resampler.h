#pragma once

#include <memory>
#include <string>
#include <vector>

namespace elvane
{
/** Changes the rate of interleaved float audio fed in chunks (libswresample), for a caller that needs the audio
    at its own rate as well as at another: the decoder gives one rate, this makes the other from it. */
class Resampler
{
public:
    /** draft: the decoder's shorter filter (see Decoder::setDraftResampling), for analysis only. */
    Resampler (int fromRate, int toRate, int channels, bool draft);
    ~Resampler();
    Resampler (const Resampler&) = delete;
    Resampler& operator= (const Resampler&) = delete;

    /** False when the resampler could not start; error says why. */
    bool valid (std::string& error) const;

    /** Replaces out with what the frames make at the new rate (a few frames later than they went in: the
        filter's delay, which flush() gives back at the end). */
    bool process (const float* frames, long count, std::vector<float>& out);
    /** Replaces out with what is still held back. */
    bool flush (std::vector<float>& out);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
} // namespace elvane
