/*
 * Runs the tool as a child process and sorts what it prints into plain lines and JSON events, and
 * gives tests scratch folders and whole-file reading and writing. runTool fills a ToolRun once;
 * eventsOf and last only search the events it has already collected. A TempDir owns its folder
 * from construction to destruction, so paths into it must not be used after it goes.
 */
#include "ToolRun.h"

#include "audio_support/AudioFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace elvane::test
{
std::vector<Json> ToolRun::eventsOf (const std::string& kind) const
{
    std::vector<Json> out;
    for (const auto& e : events)
        if (getString (e, "event") == kind)
            out.push_back (e);
    return out;
}

Json ToolRun::last() const { return events.empty() ? Json() : events.back(); }

ToolRun runTool (const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env)
{
    ToolRun r;
    std::vector<std::string> argv { ELVANE_BIN };
    argv.insert (argv.end(), args.begin(), args.end());
    ChildSetup setup;
    setup.env = env;
    const std::string all = runCaptured (argv, r.code, setup);

    std::istringstream in (all);
    std::string line;
    while (std::getline (in, line))
    {
        r.lines.push_back (line);
        if (!line.empty() && line[0] == '{')
        {
            Json j;
            std::string why;
            // A line that opens with a brace but does not parse is kept as an "<unparsable>" event
            // with its text, so broken output stays visible to eventsOf and last().
            if (parseJson (line, j, why))
                r.events.push_back (j);
            else
                r.events.push_back (Json { { "event", "<unparsable>" }, { "line", line } });
        }
    }
    return r;
}

TempDir::TempDir()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "elvane-test-XXXXXX").string();
    // mkdtemp replaces the X's inside tmpl itself, so the real folder name is only known after the
    // call.
    if (mkdtemp (tmpl.data()) != nullptr)
        p = tmpl;
}

TempDir::~TempDir()
{
    // The calls below report failure through ec; an exception leaving a destructor would end the
    // whole test program.
    std::error_code ec;
    // a test may have made a folder read-only
    for (auto it = std::filesystem::recursive_directory_iterator (p, ec);
         !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment (ec))
        std::filesystem::permissions (
            it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    // The walk above visits what is inside the folder but not the folder itself, and removing
    // entries needs write permission on the folder that holds them.
    std::filesystem::permissions (p, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all (p, ec);
}

void writeFile (const std::filesystem::path& file, const std::string& data)
{
    std::ofstream out (file, std::ios::binary);
    out << data;
}

std::string readFile (const std::filesystem::path& file)
{
    std::ifstream in (file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace elvane::test
