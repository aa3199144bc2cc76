#include "cli/Commands.h"
#include "cli/ExitCode.h"

namespace elvane::cli
{
int runAnalyze (Context& ctx)
{
    ctx.out.error ("analyze: not ready yet");
    return exitcode::failure;
}
} // namespace elvane::cli
