#pragma once

#include "render/Chapters.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace elvane::render
{
/** Encodes float frames to MP3 (LAME inside FFmpeg's codec library, 320 kbit/s CBR) with ID3v2.4 tags and chapters.

    The audio is cut into stretches of about ten seconds that are encoded side by side, each by its own
    encoder that also hears a few frames before and after its stretch, so its first and last frames are
    coded as a single encoder would code them; only the frames of the stretch itself are kept, in order.
    The bit reservoir is off, so no frame borrows bits from a frame of another stretch. The container's
    header records the encoder delay and padding, so players trim them and the MP3 is exactly as long
    as the audio given. */
class Mp3Writer
{
public:
    struct Tags
    {
        std::string title, artist, album;
        /** Written as ID3v2 chapters (CHAP under a CTOC), so players can jump from track to track. */
        std::vector<Chapter> chapters;
    };

    Mp3Writer();
    ~Mp3Writer();
    Mp3Writer (const Mp3Writer&) = delete;
    Mp3Writer& operator= (const Mp3Writer&) = delete;

    /** threads: stretches encoded at once (at least 1). */
    bool open (const std::filesystem::path& file,
               int sampleRate,
               int channels,
               const Tags& tags,
               std::string& error,
               int threads = 4);

    /** Takes interleaved frames; returns when they are queued (waits while too much is in flight). */
    bool write (const float* interleaved, long frames);

    /** Encodes the rest and finishes the file. */
    bool close (std::string& error);

    /** Frames encoded and written so far (for progress). */
    long long framesDone() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
} // namespace elvane::render
