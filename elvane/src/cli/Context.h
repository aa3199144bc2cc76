#pragma once

#include "cli/Args.h"
#include "cli/Protocol.h"
#include "core/Environment.h"
#include "core/FolderLease.h"
#include "core/Source.h"
#include "core/WorkDir.h"

namespace elvane::cli
{
/** What a command gets: its arguments and the environment, the output protocol, and (for commands that take
    one) the checked source and the work folder of `--out`. */
struct Context
{
    const Args& args;
    const Environment& env;
    Protocol& out;
    Source source;
    WorkDir work;
    /** The run's share in the output folder (see FolderLease), for commands that take a source. */
    FolderLease* lease = nullptr;
};

/** A command: returns the process exit code (see ExitCode.h); reports failures through
    `out.error` itself. Exceptions that escape are caught by run() and reported as errors. */
using CommandFn = int (*) (Context&);
} // namespace elvane::cli
