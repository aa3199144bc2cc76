#include "core/OutputJob.h"

#include <fcntl.h>
#include <regex>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace elvane
{
namespace
{
/** Part files of the work folder that only output jobs write. */
const char* const workParts[] = { "shorts_audio.part.wav" };

std::vector<std::string> removeStale (const WorkDir& work)
{
    std::vector<std::string> removed;
    std::error_code ec;
    for (fs::directory_iterator it (work.outputFolder(), ec), end; !ec && it != end; it.increment (ec))
    {
        const auto name = it->path().filename().string();
        if (!OutputJob::isPartOutputName (name))
            continue;
        std::error_code gone;
        fs::remove_all (it->path(), gone);
        if (!gone)
            removed.push_back (name);
    }
    for (const char* name : workParts)
    {
        std::error_code gone;
        if (fs::remove (work.file (name), gone))
            removed.push_back (name);
    }
    return removed;
}
} // namespace

bool OutputJob::isPartOutputName (const std::string& fileName)
{
    // <album>_ELVANE[_kind].part.<ext>, and <video>_AE.part for an export folder (see OutputNames).
    static const std::regex pattern (
        R"(^.+_ELVANE(?:_timestamps|_shorts|_thumbnail|_release|_track\d{2,}(?:_vertical|_thumbnail)?)?(?:\.part\.(?:wav|mp3|txt|mp4|jpg|png)|_AE\.part)$)");
    return std::regex_match (fileName, pattern);
}

OutputJob::OutputJob (const WorkDir& work, std::vector<std::string>& removed)
{
    std::string why;
    if (!work.ensure (why))
        return;
    fd = ::open (work.file ("jobs.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
        removed = removeStale (work);
    // Shared from here on: other jobs may run beside this one, but none may clean up under it.
    ::flock (fd, LOCK_SH);
}

OutputJob::~OutputJob()
{
    if (fd >= 0)
        ::close (fd);
}
} // namespace elvane
