#pragma once

#include <cmath>
#include <filesystem>

namespace elvane::test
{
/** What a listener's meter reads on a file. */
struct MeterReading
{
    double lufs = NAN, truePeakDb = NAN;
};

/** The summary of ffmpeg's EBU R128 meter (ebur128=peak=true) on the file: its integrated loudness ("I:")
    and true peak ("Peak:" under "True peak:"), to one decimal as it prints them; NAN where it says none. */
MeterReading ffmpegMeter (const std::filesystem::path& file);
} // namespace elvane::test
