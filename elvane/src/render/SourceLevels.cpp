/*
 * Finds the levels of source files, trying the analysis results first, then a JSON table in the
 * work folder, and measuring only what neither holds. The lookups run one after another and
 * collect the indexes still to do; parallel workers then each fill their own slot of out. The
 * table is written back once all measurements have succeeded.
 */
#include "render/SourceLevels.h"

#include "analysis/AnalysisCache.h"
#include "core/AtomicFile.h"
#include "core/Json.h"
#include "core/ParallelFor.h"
#include "render/SectionLevels.h"

#include <atomic>
#include <mutex>

namespace fs = std::filesystem;

namespace elvane::render
{
namespace
{
constexpr const char* cacheName = "source_levels.json";
/** The name the true peak is kept under, after the detector that measured it: entries measured by another are
    measured again, so every source reads alike whether the analysis or the render measured it. */
constexpr const char* peakKey = "true_peak_8x";

// A value that isn't finite is stored as null, and numberOr reads null or a missing key as minus
// infinity, so minus infinity survives being saved.
Json number (double v) { return std::isfinite (v) ? Json (v) : Json (nullptr); }

double numberOr (const Json& j, const char* key)
{
    return j.contains (key) && j[key].is_number() ? j[key].get<double>() : -HUGE_VAL;
}
} // namespace

// Only a reference is kept, so the WorkDir must outlive this object.
SourceLevels::SourceLevels (const WorkDir& w) : work (w) { }

bool SourceLevels::measure (const std::vector<fs::path>& files,
                            std::vector<SourceLevel>& out,
                            int threads,
                            const std::function<void (size_t, size_t)>& done,
                            std::string& error)
{
    out.assign (files.size(), SourceLevel());
    const AnalysisCache analyses (work.cacheDir());
    Json cache;
    std::string why;
    std::error_code ec;
    const auto cacheFile = work.file (cacheName);
    // A missing or unreadable table is no error: it starts empty and the files are measured.
    if (!fs::is_regular_file (cacheFile, ec) || !readJsonFile (cacheFile, cache, why) || !cache.is_object())
        cache = Json::object();
    std::vector<std::string> keys (files.size());
    std::vector<size_t> todo;
    for (size_t i = 0; i < files.size(); ++i)
    {
        TrackAnalysis a;
        if (analyses.lookup (files[i], a) && a.source.known)
        {
            out[i] = a.source;
            continue;
        }
        keys[i] = SectionLevels::key (files[i], 0, 0, 0);
        const auto it = cache.find (keys[i]);
        if (it == cache.end() || !it->is_object() || !it->contains (peakKey))
        {
            todo.push_back (i);
            continue;
        }
        out[i].known = true;
        out[i].lufs = numberOr (*it, "lufs");
        out[i].truePeakDb = numberOr (*it, peakKey);
        out[i].clipRuns = static_cast<long long> (getNumber (*it, "clip_runs", 0));
    }
    std::atomic<size_t> finished { 0 };
    std::mutex lock;
    std::string firstError;
    parallelFor (todo.size(),
                 std::max (1, threads),
                 [&] (size_t k)
                 {
                     const size_t i = todo[k];
                     std::string w;
                     if (!measureSource (files[i], out[i], w))
                     {
                         // The first failure to get the lock is the one reported, which need not
                         // be the earliest file in the list.
                         std::lock_guard<std::mutex> g (lock);
                         if (firstError.empty())
                             firstError = files[i].filename().string() + ": " + w;
                         return;
                     }
                     // Calls to done come one at a time, but the number is taken before the lock,
                     // so 3 may arrive before 2. The count covers only the files measured here.
                     const size_t d = ++finished;
                     std::lock_guard<std::mutex> g (lock);
                     if (done)
                         done (d, todo.size());
                 });
    // Returning here leaves the table as it was, without the levels that did succeed.
    if (!firstError.empty())
    {
        error = firstError;
        return false;
    }
    if (todo.empty())
        return true;
    // New entries join those already read, so files outside this call keep theirs.
    for (size_t i : todo)
        cache[keys[i]] = { { "lufs", number (out[i].lufs) },
                           { peakKey, number (out[i].truePeakDb) },
                           { "clip_runs", out[i].clipRuns } };
    // Losing the table costs only a measurement next time.
    if (work.ensure (why))
        writeFileAtomic (cacheFile, dumpPretty (cache), why);
    return true;
}
} // namespace elvane::render
