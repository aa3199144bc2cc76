#pragma once

#include "cli/Context.h"
#include "core/OutputJob.h"
#include "core/Outputs.h"

#include <memory>
#include <optional>
#include <vector>

namespace elvane::cli
{
struct Command
{
    const char* name;
    CommandFn run;
    bool needsSource; // SOURCE and --out are required and checked before run
    const char* help; // one line for --help
};

/** Every command of the tool, in the order --help lists them. */
const std::vector<Command>& commands();

/** The command of that name, or nullptr. */
const Command* findCommand (const std::string& name);

/** Marks the start of a job that writes outputs (see OutputJob): takes its claims, then clears away the
    stale part files and reports them in one warning. Keep the result for the whole job. When another job
    holds one of the claims, nothing is done, the refusal is reported as the error, and the result is empty:
    the command then ends with exitcode::busy. */
std::unique_ptr<OutputJob> beginOutputJob (Context& ctx, const std::vector<OutputClaim>& claims);

/** What the run does with outputs that exist: --if-exists, else the environment's choice, else ask. Nothing,
    with the bad value reported, when the value is none of the policies (the command ends with exitcode::usage). */
std::optional<Outputs::Policy> outputPolicy (Context& ctx);

// The commands: the analysis and the configuration (cli/*Command.cpp), the audio render
// (cli/RenderCommands.cpp) and the videos (cli/VideoCommands.cpp).
int runAnalyze (Context& ctx);
int runState (Context& ctx);
int runApply (Context& ctx);
int runRender (Context& ctx);
int runPreview (Context& ctx);
int runDescribe (Context& ctx);
int runVideo (Context& ctx);
int runShorts (Context& ctx);
int runSingle (Context& ctx);
int runThumbnail (Context& ctx);
int runStill (Context& ctx);
} // namespace elvane::cli
