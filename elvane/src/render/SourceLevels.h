#pragma once

#include "analysis/SourceMeter.h"
#include "core/WorkDir.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace elvane::render
{
/** The levels of whole source files (loudness, true peak, clipping). The analysis measures them as it decodes
    each file and keeps them with its results; a file it has not seen as it is now is measured here, side by
    side with the others, and kept in the work folder while it keeps its size and modification time: an album
    renders many times, its files seldom change. */
class SourceLevels
{
public:
    explicit SourceLevels (const WorkDir& work);

    /** One SourceLevel per file, in order. done(n, count) is called as files are measured. A file that can't
        be read fails the whole with its name in `error`. */
    bool measure (const std::vector<std::filesystem::path>& files,
                  std::vector<SourceLevel>& out,
                  int threads,
                  const std::function<void (size_t done, size_t count)>& done,
                  std::string& error);

private:
    const WorkDir& work;
};
} // namespace elvane::render
