#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace elvane::render
{
/** What the render needs to know of a track file before decoding it. */
struct TrackProbe
{
    bool ok = false;
    double duration = 0;
    int sampleRate = 0;
    std::string error;
    /** How the analysis found the file damaged, said in the user's language; empty when whole or not known. */
    std::string damage;
};

/** Opens the file for its length and rate (no audio is decoded). With the work folder's analysis cache, a file
    unchanged since it was analysed lasts as long as its audio could be decoded then (a file cut short ends where
    its audio ends, not where its header says), and its damage is known. */
TrackProbe probeTrack (const std::filesystem::path& file, const std::filesystem::path& analysisCache = {});

/** The rate the demo is made at: the most common rate of the tracks (the higher one on a tie), 44100
    when none is known. */
int demoSampleRate (const std::vector<int>& trackRates);

/** Decodes `frames` stereo frames of the file from second `from` on, at `rate`, into out (interleaved).
    Frames past the end of the audio are silence. False with a message when the file cannot be read. */
bool decodeSpan (const std::filesystem::path& file,
                 double from,
                 long frames,
                 int rate,
                 std::vector<float>& out,
                 std::string& error);
/** Decodes the same span as decodeSpan a chunk at a time and hands each chunk (interleaved stereo) to
    take, so a span can be measured without holding it. */
bool streamSpan (const std::filesystem::path& file,
                 double from,
                 long frames,
                 int rate,
                 const std::function<void (const float*, long)>& take,
                 std::string& error);
} // namespace elvane::render
