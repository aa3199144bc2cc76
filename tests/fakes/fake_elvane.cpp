// A stand-in for the companion tool that plays a script, so the app's tests can drive every
// corner of the output protocol.
//
// FAKE_ELVANE_LOG: every call appends its arguments, tab-separated, as one line.
// FAKE_ELVANE_SCRIPT: sections "[command]" or "[command if word]" (first match wins, "[*]" matches
// any command), each a list of steps:
//   out TEXT      TEXT and a line feed          raw TEXT   TEXT with \n and \t escapes, no line feed
//   long N        a line of N 'x' characters    pid        the pid event naming our process group
//   sleep MS      pause                         ignoreterm SIGTERM is ignored from here on
//   spawn FILE    a child that ignores SIGTERM, keeps our output open, writes its pid to FILE and sleeps
//   touch FILE    create FILE (a marker that this step ran)
//   wait FILE     pause until FILE exists (the test says when to go on; gives up after 20 s)
//   keep DIR      copy the file after --json into DIR as 1.json, 2.json, … (what each call was given)
//   exit N        end with status N (the default is 0)
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace
{
void writeAll (const std::string& s)
{
    size_t done = 0;
    while (done < s.size())
    {
        const auto n = ::write (1, s.data() + done, s.size() - done);
        if (n <= 0)
            return;
        done += (size_t) n;
    }
}

std::string unescape (const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '\\' && i + 1 < s.size())
        {
            const char c = s[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        else
            out += s[i];
    }
    return out;
}

void sleepMs (long ms)
{
    while (ms > 0)
    {
        const long step = ms > 100 ? 100 : ms;
        ::usleep ((useconds_t) step * 1000);
        ms -= step;
    }
}

/** The argument after `flag`, or "". */
std::string argAfter (const std::vector<std::string>& args, const std::string& flag)
{
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == flag)
            return args[i + 1];
    return {};
}

/** Copies `from` into `dir` under the next free number. */
void keepNumbered (const std::string& from, const std::string& dir)
{
    for (int n = 1; n < 100000; ++n)
    {
        const auto target = dir + "/" + std::to_string (n) + ".json";
        if (::access (target.c_str(), F_OK) == 0)
            continue;
        std::ifstream in (from, std::ios::binary);
        std::ofstream (target, std::ios::binary) << in.rdbuf();
        return;
    }
}

bool sectionMatches (const std::string& header, const std::vector<std::string>& args)
{
    std::istringstream in (header);
    std::string command, keyword, word;
    in >> command >> keyword >> word;
    const std::string cmd = args.empty() ? "" : args[0];
    if (command != "*" && command != cmd)
        return false;
    if (keyword != "if")
        return true;
    for (auto& a : args)
        if (a == word)
            return true;
    return false;
}
} // namespace

int main (int argc, char** argv)
{
    std::vector<std::string> args (argv + 1, argv + argc);

    if (const char* log = std::getenv ("FAKE_ELVANE_LOG"))
    {
        std::string line;
        for (size_t i = 0; i < args.size(); ++i)
            line += (i ? "\t" : "") + args[i];
        line += "\n";
        const int fd = ::open (log, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0)
        {
            (void) ::write (fd, line.data(), line.size());
            ::close (fd);
        }
    }

    const char* scriptPath = std::getenv ("FAKE_ELVANE_SCRIPT");
    if (scriptPath == nullptr)
        return 0;
    std::ifstream script (scriptPath);
    std::string line;
    bool inSection = false, found = false;
    while (std::getline (script, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 1 && line.front() == '[' && line.back() == ']')
        {
            if (found)
                break;
            inSection = sectionMatches (line.substr (1, line.size() - 2), args);
            found = inSection;
            continue;
        }
        if (!inSection || line.empty())
            continue;
        const auto space = line.find (' ');
        const std::string op = line.substr (0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr (space + 1);

        if (op == "out")
            writeAll (rest + "\n");
        else if (op == "raw")
            writeAll (unescape (rest));
        else if (op == "long")
            writeAll (std::string ((size_t) std::atol (rest.c_str()), 'x') + "\n");
        else if (op == "pid")
            writeAll ("{\"event\":\"pid\",\"pid\":" + std::to_string ((long) ::getpgrp()) + "}\n");
        else if (op == "sleep")
            sleepMs (std::atol (rest.c_str()));
        else if (op == "ignoreterm")
            ::signal (SIGTERM, SIG_IGN);
        else if (op == "wait")
        {
            for (int i = 0; i < 4000 && ::access (rest.c_str(), F_OK) != 0; ++i)
                ::usleep (5000);
        }
        else if (op == "keep")
            keepNumbered (argAfter (args, "--json"), rest);
        else if (op == "touch")
            std::ofstream (rest).put ('1');
        else if (op == "spawn")
        {
            const pid_t child = ::fork();
            if (child == 0)
            {
                ::signal (SIGTERM, SIG_IGN);
                std::ofstream (rest) << (long) ::getpid() << "\n";
                sleepMs (30000);
                ::_exit (0);
            }
        }
        else if (op == "exit")
            return std::atoi (rest.c_str());
    }
    return 0;
}
