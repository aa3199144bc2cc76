/*
 * Works out the configuration an album opens with and gathers the JSON state built around it. Both
 * public functions read the saved configuration and pass it through completed, which fills it in
 * or starts a fresh one. They part ways on damage: currentConfig refuses with a reason, while
 * buildState, through stateConfig, warns and carries on. buildState then joins that configuration
 * with the analysis file and what the output and work folders hold. The completed configuration is
 * handed back, not saved here.
 */
#include "cli/StateBuilder.h"

#include "analysis/Album.h"
#include "analysis/DamageNote.h"
#include "core/AtomicFile.h"
#include "core/Config.h"
#include "core/DamagedConfig.h"
#include "core/Messages.h"
#include "core/OutputNames.h"
#include "protocol/ConfigSchema.h"
#include "protocol/Events.h"
#include "protocol/StateMembers.h"
#include "settings/SettingsReader.h"
#include "video/Cover.h"

#include <system_error>

namespace elvane::cli
{
namespace fs = std::filesystem;

namespace
{
/** The saved configuration, or a fresh one, completed: see currentConfig. */
Json completed (const Source& source, Json config, const WarningSink& warn)
{
    // Only a value that is not an object starts track discovery; a saved object, even one without
    // tracks, skips it.
    if (!config.is_object())
    {
        // Nothing saved yet: the tracks are what the default exclusions leave, named in the default order.
        config = Json::object();
        std::vector<TrackInfo> found;
        for (const auto& f : album::discover (source, config::defaultExclude()))
            found.push_back (album::probe (source, f));
        album::sortTracks (found);
        album::mergeTracks (config, found, protocol::values::nameOrder.fallback);
    }
    config::fillDefaults (config, source.isSingle());
    // The call edits config in place and returns the files it dropped, so repeats go even when
    // warn is empty; only the message is lost.
    for (const auto& file : album::dropRepeatedTracks (config))
        if (warn)
            warn (tr ("{0} is named by more than one track; only the first is used", { file }));
    return config;
}

/** The configuration the state shows; see buildState. */
Json stateConfig (const Source& source, const WorkDir& work, const WarningSink& warn)
{
    auto saved = config::read (work);
    if (!saved.damage.empty())
    {
        std::filesystem::path kept;
        std::string why;
        // keepDamaged runs as the condition, so kept or why is already filled when the chosen
        // message reads it.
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
        // config is still as the caller passed it, so a caller must not work from it after false.
        return false;
    }
    config = completed (source, std::move (saved.config), warn);
    return true;
}

Json buildState (const Source& source, const WorkDir& work, const WarningSink& warn)
{
    namespace member = protocol::state;
    namespace key = protocol::key;
    Json state = Json::object();
    state[protocol::eventKey] = member::event;
    Json config = stateConfig (source, work, warn);

    Json analysis;
    std::string why;
    std::error_code ec;
    // True only for an analysis that is there, can be read and is an object. A failed read is not
    // reported, so an unreadable file shows the same as none.
    const bool exists = fs::is_regular_file (work.analysisFile(), ec)
                        && readJsonFile (work.analysisFile(), analysis, why) && analysis.is_object();

    Json durations = Json::object(), damage = Json::object();
    // Without usable results this is empty, so the lookup below misses and each track the source
    // holds is probed instead.
    const Json results =
        exists && analysis.contains ("tracks") && analysis["tracks"].is_object() ? analysis["tracks"] : Json::object();
    for (const auto& t : config[key::tracks])
    {
        const std::string file = getString (t, key::file);
        // Such a track stays in the configuration shown but gets no entry in durations or damage.
        if (file.empty() || !source.holds (file))
            continue;
        double d = 0;
        // An analysed track is not probed even when its entry has no duration: it then shows 0.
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

    state[member::config] = config;
    state[member::exists] = exists;
    state[member::cover] = video::findCover (source, work, SettingsReader::read (config, source.isSingle()));
    const auto names = OutputNames::forAlbum (work.outputFolder(),
                                              OutputNames::albumName (getString (config, key::album), source.path()));
    state[member::outputs] = names.stateOutputs();
    state[member::timestamps] = names.timestampText();
    std::string demoChapters;
    // Chapter text left in the work folder is ignored once the demo's WAV is gone; the member is
    // then an empty string.
    if (fs::is_regular_file (names.wav, ec))
        readTextFile (work.file (OutputNames::demoChaptersFile), demoChapters, why);
    state[member::demoTimestamps] = demoChapters;
    // The render's exact chapters and its report, only beside the demo they describe.
    Json exact, report;
    if (fs::is_regular_file (names.wav, ec))
    {
        readJsonFile (work.file (OutputNames::renderChaptersFile), exact, why);
        readJsonFile (work.file (OutputNames::renderReportFile), report, why);
    }
    // The type checks cover a skipped or failed read too. Each list falls back alone: a file with
    // only demo chapters fills chapters and leaves videoChapters as [].
    state[member::chapters] = exact.is_object() && exact.contains ("demo") ? exact["demo"] : Json::array();
    state[member::videoChapters] = exact.is_object() && exact.contains ("video") ? exact["video"] : Json::array();
    state[member::report] = report.is_object() ? report : Json (nullptr);
    state[member::durations] = durations;
    state[member::damage] = damage;
    return state;
}
} // namespace elvane::cli
