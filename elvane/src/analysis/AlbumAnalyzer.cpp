/*
 * Runs the whole analysis of a source, from file names to saved configuration and measures. Each
 * file becomes a Job that a worker fills from the cache or by analysing the audio; once the
 * workers are done, the rest runs in sequence. The readable jobs are sorted and merged into the
 * configuration's tracks, each entry gets its candidates, and the configuration is saved before
 * the measures. Unreadable files are reported and skipped, and the run fails only when no track is
 * left or the output can't be written.
 */
#include "analysis/AlbumAnalyzer.h"

#include "analysis/Album.h"
#include "analysis/AnalysisCache.h"
#include "analysis/DamageNote.h"
#include "analysis/TrackAnalysis.h"
#include "core/AtomicFile.h"
#include "core/Config.h"
#include "core/Messages.h"
#include "core/ParallelFor.h"
#include "protocol/ConfigSchema.h"
#include "settings/SettingsReader.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace elvane
{
namespace key = protocol::key;

namespace
{
struct Job
{
    std::string file;
    std::optional<TrackAnalysis> result;
    bool cached = false;
    std::string error;
};

// The album's name from the tags, when the tracks that have one agree.
std::string albumFromTags (const std::vector<Job>& jobs)
{
    std::string name;
    for (const auto& j : jobs)
        if (j.result && !j.result->tags.album.empty())
        {
            // An empty name can stand for "none seen yet" because tracks without an album tag are
            // passed over. Tags A, none, A give A, while A, B give an empty name.
            if (name.empty())
                name = j.result->tags.album;
            else if (name != j.result->tags.album)
                return {};
        }
    return name;
}
} // namespace

bool analyseAlbum (const Source& source,
                   const WorkDir& work,
                   const AnalyzeOptions& options,
                   const AnalyzeEvents& events,
                   AnalyzeSummary& summary,
                   std::string& error)
{
    auto warn = [&] (const std::string& m, const std::string& f)
    {
        if (events.warning)
            events.warning (m, f);
    };

    std::string why;
    // Checked before any audio is read, so an unwritable folder fails at once and not after a long
    // analysis.
    if (!work.ensure (why) || ::access (work.dir().c_str(), W_OK) != 0)
    {
        error = tr ("Can't write the output folder: {0}", { work.outputFolder().string() });
        return false;
    }

    // A damaged configuration is started afresh; saving the new one below keeps the damaged one aside first.
    Json config = config::read (work).config;
    if (!config.is_object())
        config = Json::object();
    // Read once: which files are left out, how new tracks are named and how long a section is. Filling in the
    // defaults and the tracks below changes none of these.
    const Settings settings = SettingsReader::read (config, source.isSingle());

    std::vector<Job> jobs;
    for (const auto& f : album::discover (source, settings.exclude))
        jobs.push_back ({ f, std::nullopt, false, {} });
    // Links left out are an error detail when they leave no files at all, and only a warning when
    // other files remain.
    const int outside = source.linksLeadingOutside();
    if (jobs.empty())
    {
        error = outside > 0 ? tr ("No audio files in the folder: links that lead outside it are not followed ({0})",
                                  { std::to_string (outside) })
                            : tr ("No audio files in the folder");
        return false;
    }
    if (outside > 0)
        warn (tr ("Links that lead outside the folder are not followed ({0})", { std::to_string (outside) }), {});

    const AnalysisCache cache (work.cacheDir());
    std::atomic<int> done { 0 };
    std::mutex reportLock;
    const int total = (int) jobs.size();
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. With 8
    // cores, one file gets 8 / 1 - 1 = 7 decoder threads, clamped to 4; three files get 8 / 3 - 1
    // = 1 each; twelve files give -1, raised to 1.
    const int cores = options.threads > 0 ? options.threads : (int) std::max (1u, std::thread::hardware_concurrency());
    // cores left over by a short album (or one file) go to decoding each file
    const int decoderThreads = std::clamp (cores / std::max (1, total) - 1, 1, 4);
    parallelFor (jobs.size(),
                 cores,
                 [&] (size_t i)
                 {
                     // Each call touches only its own element and the vector is not resized
                     // meanwhile, so the jobs need no lock.
                     Job& job = jobs[i];
                     const auto path = source.resolve (job.file);
                     TrackAnalysis a;
                     // `force` skips the lookup but not the store below, so a forced run also
                     // renews the cache entries.
                     if (!options.force && cache.lookup (path, a))
                     {
                         job.cached = true;
                         job.result = std::move (a);
                     }
                     else if (analyseTrack (path, a, job.error, decoderThreads))
                     {
                         std::string storeError;
                         cache.store (path, a, storeError); // a cache that cannot be written only costs time
                         job.result = std::move (a);
                     }
                     // Counted before the lock is taken, so progress calls may arrive out of
                     // numeric order. The lock keeps the callbacks from running at the same time.
                     const int n = ++done;
                     std::lock_guard<std::mutex> g (reportLock);
                     if (!job.result)
                         warn (tr ("Skipped an unreadable file: {0}", { job.file }) + " (" + job.error + ")", job.file);
                     else if (job.result->damage.damaged()) // found now or remembered from an earlier run
                         warn (damagenote::message (job.file, job.result->damage), job.file);
                     if (events.progress)
                         events.progress (n, total, tr (job.cached ? "Cached: {0}" : "Analysing {0}", { job.file }));
                 });

    std::vector<TrackInfo> found;
    for (const auto& j : jobs)
    {
        TrackInfo info;
        info.file = j.file;
        info.readable = j.result.has_value();
        if (j.result)
        {
            info.tags = j.result->tags;
            info.duration = j.result->duration;
            ++summary.tracks;
            summary.cached += j.cached ? 1 : 0;
        }
        else
            ++summary.skipped;
        found.push_back (info);
    }
    // Has to come before the merge: with no readable file, mergeTracks would drop every entry and
    // the save would lose the user's choices.
    if (summary.tracks == 0)
    {
        error = tr ("No readable audio tracks");
        return false;
    }
    album::sortTracks (found);

    config::fillDefaults (config, source.isSingle());
    album::mergeTracks (config, found, settings.audio.nameOrder);
    // An album name already in the configuration wins over the tags, even an empty one.
    if (!config.contains (key::album))
        if (const auto name = albumFromTags (jobs); !name.empty() && !source.isSingle())
            config[key::album] = name;

    // Candidates leave room for a whole section; the render reports a section length it can't use.
    const double section = settings.audio.segSec;
    Json measures = Json::object();
    for (auto& entry : config[key::tracks])
    {
        const std::string file = getString (entry, key::file);
        const Job* job = nullptr;
        for (const auto& j : jobs)
            if (j.file == file)
                job = &j;
        // Entries come out of the merge with readable files only, so this just guards the
        // dereference below.
        if (job == nullptr || !job->result)
            continue;
        const TrackAnalysis& a = *job->result;
        const bool mayChoose = getBool (entry, key::autoPick, protocol::defaults::autoPick);
        const bool hasCandidates =
            entry.contains (key::candidates) && entry[key::candidates].is_array() && !entry[key::candidates].empty();
        // A track whose `auto` is false keeps its candidates, as its choice may rest on them, and
        // gets new ones only when it has none.
        if (mayChoose || !hasCandidates)
            entry[key::candidates] = a.candidates (section);
        if (mayChoose)
        {
            // The old pick and start belong to the replaced candidates, so they go with them.
            entry.erase (key::pick);
            entry.erase (key::start);
            entry[key::autoPick] = true;
        }
        // `places` is a power of ten: -9.876 with 1e2 becomes -988 / 100 = -9.88.
        auto r = [] (double v, double places) { return std::round (v * places) / places; };
        measures[file] = {
            { "duration", r (a.duration, 1e3) }, { "lufs", r (a.lufs, 1e2) },          { "lra", r (a.lra, 1e2) },
            { "bpm", r (a.bpm, 1e2) },           { "bar_sec", r (a.barSeconds, 1e4) },
        };
        // The member is present only for damaged files.
        if (a.damage.damaged())
            measures[file]["damage"] = damagenote::toJson (a.damage);
    }

    std::string note;
    if (!config::save (work, config, why, note))
    {
        error = why;
        return false;
    }
    if (!note.empty())
        warn (note, {});
    const Json analysis = { { "version", 1 }, { "tracks", measures } };
    if (!writeFileAtomic (work.analysisFile(), dumpPretty (analysis) + "\n", why))
    {
        error = tr ("Can't write the output folder: {0}", { why });
        return false;
    }
    return true;
}
} // namespace elvane
