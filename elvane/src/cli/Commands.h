#pragma once

#include "cli/Context.h"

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

// Commands of the analysis part (cli/*Command.cpp).
int runAnalyze (Context& ctx);
int runState (Context& ctx);
int runApply (Context& ctx);
} // namespace elvane::cli
