#pragma once

#include "audio/DecodeDamage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace elvane
{
/** Names read from a file's tags; empty / 0 when absent. */
struct AudioTags
{
    std::string title, artist, album, albumArtist, date;
    int trackNumber = 0; // "3" or "3/12" → 3
    int discNumber = 0;
};

/** An embedded picture: the encoded bytes and the matching extension (".jpg", ".png", ...). */
struct Artwork
{
    std::vector<uint8_t> data;
    std::string extension;
};

/** Streaming decoder over FFmpeg for every format the tool reads. Audio is delivered in
    chunks as interleaved float at the sample rate and channel count asked for, so memory
    stays small whatever the file's length. Failures are values: false / -1 and lastError(). */
class Decoder
{
public:
    Decoder();
    ~Decoder();
    Decoder (const Decoder&) = delete;
    Decoder& operator= (const Decoder&) = delete;

    /** Decoding threads for the files opened from now on (default 1: callers that work on
        several files at once already keep every core busy). */
    void setThreads (int threads);

    /** Opens the file and its best audio stream. Output defaults to the file's rate, stereo. */
    bool open (const std::filesystem::path& file, std::string& error);
    void close();
    bool isOpen() const;

    /** Length in seconds from the container (0 when unknown); decoding gives the exact count. */
    double duration() const;
    int sourceSampleRate() const;
    int sourceChannels() const;
    const AudioTags& tags() const;

    /** The attached picture (cover art) of the file, if any. */
    bool artwork (Artwork& out) const;

    /** Chooses the output format of read(); takes effect from the next read. */
    bool setOutput (int sampleRate, int channels, std::string& error);

    /** A shorter resampling filter: about half the cost, with some aliasing near the top of
        the band. Good enough for analysis; leave it off for anything that is heard. */
    void setDraftResampling (bool draft);
    int outputSampleRate() const;
    int outputChannels() const;

    /** Moves to the given second; the next read starts there (to within a few samples). */
    bool seek (double seconds, std::string& error);

    /** Reads up to maxFrames frames (maxFrames × channels floats) into out. Returns the
        number of frames read, 0 at the end of the stream, -1 on a failure (lastError()). */
    long read (float* out, long maxFrames);

    /** Number of packets that could not be decoded and were skipped so far. */
    int damagedPackets() const;
    /** The length the file gives is its own, not guessed from its bit rate. */
    bool lengthIsExact() const;
    /** Whether the file is damaged, judged from a read of the whole file from its start (after a seek it only
        describes the read since). Stretches the file's timestamps skip are filled with silence as they come,
        so what follows keeps its place in time, as a seek would find it. */
    DecodeDamage damage() const;
    const std::string& lastError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
} // namespace elvane
