#include "OutsideMeter.h"

#include "audio_support/AudioFixture.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace elvane::test
{
namespace
{
/** ffmpeg's log (its standard error) for the arguments; no shell involved. */
std::string ffmpegLog (const std::vector<std::string>& args)
{
    int code = 0;
    ChildSetup setup;
    setup.readStdout = false; // the meter's summary is on the error output
    return runCaptured (args, code, setup);
}

/** The number after `label` on a line of the text from `from` on; NAN when there is none. */
double numberAfter (const std::string& text, size_t from, const std::string& label)
{
    const size_t at = text.find (label, from);
    if (at == std::string::npos)
        return NAN;
    std::istringstream in (text.substr (at + label.size()));
    double v = NAN;
    return in >> v ? v : NAN;
}
} // namespace

MeterReading ffmpegMeter (const std::filesystem::path& file)
{
    const auto log = ffmpegLog ({ "ffmpeg",
                                  "-hide_banner",
                                  "-nostats",
                                  "-nostdin",
                                  "-i",
                                  file.string(),
                                  "-af",
                                  "ebur128=peak=true",
                                  "-f",
                                  "null",
                                  "-" });
    MeterReading r;
    const size_t summary = log.find ("Summary:");
    if (summary == std::string::npos)
        return r;
    r.lufs = numberAfter (log, summary, " I:");
    const size_t peaks = log.find ("True peak:", summary);
    if (peaks != std::string::npos)
        r.truePeakDb = numberAfter (log, peaks, "Peak:");
    return r;
}
} // namespace elvane::test
