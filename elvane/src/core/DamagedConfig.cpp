/*
 * Keeps a copy of a damaged configuration file so that it can be replaced without loss.
 * keepDamaged first asks earlierCopy for a copy with the same bytes, which spares a new one at
 * every attempt to save over the same damage. Otherwise it tries names from damagedName until one
 * is free, then copies and syncs the bytes. isDamagedName has to accept whatever damagedName
 * builds, or earlier copies would not be found; both use the same prefix and suffix.
 */
#include "core/DamagedConfig.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace elvane::config
{
namespace
{
constexpr const char* prefix = "config.damaged-";
constexpr const char* suffix = ".json";

/** A file descriptor closed on every way out. */
struct Fd
{
    int fd = -1;
    explicit Fd (int f) : fd (f) { }
    ~Fd()
    {
        if (fd >= 0)
            ::close (fd);
    }
    // Not copyable, since two owners would close the same descriptor twice.
    Fd (const Fd&) = delete;
    Fd& operator= (const Fd&) = delete;
};

// A read interrupted by a signal is repeated. End of file is a success with `got` at 0, so callers
// must test for it.
bool readSome (int fd, char* into, size_t size, ssize_t& got)
{
    do
        got = ::read (fd, into, size);
    while (got < 0 && errno == EINTR);
    return got >= 0;
}

// write may take only part of the data, so the rest is offered again until nothing is left.
bool writeAll (int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        const auto n = ::write (fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= (size_t) n;
    }
    return true;
}

/** Whether two files hold the same bytes (read in step, so a large file costs no memory). */
bool sameBytes (const fs::path& a, const fs::path& b)
{
    // Any error counts as different, which at worst costs one more copy; a false match would lose
    // the user's file.
    std::error_code ec1, ec2;
    const auto sizeA = fs::file_size (a, ec1), sizeB = fs::file_size (b, ec2);
    if (ec1 || ec2 || sizeA != sizeB)
        return false;
    Fd fa (::open (a.c_str(), O_RDONLY | O_CLOEXEC)), fb (::open (b.c_str(), O_RDONLY | O_CLOEXEC));
    if (fa.fd < 0 || fb.fd < 0)
        return false;
    static constexpr size_t chunk = 65536;
    std::string x (chunk, '\0'), y (chunk, '\0');
    for (;;)
    {
        ssize_t n = 0, m = 0;
        if (!readSome (fa.fd, x.data(), chunk, n))
            return false;
        size_t have = 0;
        // the second file may come in smaller pieces
        while (have < (size_t) n)
        {
            if (!readSome (fb.fd, y.data() + have, (size_t) n - have, m) || m == 0)
                return false;
            have += (size_t) m;
        }
        // The first file has ended, so the second must end here too. Reading one more byte catches
        // a file that grew after the sizes were compared.
        if (n == 0)
            return readSome (fb.fd, y.data(), 1, m) && m == 0;
        if (std::memcmp (x.data(), y.data(), (size_t) n) != 0)
            return false;
    }
}

/** An earlier copy of the file with the same bytes, or an empty path. */
fs::path earlierCopy (const WorkDir& work)
{
    std::error_code ec;
    // A folder that can't be listed ends the loop and gives an empty path, so keepDamaged goes on
    // to make a new copy.
    for (fs::directory_iterator it (work.dir(), ec), end; !ec && it != end; it.increment (ec))
        if (isDamagedName (it->path().filename().string()) && sameBytes (it->path(), work.configFile()))
            return it->path();
    return {};
}
} // namespace

fs::path damagedName (const WorkDir& work, std::time_t when, int copy)
{
    std::tm tm {};
    localtime_r (&when, &tm);
    char date[32];
    std::strftime (date, sizeof (date), "%Y%m%d-%H%M%S", &tm);
    return work.file (prefix + std::string (date) + (copy > 1 ? "-" + std::to_string (copy) : std::string()) + suffix);
}

bool isDamagedName (const std::string& name)
{
    const std::string p = prefix, s = suffix;
    // The name must be longer than prefix and suffix together (15 + 5 characters), so
    // "config.damaged-.json" is refused. What stands between them is not checked.
    return name.size() > p.size() + s.size() && name.compare (0, p.size(), p) == 0
           && name.compare (name.size() - s.size(), s.size(), s) == 0;
}

bool keepDamaged (const WorkDir& work, fs::path& kept, std::string& error)
{
    kept = earlierCopy (work);
    if (!kept.empty())
        return true;
    // Opened before any name is tried, so an unreadable source leaves no empty copy behind.
    Fd in (::open (work.configFile().c_str(), O_RDONLY | O_CLOEXEC));
    if (in.fd < 0)
    {
        error = work.configFile().string() + ": " + std::strerror (errno);
        return false;
    }
    const std::time_t now = std::time (nullptr);
    int out = -1;
    // O_EXCL: a name some other file (an earlier copy, another run's) already has is never written over.
    for (int copy = 1; out < 0; ++copy)
    {
        kept = damagedName (work, now, copy);
        out = ::open (kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name leads to another try, and the 1000th is the last; any other error,
        // such as a full disk, ends the search at once.
        if (out < 0 && (errno != EEXIST || copy >= 1000))
        {
            error = kept.string() + ": " + std::strerror (errno);
            kept.clear();
            return false;
        }
    }
    Fd copyFd (out);
    char buffer[65536];
    for (;;)
    {
        ssize_t n = 0;
        if (!readSome (in.fd, buffer, sizeof (buffer), n) || (n > 0 && !writeAll (out, buffer, (size_t) n)))
            break;
        if (n == 0)
        {
            // Success is reported only once the copy is synced, because save replaces the original
            // right after.
            if (::fsync (out) == 0)
                return true;
            break;
        }
    }
    // The message is built first, as it needs both errno and the path that the cleanup then
    // changes.
    error = kept.string() + ": " + std::strerror (errno);
    ::unlink (kept.c_str());
    kept.clear();
    return false;
}
} // namespace elvane::config
