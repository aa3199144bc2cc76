#include "core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace elvane
{
bool writeFileAtomic (const std::filesystem::path& file, const std::string& data, std::string& error)
{
    const auto tmp = file.string() + ".tmp" + std::to_string ((long) getpid());
    const int fd = ::open (tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        error = "cannot write " + file.string() + ": " + std::strerror (errno);
        return false;
    }

    size_t done = 0;
    while (done < data.size())
    {
        const auto n = ::write (fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            error = "cannot write " + file.string() + ": " + std::strerror (errno);
            ::close (fd);
            ::unlink (tmp.c_str());
            return false;
        }
        done += (size_t) n;
    }

    if (::fsync (fd) != 0 || ::close (fd) != 0)
    {
        error = "cannot write " + file.string() + ": " + std::strerror (errno);
        ::unlink (tmp.c_str());
        return false;
    }

    if (std::rename (tmp.c_str(), file.c_str()) != 0)
    {
        error = "cannot replace " + file.string() + ": " + std::strerror (errno);
        ::unlink (tmp.c_str());
        return false;
    }
    return true;
}
} // namespace elvane
