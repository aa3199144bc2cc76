#pragma once

#include "analysis/TrackAnalysis.h"

#include <filesystem>
#include <string>

namespace elvane
{
/** Per-file analysis results in the work folder, valid while the file keeps its size and
    modification time (and the analysis its version). */
class AnalysisCache
{
public:
    explicit AnalysisCache (std::filesystem::path folder);

    /** The cached result of the file when it is still valid. */
    bool lookup (const std::filesystem::path& file, TrackAnalysis& out) const;
    /** Stores a result (atomically; the folder is created). */
    bool store (const std::filesystem::path& file, const TrackAnalysis& result, std::string& error) const;

    /** Bumped whenever the analysis changes what it finds, so old entries are redone. */
    static constexpr int version = 4;

private:
    std::filesystem::path entryFor (const std::filesystem::path& file) const;
    std::filesystem::path dir;
};
} // namespace elvane
