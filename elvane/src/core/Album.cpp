/*
 * Builds the ordered `tracks` list of a configuration from the audio files of a source. discover
 * yields the file names, probe turns one name into a record with tags and duration, sortTracks
 * orders such records, and mergeTracks folds them into the saved entries. New tracks are appended
 * in the order mergeTracks receives them, so sorting only has an effect on them when it is done
 * first. No function keeps state between calls.
 */
#include "core/Album.h"

#include "core/Config.h"
#include "core/Glob.h"
#include "core/TrackNames.h"
#include "settings/SettingsReader.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace elvane::album
{
std::vector<std::string> excludePatterns (const Json& config) { return SettingsReader::read (config, false).exclude; }

bool isExcluded (const std::string& fileName, const std::vector<std::string>& patterns)
{
    for (const auto& p : patterns)
        if (globMatch (p, fileName))
            return true;
    return false;
}

std::vector<std::string> discover (const Source& source, const Json& config)
{
    auto names = source.audioFileNames();
    // A single source skips the patterns, so its file stays listed even when its name would match
    // one.
    if (source.isSingle())
        return names;
    const auto patterns = excludePatterns (config);
    names.erase (
        std::remove_if (names.begin(), names.end(), [&] (const std::string& n) { return isExcluded (n, patterns); }),
        names.end());
    return names;
}

TrackInfo probe (const Source& source, const std::string& fileName)
{
    TrackInfo info;
    info.file = fileName;
    // A file that can't be opened still gives a record, with its name and the error; `readable` is
    // set only after tags and duration are in, and mergeTracks relies on it.
    Decoder dec;
    if (!dec.open (source.resolve (fileName), info.error))
        return info;
    info.tags = dec.tags();
    info.duration = dec.duration();
    info.readable = true;
    return info;
}

void sortTracks (std::vector<TrackInfo>& tracks)
{
    // Numbers count only when every track has one. Choosing per pair could form a cycle, which
    // std::sort must not be given: with a (track 3), b (no number) and c (track 1), a < b and b <
    // c by name, yet c < a by number.
    const bool allNumbered =
        !tracks.empty()
        && std::all_of (tracks.begin(), tracks.end(), [] (const TrackInfo& t) { return t.tags.trackNumber > 0; });
    std::sort (tracks.begin(),
               tracks.end(),
               [allNumbered] (const TrackInfo& a, const TrackInfo& b)
               {
                   if (allNumbered)
                   {
                       if (a.tags.discNumber != b.tags.discNumber)
                           return a.tags.discNumber < b.tags.discNumber;
                       if (a.tags.trackNumber != b.tags.trackNumber)
                           return a.tags.trackNumber < b.tags.trackNumber;
                   }
                   return naturalLess (a.file, b.file);
               });
}

std::string nameOrder (const Json& config) { return SettingsReader::read (config, false).audio.nameOrder; }

Json newTrackEntry (const TrackInfo& info, const std::string& order)
{
    const TrackName n = trackName (info.file, info.tags.title, info.tags.artist, order);
    return Json {
        // orig_title/orig_artist stay absent until the user renames the track: their presence is what
        // offers "Reset to file name".
        { "file", info.file },           { "title", n.title }, { "artist", n.artist },
        { "candidates", Json::array() }, { "auto", true },
    };
}

// Saved entries keep their order and content, but go when their file is not among the readable
// ones or repeats an earlier entry. Saved b, x, b with a and b found gives b, a.
void mergeTracks (Json& config, const std::vector<TrackInfo>& found)
{
    if (!config.is_object())
        config = Json::object();
    const std::string order = nameOrder (config);

    std::unordered_map<std::string, const TrackInfo*> present;
    for (const auto& t : found)
        if (t.readable)
            present[t.file] = &t;

    Json tracks = Json::array();
    std::set<std::string> kept;
    if (auto it = config.find ("tracks"); it != config.end() && it->is_array())
        for (const auto& entry : *it)
        {
            const std::string file = getString (entry, "file");
            // The insert runs last, so only an accepted entry claims its name, and the loop below
            // adds just the files no saved entry covers.
            if (entry.is_object() && present.count (file) != 0 && kept.insert (file).second)
                tracks.push_back (entry);
        }
    for (const auto& t : found)
        if (t.readable && kept.insert (t.file).second)
            tracks.push_back (newTrackEntry (t, order));
    config["tracks"] = std::move (tracks);
}

// The first entry of a file wins and each repeated name is returned once: a, b, a, a leaves a, b
// and returns a. Entries without a file name are all kept.
std::vector<std::string> dropRepeatedTracks (Json& config)
{
    std::vector<std::string> repeated;
    auto it = config.find ("tracks");
    if (it == config.end() || !it->is_array())
        return repeated;
    std::set<std::string> seen, reported;
    Json kept = Json::array();
    for (auto& entry : *it)
    {
        // The name is copied out before the entry is moved from, as it is still needed for the
        // report.
        const std::string file = getString (entry, "file");
        if (file.empty() || seen.insert (file).second)
            kept.push_back (std::move (entry));
        else if (reported.insert (file).second)
            repeated.push_back (file);
    }
    *it = std::move (kept);
    return repeated;
}
} // namespace elvane::album
