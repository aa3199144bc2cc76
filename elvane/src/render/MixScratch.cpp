/*
 * Keeps the mix's floats in a nameless file on a disk with room. open lists the usable folders,
 * lets choose pick one and falls back on the others; append then writes at the running byte count,
 * and read fetches from a position of its own. Neither uses the descriptor's shared file offset,
 * so readers don't disturb each other. Failures are kept as errno values, which error turns into
 * text later.
 */
#include "render/MixScratch.h"

#include "core/Messages.h"
#include "core/PartName.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace elvane::render
{
namespace
{
constexpr size_t frameBytes = 2 * sizeof (float);

bool describe (const fs::path& dir, MixScratch::Place& place)
{
    struct statvfs vfs
    {
    };
    struct stat st
    {
    };
    if (::statvfs (dir.c_str(), &vfs) != 0 || ::stat (dir.c_str(), &st) != 0 || !S_ISDIR (st.st_mode))
        return false;
    place.dir = dir;
    // f_bavail counts only the blocks an unprivileged process may use, in units of f_frsize.
    place.freeBytes = static_cast<unsigned long long> (vfs.f_bavail) * vfs.f_frsize;
    place.device = static_cast<unsigned long long> (st.st_dev);
    return true;
}

/** The work folder first, then the system's temporary folders. */
std::vector<MixScratch::Place> places (const WorkDir& work)
{
    std::vector<MixScratch::Place> out;
    std::vector<fs::path> dirs = { work.dir() };
    std::error_code ec;
    if (const auto tmp = fs::temp_directory_path (ec); !ec)
        dirs.push_back (tmp);
    dirs.push_back ("/var/tmp");
    for (const auto& d : dirs)
        if (MixScratch::Place p; describe (d, p))
            out.push_back (p);
    return out;
}

/** A file without a name in dir, open for reading and writing; -1 with errno set when none can be made. */
int openNameless (const fs::path& dir)
{
    const int fd = ::open (dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // These three errors can mean that the kernel or the file system has no O_TMPFILE; any other
    // goes back at once with errno untouched.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    // A file system without such files: a part name, gone from the folder as soon as it is open.
    const auto file = partname::of (dir / "elvane_mix.f32");
    // O_EXCL fails on a name already taken, so a file that was there before is neither written to
    // nor unlinked.
    const int named = ::open (file.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (named >= 0)
        ::unlink (file.c_str());
    return named;
}
} // namespace

size_t
MixScratch::choose (const std::vector<Place>& places, unsigned long long scratchBytes, unsigned long long outputBytes)
{
    const auto room = [&] (const Place& p)
    {
        // With 1000 MiB free on the first place's device and 300 MiB of outputs, 636 MiB are left
        // after the spare 64; a scratch of 700 MiB then goes to a later place that has room.
        const unsigned long long taken = spareBytes + (p.device == places.front().device ? outputBytes : 0);
        // The numbers are unsigned: on a nearly full disk a plain subtraction would wrap round to
        // a huge room.
        return p.freeBytes > taken ? p.freeBytes - taken : 0ull;
    };
    for (size_t i = 0; i < places.size(); ++i)
        if (room (places[i]) >= scratchBytes)
            return i;
    size_t best = 0;
    for (size_t i = 1; i < places.size(); ++i)
        if (room (places[i]) > room (places[best]))
            best = i;
    return best;
}

MixScratch::~MixScratch()
{
    if (fd >= 0)
        ::close (fd);
}

bool MixScratch::open (const WorkDir& work, long frames, unsigned long long outputBytes, std::string& error)
{
    auto all = places (work);
    if (all.empty())
    {
        error = tr ("Can't write the mix's scratch file in {0}: {1}", { work.dir().string(), std::strerror (ENOENT) });
        return false;
    }
    const size_t chosen =
        choose (all, static_cast<unsigned long long> (std::max (0L, frames)) * frameBytes, outputBytes);
    // The place chosen first, then the others in their order, should it refuse the file.
    std::rotate (all.begin(), all.begin() + static_cast<long> (chosen), all.begin() + static_cast<long> (chosen) + 1);
    // After the rotation all.front() is the chosen place, so the first errno kept is the one that
    // belongs to the folder named in the message.
    int firstErrno = 0;
    for (const auto& p : all)
    {
        fd = openNameless (p.dir);
        if (fd >= 0)
        {
            where = p.dir;
            return true;
        }
        if (firstErrno == 0)
            firstErrno = errno;
    }
    error =
        tr ("Can't write the mix's scratch file in {0}: {1}", { all.front().dir.string(), std::strerror (firstErrno) });
    return false;
}

bool MixScratch::append (const float* frames, long count)
{
    if (fd < 0 || writeErrno != 0)
        return false;
    const char* p = reinterpret_cast<const char*> (frames);
    size_t left = static_cast<size_t> (count) * frameBytes;
    while (left > 0)
    {
        // pwrite may take only part of the data; written moves on by what was taken, so the next
        // round, or the next append, starts right behind it.
        const ssize_t n = ::pwrite (fd, p, left, static_cast<off_t> (written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // A write of 0 bytes sets no errno, so it is reported as a full disk.
            writeErrno = n < 0 ? errno : ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<size_t> (n);
        written += n;
    }
    return true;
}

bool MixScratch::read (long from, long count, std::vector<float>& out) const
{
    out.resize (static_cast<size_t> (count) * 2);
    const size_t bytes = out.size() * sizeof (float);
    const off_t at = static_cast<off_t> (from) * static_cast<off_t> (frameBytes);
    for (size_t have = 0; have < bytes;)
    {
        const ssize_t n =
            ::pread (fd, reinterpret_cast<char*> (out.data()) + have, bytes - have, at + static_cast<off_t> (have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            // Past the end counts as a failed read too: the scratch is shorter than what was written to it.
            int none = 0;
            // Takes effect only while readErrno is 0, so of several failing readers the first
            // one's reason stays.
            readErrno.compare_exchange_strong (none, n < 0 ? errno : EIO);
            return false;
        }
        have += static_cast<size_t> (n);
    }
    return true;
}

std::string MixScratch::error() const
{
    if (writeErrno != 0)
        return tr ("Can't write the mix's scratch file in {0}: {1}", { where.string(), std::strerror (writeErrno) });
    if (readErrno != 0)
        return tr ("Can't read back the mix's scratch file in {0}: {1}", { where.string(), std::strerror (readErrno) });
    return {};
}
} // namespace elvane::render
