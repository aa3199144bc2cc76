#include "ToolRun.h"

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
    int fds[2];
    if (pipe (fds) != 0)
        return r;
    const pid_t pid = fork();
    if (pid == 0)
    {
        dup2 (fds[1], 1);
        dup2 (fds[1], 2);
        close (fds[0]);
        close (fds[1]);
        for (const auto& [k, v] : env)
            setenv (k.c_str(), v.c_str(), 1);
        std::vector<char*> argv;
        argv.push_back (const_cast<char*> (ELVANE_BIN));
        for (const auto& a : args)
            argv.push_back (const_cast<char*> (a.c_str()));
        argv.push_back (nullptr);
        execv (ELVANE_BIN, argv.data());
        _exit (127);
    }
    close (fds[1]);
    std::string all;
    char buf[4096];
    ssize_t n;
    while ((n = read (fds[0], buf, sizeof (buf))) > 0)
        all.append (buf, (size_t) n);
    close (fds[0]);
    int status = 0;
    waitpid (pid, &status, 0);
    r.code = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);

    std::istringstream in (all);
    std::string line;
    while (std::getline (in, line))
    {
        r.lines.push_back (line);
        if (!line.empty() && line[0] == '{')
        {
            Json j;
            std::string why;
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
    if (mkdtemp (tmpl.data()) != nullptr)
        p = tmpl;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // a test may have made a folder read-only
    for (auto it = std::filesystem::recursive_directory_iterator (p, ec);
         !ec && it != std::filesystem::recursive_directory_iterator();
         it.increment (ec))
        std::filesystem::permissions (
            it->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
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
