// The commands of the audio render: the demo, the join previews and the YouTube description.
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/StateBuilder.h"
#include "core/AtomicFile.h"
#include "core/Config.h"
#include "core/LargeBlocks.h"
#include "core/Messages.h"
#include "core/OutputNames.h"
#include "core/Outputs.h"
#include "protocol/Commands.h"
#include "protocol/Events.h"
#include "render/CueSheet.h"
#include "render/Description.h"
#include "render/Renderer.h"
#include "render/Timestamps.h"
#include "settings/SettingsReader.h"
#include "video/cards/CardTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fs = std::filesystem;

namespace elvane::cli
{
namespace
{
// Connects the renderer to the output protocol. The callbacks hold a reference to the context, so
// they must not be called after it is gone. A percentage goes out as a step of 100: 40 percent is
// step 40 of 100.
render::Renderer::Events eventsFor (Context& ctx)
{
    render::Renderer::Events e;
    e.progress = [&ctx] (int percent, const std::string& msg) { ctx.out.progress (percent, 100, msg); };
    e.warning = [&ctx] (const std::string& msg) { ctx.out.warning (msg); };
    return e;
}

// Rounds to two decimals for the `done` event: -14.237 becomes -14.24. JSON has no infinity or
// NaN, so a level that is not finite is sent as null.
Json number (double v) { return std::isfinite (v) ? Json (std::round (v * 100) / 100) : Json (nullptr); }

std::vector<std::string> strings (const std::vector<fs::path>& paths)
{
    std::vector<std::string> out;
    for (const auto& p : paths)
        out.push_back (p.string());
    return out;
}

/** The settings of the saved configuration; false, with the error reported, when it is damaged. */
bool savedSettings (Context& ctx, Settings& settings)
{
    const auto warn = [&] (const std::string& w) { ctx.out.warning (w); };
    Json saved;
    std::string error;
    // On failure the caller's settings stay as they were. Complaints that leave the configuration
    // usable go out as warnings and do not stop the command.
    if (!currentConfig (ctx.source, ctx.work, warn, saved, error))
    {
        ctx.out.error (error);
        return false;
    }
    settings = SettingsReader::read (saved, ctx.source.isSingle(), warn);
    return true;
}

// Clears the part files of a render that failed. Only part paths are touched, not the outputs
// under their final names. The error code keeps fs::remove from throwing, and a part that was
// never begun does no harm.
void removeParts (const std::vector<fs::path>& targets)
{
    std::error_code ec;
    for (const auto& t : targets)
        fs::remove (Outputs::partPath (t), ec);
}
} // namespace

// Renders into part files and puts them in place only at the end, so a failure on the way leaves
// the earlier outputs as they were. The order matters: the policy is settled first, then the
// outputs are claimed, and only under that claim are the configuration and the existing files
// looked at.
int runRender (Context& ctx)
{
    returnLargeBlocks();
    const auto policy = outputPolicy (ctx);
    if (!policy)
        return exitcode::usage;
    const auto job = beginOutputJob (ctx, { OutputClaim::audio() });
    if (!job)
        return exitcode::busy;
    Settings config;
    if (!savedSettings (ctx, config))
        return exitcode::failure;
    const auto album = OutputNames::albumName (config.album, ctx.source.path());
    const auto names = OutputNames::forAlbum (ctx.work.outputFolder(), album);
    const std::vector<fs::path> targets = { names.wav, names.mp3, names.timestamps, names.cue, names.report };
    const Outputs outputs (*policy, targets);
    // Under `ask` the command ends here with the list of files in the way. The caller can then run
    // it again with another policy; run() does not count this code as a failure and adds no error
    // event.
    if (outputs.mustAsk())
    {
        ctx.out.exists (strings (outputs.existing()));
        return exitcode::exists;
    }
    // The targets this run makes itself. The list drives the clean-up after a failure and the
    // commits at the end.
    std::vector<fs::path> wanted;
    for (const auto& t : targets)
        if (outputs.wanted (t))
            wanted.push_back (t);
    // With every target kept there is nothing to prepare, and the `done` event carries only the
    // two audio paths, without levels, since nothing was measured.
    if (wanted.empty())
    {
        ctx.out.skipped (strings (outputs.existing()));
        ctx.out.done ({ { "wav", names.wav.string() }, { "mp3", names.mp3.string() } });
        return exitcode::ok;
    }

    std::string error;
    render::Renderer renderer (ctx.source, ctx.work, config, eventsFor (ctx));
    if (!renderer.prepare (error))
    {
        ctx.out.error (error);
        return exitcode::failure;
    }
    if (!ctx.work.ensure (error))
    {
        ctx.out.error (tr ("Can't write the output folder: {0}", { error }));
        return exitcode::failure;
    }
    // The chapters are the Elvane video's: they start after its intro.
    const auto chapters = render::timestamps (renderer.plan(), renderer.tracks(), video::cards::chapterOffset (config));
    for (const auto& w : chapters.warnings)
        ctx.out.warning (w);

    auto want = [&] (const fs::path& p) { return outputs.wanted (p); };
    render::DemoFiles files;
    // An empty path stands for audio that is kept as it is; the checks below rely on that.
    files.wav = want (names.wav) ? Outputs::partPath (names.wav) : fs::path();
    files.mp3 = want (names.mp3) ? Outputs::partPath (names.mp3) : fs::path();
    files.album = album;
    files.artist = config.albumArtist();
    files.title = album + " (Elvane)";
    const auto demoChapters = renderer.chapters();
    files.chapters = demoChapters;
    render::RenderResult result;
    // Passed over when both audio files are kept, for instance when only the cue sheet is missing
    // under `skip`. The text files are still made then.
    if ((!files.wav.empty() || !files.mp3.empty()) && !renderer.renderDemo (files, result, error))
    {
        removeParts (wanted);
        ctx.out.error (error);
        return exitcode::failure;
    }
    // The report needs the audio just made; without it (both kept as they were) there is nothing to report.
    render::RenderReport report;
    bool reported = false;
    if (!files.wav.empty() || !files.mp3.empty())
    {
        // The audio is already made at this point, so a report that fails costs a warning and not
        // the render.
        reported = renderer.report (result, report, error);
        for (const auto& w : report.warnings)
            ctx.out.warning (w);
        if (!reported)
            ctx.out.warning (tr ("No render report: {0}", { error }));
        // Emptied so that the reason for a missing report can't turn up in a later message.
        error.clear();
    }
    // Writes one text file as a part. A target the policy keeps counts as success. On a failed
    // write the parts are removed and the error is sent here, so the caller only has to return.
    const auto sideFile = [&] (const fs::path& target, const std::string& text)
    {
        if (want (target) && !writeFileWhole (Outputs::partPath (target), text, error))
        {
            removeParts (wanted);
            ctx.out.error (tr ("Can't write the output folder: {0}", { error }));
            return false;
        }
        return true;
    };
    // The cue sheet names the WAV without its folder, so the two can be moved together. The report
    // is tried only when the cue sheet went through and there is a report.
    if (!sideFile (names.cue,
                   render::cueSheet (names.wav.filename().string(), album, config.albumArtist(), demoChapters))
        || (reported && !sideFile (names.report, render::reportText (report, album))))
        return exitcode::failure;
    if (want (names.timestamps) && !writeFileWhole (Outputs::partPath (names.timestamps), chapters.text, error))
    {
        removeParts (wanted);
        ctx.out.error (tr ("Can't write the output folder: {0}", { error }));
        return exitcode::failure;
    }
    // The WAV's own track changes (no intro before them), for players of the demo itself. Losing them
    // costs only the marks of such a player, so a failure is no failure of the render.
    if (want (names.wav))
    {
        std::string ignored;
        writeFileAtomic (ctx.work.file (OutputNames::demoChaptersFile),
                         render::timestamps (renderer.plan(), renderer.tracks()).text,
                         ignored);
        // The end of the last chapter is taken as the demo's length. The check for an empty list
        // is needed because back() is undefined there.
        const double length = demoChapters.empty() ? 0.0 : demoChapters.back().end;
        const double offset = video::cards::chapterOffset (config);
        // The same chapters for two timelines, the demo's and the video's with its intro in front.
        // For a demo that ends at 200 s and an offset of 5 s, the length passed for the video is
        // 205 s.
        const Json exact = {
            { "demo", render::chaptersJson (demoChapters) },
            { "video", render::chaptersJson (render::shiftedChapters (demoChapters, offset, length + offset)) },
        };
        writeFileAtomic (ctx.work.file (OutputNames::renderChaptersFile), dumpPretty (exact), ignored);
    }
    if (reported)
    {
        std::string ignored;
        writeFileAtomic (
            ctx.work.file (OutputNames::renderReportFile), dumpPretty (render::reportJson (report)), ignored);
    }
    // Nothing rendered now (the audio kept as it was), or no report could be made: no report file to put in
    // place, and none left in the work folder to stand for this render.
    if (!reported)
    {
        // No part file was written for the report, so it has to leave the list, or the loop below
        // would try to commit a file that was never made.
        wanted.erase (std::remove (wanted.begin(), wanted.end(), names.report), wanted.end());
        // When both audio files were kept, the report in the work folder may still describe them,
        // so it stays.
        if (!files.wav.empty() || !files.mp3.empty())
        {
            std::error_code ec;
            fs::remove (ctx.work.file (OutputNames::renderReportFile), ec);
        }
    }
    // Commits follow the order of the targets, the WAV first. When one fails, those already in
    // place stay, and the parts of the others are removed.
    for (const auto& t : wanted)
        if (!outputs.commit (t, error))
        {
            removeParts (wanted);
            ctx.out.error (error);
            return exitcode::failure;
        }
    if (outputs.skippedAny())
        ctx.out.skipped (strings (outputs.existing()));

    // The levels are those of the files as written: the WAV's (the MP3's when only that was made), and the
    // decoded MP3's beside them.
    ctx.out.done ({ { "wav", names.wav.string() },
                    { "mp3", names.mp3.string() },
                    { "timestamps", names.timestamps.string() },
                    { "seconds", number (result.seconds) },
                    { "lufs", number (result.lufs) },
                    { "true_peak", number (result.truePeakDb) },
                    { "mp3_lufs", number (result.mp3Lufs) },
                    { "mp3_true_peak", number (result.mp3TruePeakDb) },
                    { "gain_db", number (result.gainDb) },
                    { "cue", names.cue.string() },
                    { "report_file", reported ? names.report.string() : std::string() },
                    { protocol::member::report, reported ? render::reportJson (report) : Json (nullptr) } });
    return exitcode::ok;
}

// Renders the joins around one track into the work folder. No output is claimed and no policy is
// asked, since the file is not one of the release outputs. Only a missing or negative position is
// caught here; other failures come back from the renderer.
int runPreview (Context& ctx)
{
    returnLargeBlocks();
    if (ctx.args.at < 0)
    {
        ctx.out.error (tr ("No join preview position given (--at)"));
        return exitcode::usage;
    }
    Settings config;
    if (!savedSettings (ctx, config))
        return exitcode::failure;
    std::string error;
    render::Renderer renderer (ctx.source, ctx.work, config, eventsFor (ctx));
    if (!renderer.prepare (error))
    {
        ctx.out.error (error);
        return exitcode::failure;
    }
    // Positions have at least two digits: --at 3 gives preview_03.wav, --at 120 gives
    // preview_120.wav. The 12 fixed characters, up to 10 digits and the closing zero fit in 32
    // bytes.
    char name[32];
    std::snprintf (name, sizeof (name), "preview_%02d.wav", ctx.args.at);
    const auto file = ctx.work.file (name);
    if (!renderer.renderPreview (ctx.args.at, file, error))
    {
        ctx.out.error (error);
        return exitcode::failure;
    }
    ctx.out.done ({ { "wav", file.string() } });
    return exitcode::ok;
}

// Works from the configuration inside the given JSON file and not from the saved one, so edits can
// be described before they are applied. The text goes out in the `done` event.
int runDescribe (Context& ctx)
{
    if (ctx.args.json.empty())
    {
        ctx.out.error (tr ("No edit file given (--json)"));
        return exitcode::usage;
    }
    Json side;
    std::string error;
    // The tests run from left to right, so the member is looked up only in an object that has it.
    // A file that can be read but has the wrong shape may leave the error empty; the message then
    // shows the path instead.
    if (!readJsonFile (ctx.args.json, side, error) || !side.is_object() || !side.contains (protocol::editFileConfig)
        || !side[protocol::editFileConfig].is_object())
    {
        ctx.out.error (tr ("The edit file can't be read: {0}", { error.empty() ? ctx.args.json : error }));
        return exitcode::failure;
    }
    const Settings config = SettingsReader::read (
        side[protocol::editFileConfig], ctx.source.isSingle(), [&] (const std::string& w) { ctx.out.warning (w); });
    const auto album = OutputNames::albumName (config.album, ctx.source.path());

    // Chapters are worked out here, so the description is there before anything is rendered. A problem
    // with the tracks only costs the chapters.
    std::string chapters;
    if (!ctx.source.isSingle())
    {
        // Has no callbacks, so this renderer's progress and warnings stay out of the output. Only
        // a failed prepare is passed on, as a warning, and the description is then made with empty
        // chapters, as for a single file.
        render::Renderer::Events quiet;
        render::Renderer renderer (ctx.source, ctx.work, config, quiet);
        if (renderer.prepare (error))
            chapters =
                render::timestamps (renderer.plan(), renderer.tracks(), video::cards::chapterOffset (config)).text;
        else
            ctx.out.warning (error);
    }
    const auto d = render::describe (config, album, chapters);
    ctx.out.done ({ { protocol::member::title, d.title }, { protocol::member::description, d.description } });
    return exitcode::ok;
}
} // namespace elvane::cli
