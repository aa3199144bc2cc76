#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace elvane::test
{
/** A sine tone, interleaved, the same in every channel. */
std::vector<float> sineTone (double freq, double seconds, int rate, int channels, float amplitude = 0.3f);

/** Writes 16-bit PCM WAV. */
bool writeWav (const std::filesystem::path& file, const std::vector<float>& interleaved, int rate, int channels);

/** Converts a WAV with the ffmpeg command-line tool into the format of `out`'s extension, with
    metadata tags and optionally an attached cover picture. No shell is involved. */
bool encodeWith (const std::filesystem::path& wav,
                 const std::filesystem::path& out,
                 const std::vector<std::pair<std::string, std::string>>& tags = {},
                 const std::filesystem::path& cover = {});

/** Runs a program (argv[0] looked up in PATH) with its output discarded; true on exit 0. */
/** Starts a program with its output thrown away; returns its pid, or -1. */
int spawnQuiet (const std::vector<std::string>& argv);
bool runQuiet (const std::vector<std::string>& argv);
} // namespace elvane::test
