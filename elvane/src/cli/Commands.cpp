#include "cli/Commands.h"

namespace elvane::cli
{
const std::vector<Command>& commands()
{
    // One row per command. Other subsystems add their rows here, declaring their functions in
    // their own headers (for instance render/RenderCommands.h).
    static const std::vector<Command> table = {
        { "analyze", runAnalyze, true, "find the tracks, measure them and propose highlight starts [--force-analyze]" },
        { "state",
          runState,
          true,
          "print the state object (configuration, analysis, cover, outputs) as the last line" },
        { "apply", runApply, true, "make the edit file (--json FILE) the tool's configuration" },
    };
    return table;
}

const Command* findCommand (const std::string& name)
{
    for (const auto& c : commands())
        if (name == c.name)
            return &c;
    return nullptr;
}
} // namespace elvane::cli
