/*
 * Turns the file names of a source into the configuration's track list. Names are filtered by
 * pattern, files are opened for tags and length, and the results are sorted and merged into the
 * entries already there. sortTracks has to run before mergeTracks, which appends new files in the
 * order it receives them. The configuration is changed in place, in memory only.
 */
#include "analysis/Album.h"

#include "core/Glob.h"
#include "core/TrackNames.h"
#include "protocol/ConfigSchema.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace elvane::album
{
namespace key = protocol::key;

bool isExcluded (const std::string& fileName, const std::vector<std::string>& patterns)
{
    for (const auto& p : patterns)
        if (globMatch (p, fileName))
            return true;
    return false;
}

std::vector<std::string> discover (const Source& source, const std::vector<std::string>& patterns)
{
    auto names = source.audioFileNames();
    // A single source skips the patterns, so its file stays even when one of them matches.
    if (source.isSingle())
        return names;
    names.erase (
        std::remove_if (names.begin(), names.end(), [&] (const std::string& n) { return isExcluded (n, patterns); }),
        names.end());
    return names;
}

TrackInfo probe (const Source& source, const std::string& fileName)
{
    TrackInfo info;
    info.file = fileName;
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
    // Numbers count only when every track has one, because mixing both rules could make the order
    // circular and std::sort needs a consistent one. With a (track 3), b (no number) and c (track
    // 1), names would give a < b < c while numbers put c before a.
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
                   // Also settles tracks whose disc and track numbers are equal.
                   return naturalLess (a.file, b.file);
               });
}

Json newTrackEntry (const TrackInfo& info, protocol::NameOrder order)
{
    const TrackName n = trackName (info.file, info.tags.title, info.tags.artist, order);
    return Json {
        // orig_title/orig_artist stay absent until the user renames the track: their presence is what
        // offers "Reset to file name".
        { key::file, info.file },
        { key::title, n.title },
        { key::artist, n.artist },
        { key::candidates, Json::array() },
        { key::autoPick, protocol::defaults::autoPick },
    };
}

void mergeTracks (Json& config, const std::vector<TrackInfo>& found, protocol::NameOrder order)
{
    if (!config.is_object())
        config = Json::object();

    std::unordered_map<std::string, const TrackInfo*> present;
    for (const auto& t : found)
        if (t.readable)
            present[t.file] = &t;

    Json tracks = Json::array();
    std::set<std::string> kept;
    if (auto it = config.find (key::tracks); it != config.end() && it->is_array())
        for (const auto& entry : *it)
        {
            const std::string file = getString (entry, key::file);
            // The insert comes last so that only entries really kept are marked, and a repeated
            // file keeps its first entry. Entries b, x, a with readable files a, b, c become b, a
            // here, and the loop below appends c.
            if (entry.is_object() && present.count (file) != 0 && kept.insert (file).second)
                tracks.push_back (entry);
        }
    for (const auto& t : found)
        if (t.readable && kept.insert (t.file).second)
            tracks.push_back (newTrackEntry (t, order));
    config[key::tracks] = std::move (tracks);
}

std::vector<std::string> dropRepeatedTracks (Json& config)
{
    std::vector<std::string> repeated;
    auto it = config.find (key::tracks);
    if (it == config.end() || !it->is_array())
        return repeated;
    std::set<std::string> seen, reported;
    Json kept = Json::array();
    for (auto& entry : *it)
    {
        const std::string file = getString (entry, key::file);
        // Entries without a file name can't be compared and all stay. For a, b, a, a the list
        // becomes a, b and the result names a once, since `reported` stops the second repeat.
        if (file.empty() || seen.insert (file).second)
            kept.push_back (std::move (entry));
        else if (reported.insert (file).second)
            repeated.push_back (file);
    }
    *it = std::move (kept);
    return repeated;
}
} // namespace elvane::album
