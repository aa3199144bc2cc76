/*
 * Names each output a job makes or reads as an OutputClaim, and holds those claims as flock locks
 * on files in the work folder. OutputJob::claim goes through the list in order, keeping one open
 * descriptor in fds for each lock it gets. The first real refusal drops them all, while a lock
 * that can't be made is passed over. release, which the destructor also calls, closes the
 * descriptors.
 */
#include "core/OutputJob.h"

#include "core/Messages.h"
#include "core/PartName.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <regex>
#include <sys/file.h>
#include <unistd.h>

namespace elvane
{
OutputClaim OutputClaim::audio()
{
    return { "audio",
             false,
             tr ("Another job is making this album's Elvane audio — try again when it finishes"),
             tr ("Another job is making a video from this album's Elvane audio — try again when it finishes") };
}

// Keeps the name of audio(), so both use "audio.lock": the reads flag turns the lock into a shared
// one, which readers hold together but a maker can't join.
OutputClaim OutputClaim::audioRead()
{
    auto c = audio();
    c.reads = true;
    return c;
}

// The empty last text means that claim doesn't probe for readers and gives the one busy text.
OutputClaim OutputClaim::video (bool singleFile)
{
    return { "video",
             false,
             singleFile ? tr ("Another job is making this file's video — try again when it finishes")
                        : tr ("Another job is making this album's Elvane video — try again when it finishes"),
             {} };
}

OutputClaim OutputClaim::shorts (bool singleFile)
{
    return { "shorts",
             false,
             singleFile ? tr ("Another job is making this file's Short — try again when it finishes")
                        : tr ("Another job is making this album's Short — try again when it finishes"),
             {} };
}

OutputClaim OutputClaim::thumbnail (bool singleFile)
{
    return { "thumbnail",
             false,
             singleFile ? tr ("Another job is making this file's thumbnail — try again when it finishes")
                        : tr ("Another job is making this album's thumbnail — try again when it finishes"),
             {} };
}

// Track 7 gives "track07", or "track07_vertical" for the vertical video; the two names are
// separate locks, so both videos can be made at once.
OutputClaim OutputClaim::track (int number, bool vertical, bool singleFile)
{
    char name[32];
    std::snprintf (name, sizeof (name), "track%02d%s", number < 0 ? 0 : number, vertical ? "_vertical" : "");
    const auto n = std::to_string (number);
    std::string busy;
    if (singleFile)
        busy = vertical ? tr ("Another job is making this file's vertical video — try again when it finishes")
                        : tr ("Another job is making this file's video — try again when it finishes");
    else
        busy = vertical
                   ? tr ("Another job is making the vertical video of track {0} — try again when it finishes", { n })
                   : tr ("Another job is making the video of track {0} — try again when it finishes", { n });
    return { name, false, busy, {} };
}

OutputJob::OutputJob (const WorkDir& w) : work (w) { }

OutputJob::~OutputJob() { release(); }

// Closing a descriptor lets its lock go, and the lock file itself stays for the next job. Clearing
// the list makes a second call harmless, as when the destructor runs after a refused claim.
void OutputJob::release()
{
    for (int fd : fds)
        ::close (fd);
    fds.clear();
}

bool OutputJob::claim (const std::vector<OutputClaim>& claims, std::string& refusal)
{
    std::string why;
    if (!work.ensure (why))
        return true;
    for (const auto& c : claims)
    {
        // Without O_CLOEXEC a program started by the job would inherit the descriptor and could
        // hold the lock after the job has ended.
        const int fd = ::open (work.file (c.name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            continue;
        // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
        // job.
        if (::flock (fd, (c.reads ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0)
        {
            fds.push_back (fd);
            continue;
        }
        if (errno != EWOULDBLOCK)
        {
            // No locks here: the claim can't be kept, and the unique part names still keep runs apart.
            ::close (fd);
            continue;
        }
        // Refused. When only readers hold it (a shared lock is still to be had), say so.
        const bool read = !c.reads && !c.busyReading.empty() && ::flock (fd, LOCK_SH | LOCK_NB) == 0;
        ::close (fd);
        refusal = read ? c.busyReading : c.busy;
        // Locks taken earlier in the list go too, so a refused job blocks nobody.
        release();
        return false;
    }
    return true;
}

// "Blue_ELVANE_track07.part.4711-9f86d081.mp4" is reduced to "Blue_ELVANE_track07.mp4", which the
// pattern accepts. The finished name by itself gives false, because recognise wants a part or
// temporary marker.
bool OutputJob::isPartOutputName (const std::string& fileName)
{
    // <album>_ELVANE[_kind].<ext>, and <video>_AE for an export folder (see OutputNames).
    static const std::regex output (
        R"(^.+_ELVANE(?:_timestamps|_shorts|_thumbnail|_release|_report|_track\d{2,}(?:_vertical|_thumbnail)?)?(?:\.(?:wav|mp3|txt|mp4|jpg|png|cue)|_AE)$)");
    std::string target;
    return partname::recognise (fileName, &target) && std::regex_match (target, output);
}
} // namespace elvane
