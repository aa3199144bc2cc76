#pragma once

#include "core/Json.h"
#include "core/Source.h"
#include "core/WorkDir.h"

#include <functional>
#include <string>

namespace elvane
{
struct AnalyzeOptions
{
    bool force = false; // ignore the cache
    int threads = 0;    // 0 = one per core
};

struct AnalyzeEvents
{
    std::function<void (int done, int total, const std::string& msg)> progress;
    std::function<void (const std::string& msg, const std::string& file)> warning;
};

struct AnalyzeSummary
{
    int tracks = 0, cached = 0, skipped = 0;
};

/** Analyses the source's tracks in parallel (cached per file), then brings the configuration
    up to date: user choices are kept, tracks whose `auto` is not false get fresh candidates,
    new files are added and vanished or excluded ones dropped; writes the configuration and the
    measures. False with a user-facing reason (nothing written then). */
bool analyseAlbum (const Source& source,
                   const WorkDir& work,
                   const AnalyzeOptions& options,
                   const AnalyzeEvents& events,
                   AnalyzeSummary& summary,
                   std::string& error);
} // namespace elvane
