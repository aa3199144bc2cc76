#include "cli/Cli.h"

#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "cli/Help.h"
#include "core/Environment.h"
#include "core/Messages.h"
#include "video/Fonts.h"

#include <csignal>
#include <exception>
#include <optional>
#include <sys/prctl.h>
#include <unistd.h>

namespace elvane::cli
{
namespace
{
void printHelp (Protocol& out)
{
    for (const auto& line : helpLines())
        out.text (line);
}

int dispatch (int argc, const char* const* argv, const Environment& env, Protocol& out)
{
    Args args;
    std::string why;
    const bool parsed = Args::parse (argc, argv, args, why);
    // The version and the help are only their text (the manual page is made from the help); every other run
    // names its process group first, so whoever started it can stop it and all it starts.
    if (parsed && args.version)
    {
        out.text (std::string ("elvane ") + ELVANE_VERSION);
        return exitcode::ok;
    }
    if (parsed && args.help)
    {
        printHelp (out);
        return exitcode::ok;
    }
    out.pid();
    if (!parsed)
    {
        out.error (tr ("Bad arguments: {0}", { why }));
        return exitcode::usage;
    }
    if (args.command.empty())
    {
        printHelp (out);
        out.error (tr ("Bad arguments: {0}", { "no command" }));
        return exitcode::usage;
    }

    const Command* cmd = findCommand (args.command);
    if (cmd == nullptr)
    {
        out.error (tr ("Unknown command: {0}", { args.command }));
        return exitcode::usage;
    }

    Context ctx { args, env, out, Source(), WorkDir (args.out) };
    if (cmd->needsSource)
    {
        // Both missing are bad arguments; a source given but not there is bad input.
        if (args.source.empty())
        {
            out.error (tr ("No source given"));
            return exitcode::usage;
        }
        if (args.out.empty())
        {
            out.error (tr ("No output folder given (--out)"));
            return exitcode::usage;
        }
        if (!Source::open (args.source, ctx.source, why))
        {
            out.error (why);
            return exitcode::failure;
        }
    }
    // Every run shares its output folder, so no other job's clean-up takes a file this one is writing.
    std::optional<FolderLease> lease;
    if (cmd->needsSource)
        ctx.lease = &lease.emplace (ctx.work);
    return cmd->run (ctx);
}
} // namespace

int run (int argc, const char* const* argv)
{
    // Own process group, so the caller can stop this run and every child it starts at once.
    ::setpgid (0, 0);
    std::signal (SIGPIPE, SIG_IGN);
    // A run belongs to whoever started it: when that process dies without stopping us (a crash, a
    // kill), nobody reads our output any more, so encoding on would only burn the machine.
    const pid_t parent = ::getppid();
    ::prctl (PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        return exitcode::failure;

    // The environment is read here once; what is the whole process's (the messages' language, the fonts'
    // folder) is handed on now, before any other thread starts.
    const Environment env = Environment::read();
    setMessageLang (env.lang);
    video::fonts::searchFirst (env.fontDir);

    Protocol out;
    int code = exitcode::usage;
    try
    {
        code = dispatch (argc, argv, env, out);
    }
    catch (const std::exception& e)
    {
        out.error (tr ("Internal error: {0}", { e.what() }));
        return exitcode::usage;
    }
    catch (...)
    {
        out.error (tr ("Internal error: {0}", { "unknown" }));
        return exitcode::usage;
    }
    if (code < 0 || code >= 128)
        code = exitcode::failure;
    if (code != exitcode::ok && code != exitcode::exists && !out.errorSent())
        out.error (tr ("Internal error: {0}", { "exit " + std::to_string (code) }));
    return code;
}
} // namespace elvane::cli
