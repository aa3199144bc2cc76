#pragma once

#include <filesystem>
#include <string>

namespace elvane
{
/** Writes `data` to `file` through a temporary sibling and a rename, so a reader (or an
    interrupted run) sees either the old file or the whole new one. The folder must exist. */
bool writeFileAtomic (const std::filesystem::path& file, const std::string& data, std::string& error);
} // namespace elvane
