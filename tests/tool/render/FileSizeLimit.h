#pragma once

#include <csignal>
#include <sys/resource.h>

namespace elvane::test
{
/** A full disk without root: while this lives, no file of this process (nor of a child it starts) grows past
    `bytes`; a write beyond fails with EFBIG instead of raising SIGXFSZ. */
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t bytes)
    {
        getrlimit (RLIMIT_FSIZE, &old);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        setrlimit (RLIMIT_FSIZE, &limit);
        previous = std::signal (SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit()
    {
        setrlimit (RLIMIT_FSIZE, &old);
        std::signal (SIGXFSZ, previous);
    }
    FileSizeLimit (const FileSizeLimit&) = delete;
    FileSizeLimit& operator= (const FileSizeLimit&) = delete;

private:
    rlimit old {};
    void (*previous) (int) = SIG_DFL;
};
} // namespace elvane::test
