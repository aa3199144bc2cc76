#pragma once

#include <string>

namespace elvane::cli
{
/** One parsed command line: `elvane COMMAND SOURCE --out DIR [options]`. */
struct Args
{
    std::string command;       // first word ("analyze", "state", ...); empty with --help / --version
    std::string source;        // album folder or audio file
    std::string out;           // --out: output folder (its `.elvane` is the work folder)
    bool progressJson = false; // --progress json
    std::string ifExists;      // --if-exists ask|keep|overwrite|skip; "" = not given (ELVANE_IF_EXISTS, else ask)
    std::string json;          // --json FILE
    int track = -1;            // --track n (1-based; -1 = not given)
    bool vertical = false;     // --vertical
    bool ae = false;           // --ae
    int at = -1;               // --at n (-1 = not given)
    std::string kind;          // --kind K
    std::string card;          // --card C
    std::string png;           // --png OUT
    bool forceAnalyze = false; // --force-analyze
    bool help = false;         // --help / -h
    bool version = false;      // --version

    /** Parses argv (argv[0] is the program). False with a one-line reason on unknown
        options, missing or malformed values, or a stray third positional argument. */
    static bool parse (int argc, const char* const* argv, Args& out, std::string& error);
};
} // namespace elvane::cli
