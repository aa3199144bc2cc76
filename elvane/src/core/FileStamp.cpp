/*
 * Reduces a file to its size and modification time in nanoseconds; when stat fails, the default
 * stamp makes known() false.
 */
#include "core/FileStamp.h"

#include <sys/stat.h>

namespace elvane
{
FileStamp stampOf (const std::filesystem::path& file)
{
    struct stat st
    {
    };
    if (::stat (file.c_str(), &st) != 0)
        return {};
    return { static_cast<long long> (st.st_size),
             static_cast<long long> (st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec };
}
} // namespace elvane
