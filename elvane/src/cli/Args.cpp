/*
 * Turns the command line into an Args value in one left-to-right pass. Each argument is matched
 * against the known options first; what is left is taken by position, the command and then the
 * source. Options with a value consume the next argument through the two lambdas in the loop, and
 * the first mistake ends the parse with a message in error. The command's name is stored as given,
 * not checked here.
 */
#include "cli/Args.h"

#include "protocol/Commands.h"
#include "protocol/Events.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace elvane::cli
{
namespace
{
bool parseInt (const std::string& text, int& value)
{
    // strtol would read empty text as 0 without reporting an error.
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol (text.c_str(), &end, 10);
    // The whole text must be a number: "12x" stops at the x and is refused. errno catches what
    // overflows a long, the limits what fits a long but not an int.
    if (errno != 0 || end == nullptr || *end != '\0' || v < INT_MIN || v > INT_MAX)
        return false;
    value = (int) v;
    return true;
}

bool oneOf (const std::string& v, std::initializer_list<const char*> allowed)
{
    for (auto* a : allowed)
        if (v == a)
            return true;
    return false;
}
} // namespace

bool Args::parse (int argc, const char* const* argv, Args& out, std::string& error)
{
    // Starts from the defaults, so nothing from an earlier parse survives. After a failure, out
    // keeps whatever was read before the mistake.
    out = Args {};
    int positional = 0;

    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i] != nullptr ? argv[i] : "";

        auto value = [&] (std::string& v) -> bool
        {
            if (i + 1 >= argc)
            {
                error = "missing value for " + a;
                return false;
            }
            // Advancing the loop's own index keeps the value from being parsed again as an
            // argument. It is taken even when it starts with a dash.
            v = argv[++i];
            return true;
        };

        auto intValue = [&] (int& v, int minimum) -> bool
        {
            std::string text;
            if (!value (text))
                return false;
            // The minimum is inclusive: a track of 0 is refused, while 0 is accepted for `at`.
            if (!parseInt (text, v) || v < minimum)
            {
                error = "bad value for " + a + ": " + text;
                return false;
            }
            return true;
        };

        namespace flag = protocol::flag;
        namespace ifexists = protocol::ifexists;
        bool ok = true;
        // Asking for help does not stop the loop, so a mistake later in the line still fails the
        // parse.
        if (a == flag::help || a == flag::helpShort)
            out.help = true;
        else if (a == flag::version)
            out.version = true;
        else if (a == flag::out)
            ok = value (out.out);
        else if (a == flag::progress)
        {
            std::string v;
            ok = value (v);
            if (ok && v != flag::progressJson)
            {
                error = "bad value for " + a + ": " + v;
                ok = false;
            }
            out.progressJson = ok;
        }
        else if (a == ifexists::option)
        {
            ok = value (out.ifExists);
            if (ok && !oneOf (out.ifExists, { ifexists::ask, ifexists::keep, ifexists::overwrite, ifexists::skip }))
            {
                error = "bad value for " + a + ": " + out.ifExists;
                ok = false;
            }
        }
        else if (a == flag::json)
            ok = value (out.json);
        else if (a == flag::track)
            ok = intValue (out.track, 1);
        else if (a == flag::at)
            ok = intValue (out.at, 0);
        else if (a == flag::kind)
            ok = value (out.kind);
        else if (a == flag::card)
            ok = value (out.card);
        else if (a == flag::png)
            ok = value (out.png);
        else if (a == flag::vertical)
            out.vertical = true;
        else if (a == flag::ae)
            out.ae = true;
        else if (a == flag::forceAnalyze)
            out.forceAnalyze = true;
        else if (a.size() > 1 && a[0] == '-')
        {
            // A lone "-" does not get here: it is too short for the test above and counts as
            // positional.
            error = "unknown option: " + a;
            ok = false;
        }
        else if (positional == 0)
        {
            out.command = a;
            ++positional;
        }
        else if (positional == 1)
        {
            out.source = a;
            ++positional;
        }
        else
        {
            error = "unexpected argument: " + a;
            ok = false;
        }

        if (!ok)
            return false;
    }
    return true;
}
} // namespace elvane::cli
