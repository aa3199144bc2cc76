// The in-app restart's new instance: started through /bin/sh, which waits for this one to quit.
#include "platform/Platform.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

bool elvaneRelaunch (const char* executableUtf8)
{
    if (executableUtf8 == nullptr || *executableUtf8 == 0)
        return false;
    // The path goes in as $0, never into the script, so no character of it is interpreted.
    const char* argv[] = { "/bin/sh", "-c", "sleep 1; exec \"$0\"", executableUtf8, nullptr };
    posix_spawnattr_t attr;
    if (posix_spawnattr_init (&attr) != 0)
        return false;
    posix_spawnattr_setflags (&attr, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    const int failed = posix_spawn (&pid, "/bin/sh", nullptr, &attr, const_cast<char* const*> (argv), environ);
    posix_spawnattr_destroy (&attr);
    if (failed != 0)
        return false;
    // Waited for, so that a new instance which ends while this one still runs (it found the socket
    // taken and handed over its command line) leaves no zombie behind.
    std::thread ([pid] { waitpid (pid, nullptr, 0); }).detach();
    return true;
}
