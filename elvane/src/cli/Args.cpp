#include "cli/Args.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace elvane::cli
{
namespace
{
bool parseInt (const std::string& text, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol (text.c_str(), &end, 10);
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
            v = argv[++i];
            return true;
        };

        auto intValue = [&] (int& v, int minimum) -> bool
        {
            std::string text;
            if (!value (text))
                return false;
            if (!parseInt (text, v) || v < minimum)
            {
                error = "bad value for " + a + ": " + text;
                return false;
            }
            return true;
        };

        bool ok = true;
        if (a == "--help" || a == "-h")
            out.help = true;
        else if (a == "--version")
            out.version = true;
        else if (a == "--out")
            ok = value (out.out);
        else if (a == "--progress")
        {
            std::string v;
            ok = value (v);
            if (ok && v != "json")
            {
                error = "bad value for --progress: " + v;
                ok = false;
            }
            out.progressJson = ok;
        }
        else if (a == "--if-exists")
        {
            ok = value (out.ifExists);
            if (ok && !oneOf (out.ifExists, { "ask", "keep", "overwrite", "skip" }))
            {
                error = "bad value for --if-exists: " + out.ifExists;
                ok = false;
            }
        }
        else if (a == "--json")
            ok = value (out.json);
        else if (a == "--track")
            ok = intValue (out.track, 1);
        else if (a == "--at")
            ok = intValue (out.at, 0);
        else if (a == "--kind")
            ok = value (out.kind);
        else if (a == "--card")
            ok = value (out.card);
        else if (a == "--png")
            ok = value (out.png);
        else if (a == "--vertical")
            out.vertical = true;
        else if (a == "--ae")
            out.ae = true;
        else if (a == "--force-analyze")
            out.forceAnalyze = true;
        else if (a.size() > 1 && a[0] == '-')
        {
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
