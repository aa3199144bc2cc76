#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace elvane
{
class Proc;

/** Runs the companion tool once per start() on its own thread and hands its output to the
    message thread: JSON lines to onJson, other lines to onLine, the end to onExit.
    Callbacks of a run are dropped once the runner is destroyed or started again. */
class CliJob : private juce::Thread
{
public:
    CliJob();
    ~CliJob() override;

    std::function<void (const juce::var&)> onJson;
    std::function<void (const juce::String&)> onLine;
    /** Exit code (-1 when the tool could not start, -2 when stopped) and the last JSON line. */
    std::function<void (int, const juce::String&)> onExit;

    /** False when a run is going on or the tool cannot be found; otherwise starts prefix + args. */
    bool start (const juce::StringArray& args);
    /** Kills the tool's process group and the child, then waits up to 3 s for the thread. */
    void stop();
    /** Kills the tool's process group and the child without waiting: the thread ends on its own once
        the tool is gone, and nothing of this run, its exit included, is delivered any more. */
    void abandon();
    /** The thread has ended (an abandoned runner may then be destroyed without waiting). */
    bool hasEnded() const { return !juce::Thread::isThreadRunning(); }

    /** True from a successful start() until its exit has been delivered, or until stop():
        a run whose exit is still on its way counts as running, so nothing slips in between. */
    bool isThreadRunning() const { return exitPending || juce::Thread::isThreadRunning(); }
    const juce::StringArray& getArgv() const noexcept { return argv; }
    /** The process group named by the tool's `pid` event; 0 while unknown. */
    int groupId() const noexcept { return group.load(); }

    /** The number of the most recent run of any runner in this process (log numbering). */
    static int lastRunNumber() noexcept;

private:
    void kill();
    void run() override;
    void handle (const juce::StringArray& lines, int n, const Proc& proc, juce::String& lastJson);
    void post (std::function<void (CliJob&)> fn);

    juce::StringArray argv;
    int generation = 0;       // message thread: bumped by start(), checked by posted callbacks
    bool exitPending = false; // message thread
    std::atomic<int> postedGeneration { 0 };
    std::mutex childLock; // publishing, withdrawing and killing the child
    Proc* child = nullptr;
    std::atomic<int> group { 0 };
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);

    JUCE_DECLARE_NON_COPYABLE (CliJob)
};
} // namespace elvane
