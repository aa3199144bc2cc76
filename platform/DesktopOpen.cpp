// The desktop's opener for web addresses and folders. Addresses may come from the network and folder
// names from albums, so both go to the opener as one argument of an argument vector: a command line
// read by a shell would run what a crafted name holds.
#include "platform/Platform.h"

#include <initializer_list>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace
{
/** Starts the first opener found on PATH with the one argument; it is reaped whenever it ends, since
    it may stay until the browser or file manager has taken the argument. */
bool spawnOpener (std::initializer_list<const char*> openers, const char* argument)
{
    for (const char* opener : openers)
    {
        const char* argv[] = { opener, argument, nullptr };
        pid_t pid = -1;
        if (posix_spawnp (&pid, opener, nullptr, nullptr, const_cast<char* const*> (argv), environ) != 0)
            continue;
        std::thread ([pid] { waitpid (pid, nullptr, 0); }).detach();
        return true;
    }
    return false;
}

bool isDirectory (const std::string& path)
{
    struct stat st
    {
    };
    return stat (path.c_str(), &st) == 0 && S_ISDIR (st.st_mode);
}
} // namespace

bool elvaneOpenInBrowser (const char* urlUtf8)
{
    if (urlUtf8 == nullptr || *urlUtf8 == 0)
        return false;
    return spawnOpener ({ "xdg-open", "x-www-browser", "sensible-browser" }, urlUtf8);
}

bool elvaneReveal (const char* pathUtf8)
{
    if (pathUtf8 == nullptr || *pathUtf8 == 0)
        return false;
    std::string folder (pathUtf8);
    if (!isDirectory (folder))
    {
        // A file shows the folder that holds it; the file managers reached through xdg-open cannot
        // all select a file.
        struct stat st
        {
        };
        const auto slash = folder.find_last_of ('/');
        if (stat (folder.c_str(), &st) != 0 || slash == std::string::npos)
            return false;
        folder = slash == 0 ? "/" : folder.substr (0, slash);
        if (!isDirectory (folder))
            return false;
    }
    return spawnOpener ({ "xdg-open" }, folder.c_str());
}
