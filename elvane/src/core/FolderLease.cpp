#include "core/FolderLease.h"

#include "core/OutputJob.h"
#include "core/PartName.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace elvane
{
namespace
{
constexpr const char* lockName = "jobs.lock";

/** Removes the entries of folder whose names `stale` picks; their names, after prefix, go into removed. */
template <typename Pick>
void removeFrom (const fs::path& folder, const std::string& prefix, Pick stale, std::vector<std::string>& removed)
{
    std::error_code ec;
    for (fs::directory_iterator it (folder, ec), end; !ec && it != end; it.increment (ec))
    {
        const auto name = it->path().filename().string();
        if (!stale (name))
            continue;
        std::error_code gone;
        fs::remove_all (it->path(), gone);
        if (!gone)
            removed.push_back (prefix + name);
    }
}

std::vector<std::string> removeStale (const WorkDir& work)
{
    std::vector<std::string> removed;
    removeFrom (work.outputFolder(), "", OutputJob::isPartOutputName, removed);

    const auto isPart = [] (const std::string& name) { return partname::recognise (name); };
    const std::string workName = work.dir().filename().string() + "/";
    removeFrom (work.dir(), workName, isPart, removed);
    std::error_code ec;
    for (fs::directory_iterator it (work.dir(), ec), end; !ec && it != end; it.increment (ec))
        if (std::error_code dirEc; it->is_directory (dirEc) && !it->is_symlink (dirEc))
            removeFrom (it->path(), workName + it->path().filename().string() + "/", isPart, removed);
    return removed;
}
} // namespace

FolderLease::FolderLease (const WorkDir& w) : work (w)
{
    std::error_code ec;
    if (!fs::is_directory (work.dir(), ec))
        return;
    fd = ::open (work.file (lockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0)
        ::flock (fd, LOCK_SH);
}

FolderLease::~FolderLease()
{
    if (fd >= 0)
        ::close (fd);
}

std::vector<std::string> FolderLease::cleanUp()
{
    std::string why;
    if (fd < 0 && work.ensure (why))
        fd = ::open (work.file (lockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return {};
    std::vector<std::string> removed;
    if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
        removed = removeStale (work);
    // Shared from here on (a refused change lets go of the shared lock too): other runs may use the folder
    // beside this one, but none may clean up under it.
    ::flock (fd, LOCK_SH);
    return removed;
}
} // namespace elvane
