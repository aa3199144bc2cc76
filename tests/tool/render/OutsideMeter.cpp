#include "OutsideMeter.h"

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
    int fds[2];
    if (pipe (fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2 (fds[1], 2);
        close (fds[0]);
        close (fds[1]);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);
        execvp (argv[0], argv.data());
        _exit (127);
    }
    close (fds[1]);
    std::string all;
    char buf[4096];
    for (ssize_t n; (n = read (fds[0], buf, sizeof (buf))) > 0;)
        all.append (buf, static_cast<size_t> (n));
    close (fds[0]);
    int status = 0;
    waitpid (pid, &status, 0);
    return all;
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
