/*
 * Assembles what a front end shows for a source: the configuration, the cover, the results of the
 * last analysis and the details of a render. Both configuration readers load the saved one and
 * finish it in `completed`, but damage stops `currentConfig` with an error, while `buildState`
 * warns and goes on. The state then takes its track list, album name and cover from that completed
 * configuration, so it has to be built first. The cover search goes from the chosen file to an
 * image in the folder to artwork inside the first track.
 */
#include "core/StateBuilder.h"

#include "core/OutputNames.h"

#include "analysis/DamageNote.h"
#include "audio/Decoder.h"
#include "core/Album.h"
#include "core/AtomicFile.h"
#include "core/Config.h"
#include "core/CoverCheck.h"
#include "core/DamagedConfig.h"
#include "core/Messages.h"
#include "protocol/StateMembers.h"
#include "settings/SettingsReader.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace elvane
{
namespace fs = std::filesystem;

namespace
{
std::string lower (std::string s)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // the bytes of non-ASCII names can be where char is signed.
    std::transform (s.begin(), s.end(), s.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
    return s;
}

bool isImageName (const std::string& name)
{
    const auto l = lower (name);
    // The name must be longer than the extension, so a file called just ".png" is not an image.
    for (const char* ext : { ".png", ".jpg", ".jpeg", ".webp" })
        if (l.size() > std::string (ext).size()
            && l.compare (l.size() - std::string (ext).size(), std::string::npos, ext) == 0)
            return true;
    return false;
}

/** The cover image lying in the source's folder. An album folder belongs to the album, so any image
    there will do; a single file may sit among unrelated files, so only an image named like a cover or
    like the audio file itself counts. */
std::string folderImage (const fs::path& folder, bool anyImage, const std::string& ownStem)
{
    std::vector<std::string> images;
    std::error_code ec;
    // The error_code overloads keep an unreadable folder from throwing: the loop ends, and
    // whatever was gathered up to then is used.
    for (fs::directory_iterator it (folder, ec), end; !ec && it != end; it.increment (ec))
    {
        const auto name = it->path().filename().string();
        std::error_code e2;
        if (!name.empty() && name[0] != '.' && it->is_regular_file (e2) && isImageName (name))
            images.push_back (name);
    }
    if (images.empty())
        return {};
    // Directory order is unspecified, so sorting makes the choice repeatable when several images
    // would do.
    std::sort (images.begin(), images.end(), naturalLess);
    // the usual cover names first, then any image
    if (!ownStem.empty())
        for (const auto& n : images)
            if (lower (fs::path (n).stem().string()) == lower (ownStem))
                return (folder / n).string();
    // The stems form the outer loop, so their order is the priority: with "album.jpg" and
    // "cover.png" in the folder, "cover.png" wins although it sorts second.
    for (const char* stem : { "cover", "folder", "front", "album", "artwork", "jacket" })
        for (const auto& n : images)
            if (lower (fs::path (n).stem().string()) == stem)
                return (folder / n).string();
    return anyImage ? (folder / images.front()).string() : std::string();
}
} // namespace

namespace
{
/** The saved configuration, or a fresh one, completed: see currentConfig. */
Json completed (const Source& source, Json config, const WarningSink& warn)
{
    // Only a configuration that isn't an object gets its tracks from the folder; a saved one keeps
    // its own list, and files added to the folder since are not looked for here.
    if (!config.is_object())
    {
        config = Json::object();
        std::vector<TrackInfo> found;
        for (const auto& f : album::discover (source, config))
            found.push_back (album::probe (source, f));
        album::sortTracks (found);
        album::mergeTracks (config, found);
    }
    config::fillDefaults (config, source.isSingle());
    // The call stands in the loop header, so it runs with or without a sink; only the report of
    // each repeated file depends on `warn`.
    for (const auto& file : album::dropRepeatedTracks (config))
        if (warn)
            warn (tr ("{0} is named by more than one track; only the first is used", { file }));
    return config;
}

/** The configuration the state shows; see buildState. */
Json stateConfig (const Source& source, const WorkDir& work, const WarningSink& warn)
{
    // Damage is no reason to stop here: the copy is attempted even without a sink, the outcome
    // goes into one warning, and the state is still built.
    auto saved = config::read (work);
    if (!saved.damage.empty())
    {
        std::filesystem::path kept;
        std::string why;
        const auto message =
            config::keepDamaged (work, kept, why)
                ? tr ("The saved configuration is damaged: {0}. A copy is kept as {1}; the album opens with a "
                      "fresh one",
                      { saved.damage, kept.string() })
                : tr ("The saved configuration is damaged: {0}. No copy of it could be kept ({1}); the album "
                      "opens with a fresh one",
                      { saved.damage, why });
        if (warn)
            warn (message);
    }
    return completed (source, std::move (saved.config), warn);
}
} // namespace

bool currentConfig (const Source& source,
                    const WorkDir& work,
                    const WarningSink& warn,
                    Json& config,
                    std::string& error)
{
    // On damage `error` is set, `config` is left untouched and the result is false, so a caller
    // must not use `config` then. `warn` only ever hears of repeated tracks, since damage is
    // reported through `error`.
    auto saved = config::read (work);
    if (!saved.damage.empty())
    {
        std::filesystem::path kept;
        std::string why;
        error = config::keepDamaged (work, kept, why)
                    ? tr ("Nothing was made, because the saved configuration is damaged: {0}. A copy is kept as "
                          "{1}; the next edit or analysis saves a new one",
                          { saved.damage, kept.string() })
                    : tr ("Nothing was made, because the saved configuration is damaged: {0}. No copy of it could "
                          "be kept ({1})",
                          { saved.damage, why });
        return false;
    }
    config = completed (source, std::move (saved.config), warn);
    return true;
}

Json findCover (const Source& source, const WorkDir& work, const Json& config)
{
    return findCover (source, work, SettingsReader::read (config, source.isSingle()));
}

Json findCover (const Source& source, const WorkDir& work, const Settings& settings)
{
    namespace member = protocol::state;
    // Every member is present from the start, so a source without a cover returns the same shape
    // with empty strings.
    Json cover = {
        { member::coverKind, "" }, { member::coverPath, "" }, { member::coverPreview, "" }, { member::coverProblem, "" }
    };
    std::error_code ec;
    const CoverCheck check (work);
    // A cover that can't be drawn keeps its kind and path, so the user sees which file it is; the problem says why.
    const auto use = [&] (const char* kind, const fs::path& file, const std::string& preview)
    {
        cover[member::coverKind] = kind;
        cover[member::coverPath] = file.string();
        if (const auto why = check.unusableReason (file); !why.empty())
            cover[member::coverProblem] = tr ("The cover {0} can't be used ({1}); the video shows a blank tile",
                                              { file.filename().string(), why });
        else
            cover[member::coverPreview] = preview;
        return cover;
    };

    // A chosen cover is final: when it is missing or can't be used, the search does not go on to
    // the folder or the artwork, so the user hears about the choice instead of seeing another
    // image.
    const std::string& chosen = settings.video.cover;
    if (!chosen.empty())
    {
        if (fs::is_regular_file (chosen, ec))
            return use ("config", chosen, chosen);
        // Not a file: gone, or a folder (which is said as such, its kind staying "missing").
        if (fs::exists (chosen, ec))
            return use ("missing", chosen, "");
        // Filled in by hand because `use` would ask for the reason a file can't be used, and here
        // there is no file to check.
        cover[member::coverKind] = "missing";
        cover[member::coverPath] = chosen;
        cover[member::coverProblem] = tr ("The chosen cover is missing: {0}", { chosen });
        return cover;
    }

    // For a single "Song.flac" the stem is "Song", so "song.jpg" beside it counts as its cover;
    // for an album it stays empty and that comparison is skipped.
    const std::string ownStem = source.isSingle() ? source.path().stem().string() : std::string();
    if (const auto img = folderImage (source.browseFolder(), !source.isSingle(), ownStem); !img.empty())
        return use ("folder", img, img);

    // artwork inside the first track
    // (only from a file of the source: a track naming a path elsewhere is never opened)
    const std::string first = settings.tracks.empty() ? std::string() : settings.tracks.front().file;
    if (first.empty() || !source.holds (first))
        return cover;
    // A track that won't open or holds no artwork is not a cover problem: the reason is dropped
    // and the empty cover returned.
    Decoder dec;
    std::string why;
    Artwork art;
    if (!dec.open (source.resolve (first), why) || !dec.artwork (art))
        return cover;

    const auto target = work.file ("embedded_cover" + art.extension);
    bool have = false;
    if (fs::is_regular_file (target, ec) && fs::file_size (target, ec) == art.data.size())
        have = true;
    else if (work.ensure (why))
        have = writeFileAtomic (target, std::string (art.data.begin(), art.data.end()), why);
    // Without an extracted file the kind is still "embedded", but the path names the audio file
    // and the preview is empty.
    return have ? use ("embedded", target, target.string()) : use ("embedded", source.resolve (first), "");
}

Json buildState (const Source& source, const WorkDir& work, const WarningSink& warn)
{
    Json state = Json::object();
    state["event"] = "state";
    Json config = stateConfig (source, work, warn);

    Json analysis;
    std::string why;
    std::error_code ec;
    // The file has to read as a JSON object as well as be there; otherwise the state reports no
    // analysis and durations come from probing.
    const bool exists = fs::is_regular_file (work.analysisFile(), ec)
                        && readJsonFile (work.analysisFile(), analysis, why) && analysis.is_object();

    Json durations = Json::object(), damage = Json::object();
    const Json results =
        exists && analysis.contains ("tracks") && analysis["tracks"].is_object() ? analysis["tracks"] : Json::object();
    // Tracks outside the source are passed over before anything is opened, so they get neither a
    // duration nor a damage note. The others take the analysis's duration when it has an entry for
    // them, even one without a duration, which then counts as 0. Only tracks it doesn't know are
    // probed, and those can't have a damage note.
    for (const auto& t : config["tracks"])
    {
        const std::string file = getString (t, "file");
        if (file.empty() || !source.holds (file))
            continue;
        double d = 0;
        if (auto it = results.find (file); it != results.end())
        {
            // What the analysis could decode: a file cut short lasts as long as its audio, not as its header says.
            d = getNumber (*it, "duration", 0);
            if (const auto m = damagenote::message (file, damagenote::fromJson (it->value ("damage", Json())));
                !m.empty())
                damage[file] = m;
        }
        else
            d = album::probe (source, file).duration;
        durations[file] = d;
    }

    state["config"] = config;
    state["exists"] = exists;
    state["cover"] = findCover (source, work, config);
    const auto names = OutputNames::forAlbum (work.outputFolder(),
                                              OutputNames::albumName (getString (config, "album"), source.path()));
    state["outputs"] = names.stateOutputs();
    state["timestamps"] = names.timestampText();
    std::string demoChapters;
    // Without the WAV the text stays empty, so timestamps left from an earlier demo are not shown
    // for a file that is gone.
    if (fs::is_regular_file (names.wav, ec))
        readTextFile (work.file (OutputNames::demoChaptersFile), demoChapters, why);
    state["demo_timestamps"] = demoChapters;
    // The render's exact chapters and its report, only beside the demo they describe.
    Json exact, report;
    if (fs::is_regular_file (names.wav, ec))
    {
        readJsonFile (work.file (OutputNames::renderChaptersFile), exact, why);
        readJsonFile (work.file (OutputNames::renderReportFile), report, why);
    }
    // `exact` stays null when there is no WAV or nothing could be read, hence the object test
    // before each lookup; the two lists are checked separately, so one can be filled while the
    // other is an empty array.
    state["chapters"] = exact.is_object() && exact.contains ("demo") ? exact["demo"] : Json::array();
    state["video_chapters"] = exact.is_object() && exact.contains ("video") ? exact["video"] : Json::array();
    state["report"] = report.is_object() ? report : Json (nullptr);
    state["durations"] = durations;
    state[protocol::state::damage] = damage;
    return state;
}
} // namespace elvane
