#pragma once

#include <filesystem>

namespace elvane
{
/** A file's size and modification time: what caches keyed by a file compare to know it is unchanged. */
struct FileStamp
{
    long long size = -1; ///< -1: the file could not be read
    long long mtimeNs = 0;

    bool known() const { return size >= 0; }
    bool operator== (const FileStamp& o) const { return size == o.size && mtimeNs == o.mtimeNs; }
};

FileStamp stampOf (const std::filesystem::path& file);
} // namespace elvane
