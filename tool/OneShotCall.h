#pragma once

#include "tool/CliJob.h"

#include <functional>
#include <memory>
#include <vector>

namespace elvane
{
/** A view's quick call of the companion tool (a preview still, a description), restarted whenever the
    user changes something. Unlike a tab's jobs it never waits in the queue, never asks about existing
    outputs and never touches a status line; it may run beside the tab's own job. At most one call is in
    flight: a new one kills the one before, whose end is then never delivered. Its progress lines are
    only logged. Message thread only. */
class OneShotCall
{
public:
    OneShotCall();
    ~OneShotCall();

    /** How a call ended. */
    struct Result
    {
        enum class Kind
        {
            stopped,   // killed, by a newer call or by stop(): nothing to show
            succeeded, // the user reads what the tool wrote
            failed,    // `message` says why
        };
        Kind kind = Kind::stopped;
        juce::var last;      // the last JSON line, parsed
        juce::String detail; // what follows "Preview failed: " when it failed
    };

    /** The end of the latest call; never that of a call a newer one replaced. */
    std::function<void (const Result&)> onResult;
    /** A call of a command whose success is a `done` event (a description) fails without one. */
    bool needsDoneEvent = false;
    /** Failures without a message name the exit code as "code N" (the previews) or as the bare number. */
    bool codeWord = true;

    /** Kills the call in flight, if any: the thread is asked to end, the tool's process group gets
        SIGKILL, then the thread is waited for (at most 3 s). */
    void stop();
    /** Kills the call in flight without waiting for it: its end is never delivered. */
    void cancel();
    /** Kills the call in flight, then starts the tool with `args` (the tool's prefix is added). False
        when the tool cannot be found: nothing runs and nothing is delivered. The killed call is not
        waited for: its runner is set aside until its thread ends, so typing never waits on a tool that
        is still dying. */
    bool restart (const juce::StringArray& args);
    bool isRunning() const { return job->isThreadRunning(); }
    const juce::StringArray& argv() const noexcept { return job->getArgv(); }

    /** How an exit reads: its code (-2 when stopped) and the last JSON line. */
    static Result resultOf (int code, const juce::String& lastJson, bool needsDone, bool codeWord);

private:
    std::unique_ptr<CliJob> makeJob();
    /** Drops the set-aside runners whose threads have ended. */
    void bury();

    std::unique_ptr<CliJob> job;
    std::vector<std::unique_ptr<CliJob>> ending; // killed, their threads still finishing

    JUCE_DECLARE_NON_COPYABLE (OneShotCall)
};
} // namespace elvane
