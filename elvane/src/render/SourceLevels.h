#pragma once

#include "core/WorkDir.h"
#include "render/FileLevels.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace elvane::render
{
/** The levels of whole source files (loudness, true peak, clipping), measured side by side and kept in the
    work folder while a file keeps its size and modification time: an album renders many times, its files
    seldom change. */
class SourceLevels
{
public:
    explicit SourceLevels (const WorkDir& work);

    /** One FileLevels per file, in order. done(n, count) is called as files are finished. A file that
        can't be read fails the whole with its name in `error`. */
    bool measure (const std::vector<std::filesystem::path>& files,
                  std::vector<FileLevels>& out,
                  int threads,
                  const std::function<void (size_t done, size_t count)>& done,
                  std::string& error);

private:
    const WorkDir& work;
};
} // namespace elvane::render
