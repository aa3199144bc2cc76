#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace elvane::test
{
/** A sine tone, interleaved, the same in every channel. */
std::vector<float> sineTone (double freq, double seconds, int rate, int channels, float amplitude = 0.3f);

/** `seconds` of interleaved stereo at `rate` from a formula of time, channel and a noise value in [-1, 1), the
    noise the same on every run for a seed. */
std::vector<float> stereoOf (double seconds,
                             int rate,
                             const std::function<double (double t, int channel, double noise)>& sample,
                             uint32_t seed = 7);

/** Decodes a file to interleaved stereo at the rate given; empty when it can't be read. */
std::vector<float> decodeAll (const std::filesystem::path& file, int rate = 44100);

/** Writes 16-bit PCM WAV. */
bool writeWav (const std::filesystem::path& file, const std::vector<float>& interleaved, int rate, int channels);

/** Converts a WAV with the ffmpeg command-line tool into the format of `out`'s extension, with
    metadata tags and optionally an attached cover picture. No shell is involved. */
bool encodeWith (const std::filesystem::path& wav,
                 const std::filesystem::path& out,
                 const std::vector<std::pair<std::string, std::string>>& tags = {},
                 const std::filesystem::path& cover = {});

/** Ways to damage an encoded file, as disks, downloads and copy programs do. */
namespace damage
{
/** Keeps only the first `share` of the file's bytes (a copy cut off). */
bool truncate (const std::filesystem::path& file, double share);
/** Overwrites `share` of the bytes from the middle on with noise (a bad block; the length stays). */
bool garble (const std::filesystem::path& file, double share);
/** Breaks the Ogg pages that start between `from` and `to` (shares of the file) by smashing their headers;
    returns how many were broken. */
int breakOggPages (const std::filesystem::path& file, double from, double to);
} // namespace damage

/** What a child gets besides its arguments: environment entries, which of its outputs are read, and
    anything else to set up in the child before it starts (limits, signals). */
struct ChildSetup
{
    std::vector<std::pair<std::string, std::string>> env;
    bool readStdout = true, readStderr = true; // what is not read goes to /dev/null
    std::function<void()> inChild;
};

/** Runs a program (argv[0] looked up in PATH, no shell involved) and returns what it wrote to the outputs
    read; code is its exit status, 128 + the signal when one ended it, -1 when it could not start. */
std::string runCaptured (const std::vector<std::string>& argv, int& code, const ChildSetup& setup = {});

/** Starts a program with its output thrown away; returns its pid, or -1. */
int spawnQuiet (const std::vector<std::string>& argv);
/** Runs a program with its output thrown away; true on exit 0. */
bool runQuiet (const std::vector<std::string>& argv);
} // namespace elvane::test
