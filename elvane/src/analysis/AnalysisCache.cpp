/*
 * Keeps one JSON file per analysed audio file, named by a hash of its path. store records the
 * path, size, modification time and analysis version beside the result, and lookup accepts an
 * entry only when all four still match.
 */
#include "analysis/AnalysisCache.h"

#include "core/AtomicFile.h"
#include "core/FileStamp.h"

#include <cstdio>

namespace elvane
{
namespace
{
std::string fnv1a (const std::string& s)
{
    // Unsigned arithmetic wraps on overflow, which the hash relies on.
    unsigned long long h = 1469598103934665603ULL;
    for (unsigned char c : s)
    {
        h ^= c;
        h *= 1099511628211ULL;
    }
    // Sixteen hex digits, padded with zeros, and the terminator.
    char buf[17];
    std::snprintf (buf, sizeof (buf), "%016llx", h);
    return buf;
}
} // namespace

AnalysisCache::AnalysisCache (std::filesystem::path folder) : dir (std::move (folder)) { }

std::filesystem::path AnalysisCache::entryFor (const std::filesystem::path& file) const
{
    return dir / (fnv1a (file.string()) + ".json");
}

bool AnalysisCache::lookup (const std::filesystem::path& file, TrackAnalysis& out) const
{
    const FileStamp s = stampOf (file);
    if (s.size < 0)
        return false;
    Json j;
    std::string why;
    if (!readJsonFile (entryFor (file), j, why) || !j.is_object())
        return false;
    // The stored path is compared because two paths may share a hash. Types are tested before get,
    // which throws on a value that is not a number.
    if (getNumber (j, "version", -1) != version || getString (j, "path") != file.string() || !j.contains ("size")
        || !j["size"].is_number_integer() || j["size"].get<long long>() != s.size || !j.contains ("mtime_ns")
        || !j["mtime_ns"].is_number_integer() || j["mtime_ns"].get<long long>() != s.mtimeNs)
        return false;
    return j.contains ("result") && TrackAnalysis::fromJson (j["result"], out);
}

bool AnalysisCache::store (const std::filesystem::path& file, const TrackAnalysis& result, std::string& error) const
{
    const FileStamp s = stampOf (file);
    // The error code only prevents a throw; a folder that can't be created shows up as a failed
    // write below.
    std::error_code ec;
    std::filesystem::create_directories (dir, ec);
    const Json j = {
        { "version", version },    { "path", file.string() },     { "size", s.size },
        { "mtime_ns", s.mtimeNs }, { "result", result.toJson() },
    };
    return writeFileAtomic (entryFor (file), dumpLine (j) + "\n", error);
}
} // namespace elvane
