/*
 * Holds the table that ties each command word to its handler, and two steps that a command such as
 * runRender takes before it writes: settling the policy for existing files and claiming the
 * outputs. Lookup by name and the --help list both read this one table, so a new row serves both.
 * The two steps report their own failure through the context, and the caller only turns an empty
 * result into an exit code.
 */
#include "cli/Commands.h"

#include "core/Messages.h"
#include "protocol/Commands.h"
#include "protocol/Events.h"

namespace elvane::cli
{
const std::vector<Command>& commands()
{
    // One row per command, each declared in Commands.h.
    namespace command = protocol::command;
    // Built on the first call and kept until the process ends, so the pointers from findCommand
    // stay valid. The `true` in every row makes dispatch() check SOURCE and --out and take the
    // lease before the handler runs.
    static const std::vector<Command> table = {
        { command::analyze,
          runAnalyze,
          true,
          "find the tracks, measure them and propose highlight starts [--force-analyze]" },
        { command::state,
          runState,
          true,
          "print the state object (configuration, analysis, cover, outputs) as the last line" },
        { command::apply, runApply, true, "make the edit file (--json FILE) the tool's configuration" },
        { command::render,
          runRender,
          true,
          "render the Elvane audio: WAV, MP3 and chapter timestamps [--if-exists POLICY]" },
        { command::preview,
          runPreview,
          true,
          "render the joins around the n-th active track into .elvane/preview_NN.wav (--at N)" },
        { command::describe,
          runDescribe,
          true,
          "compose the YouTube title and description from the side file (--json FILE)" },
        { command::video, runVideo, true, "make the Elvane video of the rendered demo and its thumbnail [--ae]" },
        { command::shorts, runShorts, true, "make the vertical Short (under three minutes) [--ae]" },
        { command::single, runSingle, true, "make one track's video [--track N] [--vertical] [--ae]" },
        { command::thumbnail, runThumbnail, true, "make the thumbnail (1280x720 JPEG)" },
        { command::still, runStill, true, "draw one frame: --kind K or --card C, --json FILE, --png OUT [--track N]" },
    };
    return table;
}

std::unique_ptr<OutputJob> beginOutputJob (Context& ctx, const std::vector<OutputClaim>& claims)
{
    auto job = std::make_unique<OutputJob> (ctx.work);
    std::string refusal;
    // The claims come before the clean-up, so a refused job removes no files.
    if (!job->claim (claims, refusal))
    {
        ctx.out.error (refusal);
        return nullptr;
    }
    const auto removed = ctx.lease != nullptr ? ctx.lease->cleanUp() : std::vector<std::string>();
    if (!removed.empty())
    {
        std::string names;
        for (const auto& n : removed)
            names += (names.empty() ? "" : ", ") + n;
        ctx.out.warning (tr ("Removed {0} partly made files that a stopped job left behind: {1}",
                             { std::to_string (removed.size()), names }));
    }
    return job;
}

std::optional<Outputs::Policy> outputPolicy (Context& ctx)
{
    // An empty --if-exists means the bad value came from the environment, so the message names the
    // variable; otherwise it quotes the option with its value.
    const auto policy = Outputs::policyFor (ctx.args.ifExists, ctx.env.ifExists);
    if (!policy)
        ctx.out.error (
            tr ("Bad arguments: {0}",
                { ctx.args.ifExists.empty() ? "ELVANE_IF_EXISTS"
                                            : std::string (protocol::ifexists::option) + " " + ctx.args.ifExists }));
    return policy;
}

const Command* findCommand (const std::string& name)
{
    // The match is exact, case included.
    for (const auto& c : commands())
        if (name == c.name)
            return &c;
    return nullptr;
}
} // namespace elvane::cli
