/*
 * Writes the built state as JSON after its warnings, ending with ok even for a damaged
 * configuration.
 */
#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/StateBuilder.h"

namespace elvane::cli
{
int runState (Context& ctx)
{
    Json state = buildState (ctx.source, ctx.work, [&] (const std::string& w) { ctx.out.warning (w); });
    ctx.out.json (state);
    return exitcode::ok;
}
} // namespace elvane::cli
