#pragma once

#include <filesystem>
#include <string>

namespace elvane
{
/** Writes `data` to `file` through a temporary sibling (a part name of this run) and a rename, so a reader
    (or an interrupted run) sees either the old file or the whole new one. The folder must exist. */
bool writeFileAtomic (const std::filesystem::path& file, const std::string& data, std::string& error);

/** Writes `data` to `file` (made or replaced) and syncs it, for a file nobody reads before it is moved into
    place, such as a part file. A failure names the file and the system's reason, and removes the file. */
bool writeFileWhole (const std::filesystem::path& file, const std::string& data, std::string& error);
} // namespace elvane
