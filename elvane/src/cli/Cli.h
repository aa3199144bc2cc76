#pragma once

namespace elvane::cli
{
/** Runs one command line of the tool and returns the process exit code. Never throws. */
int run (int argc, char** argv);
} // namespace elvane::cli
