// The help is the manual page's source: it must list exactly the options the command line takes.
#include "cli/Help.h"
#include "cli/Args.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace elvane::cli;
namespace fs = std::filesystem;

namespace
{
/** The names of an option row: "-h, --help" is two. */
std::vector<std::string> namesOf (const OptionHelp& o)
{
    std::vector<std::string> out;
    std::stringstream in (o.name);
    for (std::string n; std::getline (in, n, ',');)
        out.push_back (n.substr (n.find_first_not_of (' ')));
    return out;
}

std::string textOf (const fs::path& p)
{
    std::ifstream in (p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/** The option names protocol/ gives (`constexpr const char* name = "--option";`), by their C++ names. */
std::map<std::string, std::string> protocolOptions()
{
    std::map<std::string, std::string> out;
    const std::regex named (R"re(constexpr\s+const\s+char\*\s+(\w+)\s*=\s*"(-[-a-z]+)")re");
    for (const char* header : { "Commands.h", "Events.h" })
    {
        const auto s = textOf (fs::path (ELVANE_SRC_DIR) / ".." / ".." / "protocol" / header);
        for (std::sregex_iterator it (s.begin(), s.end(), named), end; it != end; ++it)
            out[(*it)[1]] = (*it)[2];
    }
    return out;
}

/** Every option the tool's sources compare an argument with, spelled out (`a == "--name"`) or by its
    protocol name (`a == flag::name`). */
std::set<std::string> optionsInSources()
{
    std::set<std::string> out;
    const auto names = protocolOptions();
    const std::regex compared (R"re(\ba\s*==\s*(?:"(-[-a-z]+)"|(?:\w+::)*(\w+)\b))re");
    for (const auto& e : fs::recursive_directory_iterator (ELVANE_SRC_DIR))
    {
        if (e.path().extension() != ".cpp")
            continue;
        const std::string s = textOf (e.path());
        for (std::sregex_iterator it (s.begin(), s.end(), compared), end; it != end; ++it)
        {
            if ((*it)[1].matched)
                out.insert ((*it)[1]);
            else if (const auto n = names.find ((*it)[2]); n != names.end())
                out.insert (n->second);
        }
    }
    return out;
}
} // namespace

TEST (Help, ListsEveryOptionTheCommandLineTakes)
{
    std::set<std::string> listed;
    for (const auto& o : options())
        for (const auto& n : namesOf (o))
            listed.insert (n);
    const auto parsed = optionsInSources();
    ASSERT_GT (parsed.size(), 10u) << "the option parser was not found under " ELVANE_SRC_DIR;
    for (const auto& p : parsed)
        EXPECT_TRUE (listed.count (p)) << p << " is taken but not in the help";
}

TEST (Help, EveryListedOptionIsTakenWithItsValue)
{
    // A value of the kind each placeholder names.
    const std::map<std::string, const char*> sample { { "", nullptr },         { "DIR", "/tmp/out" },
                                                      { "json", "json" },      { "POLICY", "overwrite" },
                                                      { "FILE", "edit.json" }, { "N", "2" },
                                                      { "K", "thumb" },        { "C", "title" } };
    for (const auto& o : options())
    {
        ASSERT_TRUE (sample.count (o.value)) << "no sample for " << o.value;
        for (const auto& name : namesOf (o))
        {
            std::vector<const char*> argv { "elvane", "state", "/tmp/album", name.c_str() };
            if (const char* v = sample.at (o.value))
                argv.push_back (v);
            Args args;
            std::string error;
            EXPECT_TRUE (Args::parse ((int) argv.size(), argv.data(), args, error)) << name << ": " << error;
        }
    }
}

TEST (Help, KeepsTheLayoutTheManualPageIsMadeFrom)
{
    const auto lines = helpLines();
    ASSERT_FALSE (lines.empty());
    EXPECT_EQ (lines.front().rfind ("Usage: elvane ", 0), 0u);
    // help2man makes a section of every "Name:" heading and a definition of every row below it, which
    // needs two spaces between a row's name and its text.
    const std::regex row (R"(  \S+( \S+)*  +\S.*)");
    std::string section;
    std::map<std::string, int> rows;
    for (const auto& l : lines)
    {
        if (!l.empty() && l.back() == ':' && l[0] != ' ')
            section = l;
        else if (!section.empty() && !l.empty())
        {
            EXPECT_TRUE (std::regex_match (l, row)) << section << " " << l;
            ++rows[section];
        }
        else if (l.empty())
            section.clear();
    }
    for (const char* s : { "Commands:", "Options:", "Exit status:", "Files:", "Environment:" })
        EXPECT_GT (rows[s], 0) << s;
    EXPECT_EQ (rows["Exit status:"], 5);
}
