// Finding the companion tool and running it as a child with merged output.
#include "tool/CliProcess.h"

#include "base/Environment.h"
#include "platform/Platform.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace elvane
{
juce::StringArray cliPrefixFrom (const juce::String& envCli, const juce::File& exeDir)
{
    if (envCli.isNotEmpty())
        return { envCli };
    if (exeDir == juce::File())
        return {};
    // Beside the app, then in the bin folder of the tree the app lives in: an install under any prefix
    // puts the tool in <prefix>/bin, and the build tree keeps it in bin/ with the test programs one
    // folder below the top, so no path of the build is compiled in.
    for (const auto& candidate :
         { exeDir.getChildFile ("elvane"), exeDir.getSiblingFile ("bin").getChildFile ("elvane") })
        if (candidate.existsAsFile())
            return { candidate.getFullPathName() };
    return {};
}

juce::StringArray cliPrefix()
{
    const auto exe = juce::File::getSpecialLocation (juce::File::currentExecutableFile);
    return cliPrefixFrom (Environment::read().cli, exe.getParentDirectory());
}

Proc::~Proc()
{
    if (pid > 0 && !reaped)
    {
        kill();
        exitCode();
    }
    closeFd();
    endActivity();
}

bool Proc::start (const juce::StringArray& argv)
{
    if (argv.isEmpty() || pid > 0)
        return false;

    // Close-on-exec from the start: a tool spawned meanwhile by another runner must not inherit
    // this pipe, or our end would not see the output end until that other tool exits.
    int fds[2];
    if (::pipe2 (fds, O_CLOEXEC) != 0)
        return false;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2 (&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose (&actions, fds[0]);
    posix_spawn_file_actions_addclose (&actions, fds[1]);

    // The tool gets a process group of its own, so stopping it can take its children along
    // without ever reaching the application's group; signals start from their defaults.
    posix_spawnattr_t attr;
    posix_spawnattr_init (&attr);
    sigset_t none, all;
    sigemptyset (&none);
    sigfillset (&all);
    posix_spawnattr_setsigmask (&attr, &none);
    posix_spawnattr_setsigdefault (&attr, &all);
    posix_spawnattr_setpgroup (&attr, 0);
    posix_spawnattr_setflags (&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> strings;
    for (auto& a : argv)
        strings.push_back (a.toStdString());
    std::vector<char*> cargv;
    for (auto& s : strings)
        cargv.push_back (s.data());
    cargv.push_back (nullptr);

    if (activity == nullptr)
        activity = elvaneBeginUserActivity();

    pid_t child = -1;
    const int rc = ::posix_spawnp (&child, cargv[0], &actions, &attr, cargv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);
    posix_spawnattr_destroy (&attr);
    ::close (fds[1]);

    if (rc != 0)
    {
        ::close (fds[0]);
        pid = -1;
        endActivity();
        return false;
    }
    {
        const std::lock_guard<std::mutex> l (lock);
        pid = child;
        reaped = false;
        exited = false;
    }
    fd = fds[0];
    return true;
}

int Proc::read (char* buffer, int size, int timeoutMs)
{
    if (fd < 0)
        return -1;
    pollfd p { fd, POLLIN, 0 };
    const int r = ::poll (&p, 1, timeoutMs);
    if (r == 0 || (r < 0 && errno == EINTR))
        return 0;
    if (r < 0)
    {
        closeFd();
        return -1;
    }
    ssize_t n;
    do
        n = ::read (fd, buffer, (size_t) size);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
    {
        closeFd();
        return -1;
    }
    return (int) n;
}

int Proc::exitCode()
{
    if (pid > 0 && !reaped)
    {
        // Wait without reaping first: while the child is a zombie its id cannot be reused,
        // so a kill() racing with this wait never reaches a stranger.
        siginfo_t info {};
        int r;
        do
            r = ::waitid (P_PID, (id_t) pid, &info, WEXITED | WNOWAIT);
        while (r != 0 && errno == EINTR);
        {
            const std::lock_guard<std::mutex> l (lock);
            exited = true;
        }
        pid_t w;
        do
            w = ::waitpid (pid, &status, 0);
        while (w < 0 && errno == EINTR);
        if (w == pid)
        {
            reaped = true;
            endActivity();
        }
    }
    closeFd();
    if (!reaped)
        return -1;
    if (WIFSIGNALED (status))
        return -1;
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

void Proc::kill()
{
    const std::lock_guard<std::mutex> l (lock);
    if (pid > 0 && !exited)
        ::kill (pid, SIGKILL);
}

void Proc::killGroup()
{
    const std::lock_guard<std::mutex> l (lock);
    if (pid > 0 && !exited)
    {
        ::killpg (pid, SIGKILL);
        ::kill (pid, SIGKILL);
    }
}

void Proc::closeFd()
{
    if (fd >= 0)
        ::close (fd);
    fd = -1;
}

void Proc::endActivity()
{
    if (activity != nullptr)
        elvaneEndUserActivity (activity);
    activity = nullptr;
}
} // namespace elvane
