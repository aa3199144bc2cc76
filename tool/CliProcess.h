#pragma once

#include <juce_core/juce_core.h>

#include <sys/types.h>

#include <mutex>

namespace elvane
{
/** How the companion tool is invoked here: the executable and any fixed leading arguments.
    Worked out afresh on each call; empty when the tool cannot be found. */
juce::StringArray cliPrefix();

/** The search behind cliPrefix(): ELVANE_CLI used whole, else `elvane` beside the application, else
    `../bin/elvane` from the application's folder (an install's bin, or the build tree's); each file only
    when it exists. */
juce::StringArray cliPrefixFrom (const juce::String& envCli, const juce::File& exeDir);

/** One child process whose standard output and standard error share one pipe.
    Owned by the thread that runs it; kill() alone may be called from another thread. */
class Proc
{
public:
    Proc() = default;
    ~Proc();

    /** Starts argv[0] (searched on PATH when it has no slash) in a process group of its own. */
    bool start (const juce::StringArray& argv);
    /** Bytes read (> 0), 0 when nothing arrived within the timeout, -1 once the output has ended. */
    int read (char* buffer, int size, int timeoutMs);
    /** Waits for the child: its exit status 0-255, or -1 when a signal ended it (or none ran). */
    int exitCode();
    /** SIGKILL to the child while it runs and has not been reaped. */
    void kill();
    /** SIGKILL to the child's whole process group (its own, see start()) while the child runs. */
    void killGroup();

    pid_t getPid() const noexcept { return pid; }
    bool isReaped() const noexcept { return reaped; }

private:
    void closeFd();
    void endActivity();

    pid_t pid = -1;
    int fd = -1;
    int status = 0;
    bool reaped = false;
    bool exited = false; // the child has ended; set under `lock` so kill() never signals a reaped id
    std::mutex lock;
    void* activity = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Proc)
};
} // namespace elvane
