#include "core/AtomicFile.h"

#include "core/PartName.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace elvane
{
namespace
{
/** Writes and syncs path; a failure names `shown` (the file the user knows) and removes path. */
bool writeAll (const std::filesystem::path& path,
               const std::filesystem::path& shown,
               const std::string& data,
               std::string& error)
{
    const int fd = ::open (path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = "cannot write " + shown.string() + ": " + std::strerror (errno);
        return false;
    }
    bool ok = true;
    for (size_t done = 0; ok && done < data.size();)
    {
        const auto n = ::write (fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += ok ? (size_t) n : 0;
    }
    ok = ok && ::fsync (fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close (fd) == 0;
    if (ok && closed)
        return true;
    error = "cannot write " + shown.string() + ": " + std::strerror (ok ? errno : writeErrno);
    ::unlink (path.c_str());
    return false;
}
} // namespace

bool writeFileWhole (const std::filesystem::path& file, const std::string& data, std::string& error)
{
    return writeAll (file, file, data, error);
}

bool writeFileAtomic (const std::filesystem::path& file, const std::string& data, std::string& error)
{
    // A name of its own per call: threads of one run may write the same file side by side.
    const auto tmp = partname::of (file, partname::nextSerial());
    if (!writeAll (tmp, file, data, error))
        return false;
    if (std::rename (tmp.c_str(), file.c_str()) != 0)
    {
        error = "cannot replace " + file.string() + ": " + std::strerror (errno);
        ::unlink (tmp.c_str());
        return false;
    }
    return true;
}
} // namespace elvane
