/*
 * Runs the album analysis for the command line, relaying its progress and warnings to the output
 * as they come, and ends with either an error or the summary's counts.
 */
#include "analysis/AlbumAnalyzer.h"
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "core/Messages.h"

namespace elvane::cli
{
int runAnalyze (Context& ctx)
{
    AnalyzeOptions options;
    options.force = ctx.args.forceAnalyze;
    AnalyzeEvents events;
    // Both callbacks hold ctx by reference, so events must not be used after this call returns.
    events.progress = [&] (int i, int n, const std::string& msg) { ctx.out.progress (i, n, msg); };
    events.warning = [&] (const std::string& msg, const std::string& file) { ctx.out.warning (msg, file); };

    AnalyzeSummary summary;
    std::string error;
    if (!analyseAlbum (ctx.source, ctx.work, options, events, summary, error))
    {
        ctx.out.error (error);
        return exitcode::failure;
    }
    ctx.out.done ({ { "msg", tr ("Analysis done") },
                    { "tracks", summary.tracks },
                    { "cached", summary.cached },
                    { "skipped", summary.skipped } });
    return exitcode::ok;
}
} // namespace elvane::cli
