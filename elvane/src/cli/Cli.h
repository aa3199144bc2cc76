#pragma once

namespace elvane::cli
{
/** Runs one command line of the tool and returns the process exit code. Never throws: every
    failure ends with an `error` event and a non-zero code below 128. */
int run (int argc, const char* const* argv);
} // namespace elvane::cli
