#pragma once

#include "base/Juce.h"

#include <functional>
#include <memory>

namespace elvane
{
class Shared;
class CliJob;
class TabDocument;

/** The jobs of one tab, without any of its views: the tool runner, the tab's place in the cross-tab
    queue for heavy jobs, the chains jobs form, the question about outputs that exist already, what the
    tool's events mean, and the notification at the end of a chain.

    Every job goes through runCli(). A heavy job takes the application-wide slot (Shared's queue) or
    waits for it; a chain (a job whose continuation starts the next) keeps the slot from its first heavy
    step until its last step ends, and only then notifies and forgets its existing-output choice. What
    each job does is TabRecipes'. What the tab shows of it arrives through the callbacks. Message thread
    only. */
class TabJobs
{
public:
    /** `owner` is who holds the queue's slot and waits in its line (the tab). */
    TabJobs (Shared& shared, TabDocument& document, const void* owner);
    ~TabJobs();

    // ---- what the tab shows ------------------------------------------------------------------------
    std::function<void (const juce::String&, juce::Colour)> onStatus;
    /** A job started, ended, or left the queue: the header and the layout follow. */
    std::function<void()> onChanged;
    /** A state was loaded into the document: the views show it. */
    std::function<void()> onLoaded;
    /** The tool stopped at outputs that exist (exit 3): the tab asks, then calls answerExisting(). */
    std::function<void (const juce::var& files)> onAskExisting;

    // ---- state ---------------------------------------------------------------------------------------
    bool isRunning() const;
    bool isQueued() const noexcept { return queued; }
    bool isBusy() const { return isRunning() || queued; }
    /** 0 to 1 while a job reports progress, -1 otherwise. */
    double progress() const noexcept { return fraction; }
    double jobStart() const noexcept { return started; }
    const juce::String& currentLabel() const noexcept { return label; }
    const juce::String& lastResult() const noexcept { return result; }
    /** Why the last job failed: the tool's error message, else its exit code. */
    juce::String lastFailure() const;
    const juce::String& existingChoice() const noexcept { return choice; }
    /** What the end of the chain adds to its status for the outputs its steps skipped (they existed and
        the policy was "skip"); empty when none were. */
    juce::String skippedNote() const;
    juce::StringArray common() const;

    // ---- the single way to run a job -----------------------------------------------------------------
    void runCli (juce::StringArray args, const juce::String& label, std::function<void (bool)> onDone, bool heavy);
    void startJob (juce::StringArray args, const juce::String& label, std::function<void (bool)> onDone);
    void stopJob();

    /** Runs `command` with the common arguments and `extra`; onSuccess runs only when the tool succeeded. */
    void runStep (const juce::String& command,
                  const juce::StringArray& extra,
                  const juce::String& label,
                  std::function<void()> onSuccess,
                  bool heavy);

    // ---- the edits and the state -----------------------------------------------------------------------
    /** Hands pending edits to the tool, then runs `then`. `failed` runs instead, with the reason, when
        edits were pending and could not be handed over (the edit file could not be written, or the tool
        refused them); while a job runs or waits neither runs. */
    void saveThen (std::function<void()> then, std::function<void (const juce::String& why)> failed = {});
    /** The automatic save, on the tab's timer. */
    void autoSaveTick();
    void reloadState (std::function<void()> then);
    /** The edit file's configuration goes to the tool under `label`; `done` gets whether it took it. */
    void apply (const juce::String& label, std::function<void (bool)> done);

    // ---- the end of a chain --------------------------------------------------------------------------
    /** While one lives, the first job asked for (and accepted) starts a chain that ends with a
        notification; a request that is refused, or a save that cannot start, starts none. */
    class NotifiedChain
    {
    public:
        explicit NotifiedChain (TabJobs& jobs);
        ~NotifiedChain();

    private:
        TabJobs& jobs;
        bool wasArmed;
    };
    /** The chain in progress ends with a notification. */
    void startNotifyChain();
    void notifyDone (bool ok);
    /** The existing-output policy of the chain that starts (the make-all batch's). */
    void setExistingChoice (const juce::String& policy) { choice = policy; }

    /** The answer to the existing-output question: 1 overwrite, 2 keep existing, 0 cancel. */
    void answerExisting (int result);
    /** The file names of the question's list: the first five, then "…". */
    static juce::String existingList (const juce::var& files);

private:
    void status (const juce::String& text, juce::Colour colour);
    void changed();
    void exited (int code,
                 const juce::String& lastLine,
                 const juce::String& warning,
                 bool writesOutputs,
                 std::function<void (bool)> onDone);
    juce::StringArray applyArgs() const;

    Shared& shared;
    TabDocument& doc;
    const void* owner;

    /** Leaves the cross-tab queue when the jobs go; declared before the runner so that the runner (and
        its tool) is stopped first and the next waiting tab starts after. */
    struct QueueExit
    {
        Shared& shared;
        const void* owner;
        ~QueueExit();
    } queueExit;
    std::unique_ptr<CliJob> runner;

    bool queued = false;
    juce::String label, result;
    int lastCode = 0; // the exit code of the last run
    double fraction = -1.0, started = 0.0;
    struct Request
    {
        juce::StringArray args;
        juce::String label;
        std::function<void (bool)> onDone;
        bool heavy = false;
    } lastRequest;
    juce::String choice;       // the existing-output policy of the chain
    juce::StringArray skipped; // the file names of the outputs the chain's steps left as they were
    bool notifyChain = false, notifyArmed = false;

    /** Expires with this object: callbacks that may outlive it hold it weakly and then do nothing. */
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (TabJobs)
};
} // namespace elvane
