#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace elvane::render
{
/** Encodes float frames to MP3 (LAME inside FFmpeg's codec library, 320 kbit/s) with ID3 tags, on a thread
    of its own: write() queues the frames and returns, so encoding runs beside the rest of the render.
    The container's header records the encoder delay and padding, so players trim them and the MP3 is as
    long as the audio given. */
class Mp3Writer
{
public:
    struct Tags
    {
        std::string title, artist, album;
    };

    Mp3Writer();
    ~Mp3Writer();
    Mp3Writer (const Mp3Writer&) = delete;
    Mp3Writer& operator= (const Mp3Writer&) = delete;

    bool open (const std::filesystem::path& file, int sampleRate, int channels, const Tags& tags, std::string& error);

    /** Queues interleaved frames; waits while the encoder is far behind. False after a failure. */
    bool write (const float* interleaved, long frames);

    /** Encodes what is queued, flushes the encoder and finishes the file. */
    bool close (std::string& error);

    /** Frames encoded so far (for progress). */
    long long framesDone() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
} // namespace elvane::render
