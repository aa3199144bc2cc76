// A scripted stand-in for the companion tool, for the album tab's tests.
//
//   state <src> --out <out>      prints the state of $TABCORE_STATE (one line, "config" its last member);
//                                after an apply, the applied configuration replaces that member
//   apply ... --json <file>      waits $TABCORE_APPLY_MS, exits $TABCORE_APPLY_EXIT when set (with an
//                                error event), else keeps a copy of <file> as the applied configuration
//   analyze ...                  waits $TABCORE_ANALYZE_MS, and until the file $TABCORE_ANALYZE_UNTIL
//                                exists when that is set (at most 20 s), prints a progress event, exits 0; when
//                                $TABCORE_ANALYZED names a state file, that state becomes the one
//                                `state` prints, configuration included (as an analysis changes it)
// Every call is appended as one line to <out>/.elvane/tabcore_calls.log.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
std::string readAll (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int envInt (const char* name)
{
    const char* v = std::getenv (name);
    return v != nullptr ? std::atoi (v) : 0;
}

void waitMs (int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for (std::chrono::milliseconds (ms));
}

std::string oneLine (const std::string& s)
{
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n')
            out += c;
    return out;
}

/** The value of the "config" member of the edit file {"config": ...}. */
std::string configOfWrapper (const std::string& wrapper)
{
    const auto key = wrapper.find ("\"config\"");
    const auto colon = key == std::string::npos ? key : wrapper.find (':', key);
    const auto close = wrapper.rfind ('}');
    if (colon == std::string::npos || close == std::string::npos || close <= colon)
        return {};
    return oneLine (wrapper.substr (colon + 1, close - colon - 1));
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<std::string> args (argv + 1, argv + argc);
    if (args.empty())
        return 2;
    std::string out, json;
    for (size_t i = 0; i + 1 < args.size(); ++i)
    {
        if (args[i] == "--out")
            out = args[i + 1];
        if (args[i] == "--json")
            json = args[i + 1];
    }
    const std::string work = out + "/.elvane";
    ::mkdir (out.c_str(), 0755);
    ::mkdir (work.c_str(), 0755);
    {
        std::ofstream log (work + "/tabcore_calls.log", std::ios::app);
        for (auto& a : args)
            log << a << ' ';
        log << '\n';
    }

    const std::string applied = work + "/tabcore_applied.json";
    const auto& cmd = args[0];
    if (cmd == "state")
    {
        const char* tmpl = std::getenv ("TABCORE_STATE");
        std::string state = tmpl != nullptr ? oneLine (readAll (tmpl)) : std::string ("{}");
        const auto cfg = configOfWrapper (readAll (applied));
        const auto at = state.find ("\"config\":");
        if (!cfg.empty() && at != std::string::npos)
            state = state.substr (0, at) + "\"config\":" + cfg + "}";
        std::cout << state << "\n";
        return 0;
    }
    if (cmd == "apply")
    {
        waitMs (envInt ("TABCORE_APPLY_MS"));
        if (const int code = envInt ("TABCORE_APPLY_EXIT"))
        {
            std::cout << "{\"event\":\"error\",\"msg\":\"apply refused\"}\n";
            return code;
        }
        std::ofstream (applied, std::ios::binary) << readAll (json);
        std::cout << "{\"event\":\"applied\"}\n";
        return 0;
    }
    if (cmd == "analyze")
    {
        waitMs (envInt ("TABCORE_ANALYZE_MS"));
        if (const char* until = std::getenv ("TABCORE_ANALYZE_UNTIL"); until != nullptr && *until != 0)
            for (int i = 0; i < 4000 && ::access (until, F_OK) != 0; ++i)
                waitMs (5);
        const char* analysed = std::getenv ("TABCORE_ANALYZED");
        const char* tmpl = std::getenv ("TABCORE_STATE");
        if (analysed != nullptr && *analysed != 0 && tmpl != nullptr)
        {
            // The analysed configuration replaces the one the tool held, an applied one too.
            std::ofstream (tmpl, std::ios::binary) << readAll (analysed);
            std::remove (applied.c_str());
        }
        std::cout << "{\"event\":\"progress\",\"i\":1,\"n\":1,\"msg\":\"analysed\"}\n";
        return 0;
    }
    return 0;
}
