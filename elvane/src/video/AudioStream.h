#pragma once

#include "audio/Decoder.h"

#include <string>
#include <vector>

namespace elvane::video
{
/** Reads an audio file from a position onwards as interleaved stereo float at the video's rate, a block at a
    time (over the tool's streaming decoder). */
class AudioStream
{
public:
    static constexpr int rate = 48000;

    /** Opens the file and positions it at startSec; false with err on failure. */
    bool open (const std::string& path, double startSec, std::string& err);

    /** Appends up to frames stereo frames to out; returns how many were read (0 at the end or on a failure). */
    int read (std::vector<float>& out, int frames);

    /** Length of the file in seconds, 0 when unknown. */
    double duration() const { return decoder.isOpen() ? decoder.duration() : 0.0; }

private:
    Decoder decoder;
    std::vector<float> block;
};
} // namespace elvane::video
