#pragma once

#include "app/Juce.h"

#include <functional>
#include <memory>

namespace elvane
{
class Shared;
class CliJob;
class TabDocument;

/** The jobs of one tab, without any of its views: the tool runner, the tab's place in the cross-tab
    queue for heavy jobs, the recipes and the chains they form, the question about outputs that exist
    already, what the tool's events mean, and the notification at the end of a chain.

    Every job goes through runCli(). A heavy job takes the application-wide slot (Shared's queue) or
    waits for it; a chain keeps the slot from its first heavy step until its last step ends. Every
    recipe first hands pending edits to the tool (saveThen), and most end with a reload of the state
    into the document. What the tab shows of it arrives through the callbacks. Message thread only. */
class TabJobs
{
public:
    /** `owner` is who holds the queue's slot and waits in its line (the tab). */
    TabJobs (Shared& shared, TabDocument& document, const void* owner);
    ~TabJobs();

    /** Which outputs follow a render, and which a single file's make: the tab's ticks. */
    struct Outputs
    {
        bool video = true, shorts = false;
    };

    // ---- what the tab shows ------------------------------------------------------------------------
    std::function<void (const juce::String&, juce::Colour)> onStatus;
    /** A job started, ended, or left the queue: the header and the layout follow. */
    std::function<void()> onChanged;
    /** A state was loaded into the document: the views show it. */
    std::function<void()> onLoaded;
    /** The tool stopped at outputs that exist (exit 3): the tab asks, then calls answerExisting(). */
    std::function<void (const juce::var& files)> onAskExisting;
    /** Before a job that writes the demo or its videos: preview playback stops. */
    std::function<void()> onStopPlayback;
    /** The self-check modes only: taken out and called once when a render chain ends. */
    std::function<void (bool)> renderHook;

    // ---- state ---------------------------------------------------------------------------------------
    bool isRunning() const;
    bool isQueued() const noexcept { return queued; }
    bool isBusy() const { return isRunning() || queued; }
    /** 0 to 1 while a job reports progress, -1 otherwise. */
    double progress() const noexcept { return fraction; }
    double jobStart() const noexcept { return started; }
    const juce::String& currentLabel() const noexcept { return label; }
    const juce::String& lastResult() const noexcept { return result; }
    const juce::String& existingChoice() const noexcept { return choice; }
    juce::StringArray common() const;

    // ---- the single way to run a job -----------------------------------------------------------------
    void runCli (juce::StringArray args, const juce::String& label, std::function<void (bool)> onDone, bool heavy);
    void startJob (juce::StringArray args, const juce::String& label, std::function<void (bool)> onDone);
    void stopJob();

    // ---- recipes ---------------------------------------------------------------------------------------
    /** Hands pending edits to the tool, then runs `then`. `failed` runs instead when edits were pending
        and could not be handed over (the status says why). */
    void saveThen (std::function<void()> then, std::function<void()> failed = {});
    /** The automatic save, on the tab's timer. */
    void autoSaveTick();
    void reloadState (std::function<void()> then);
    /** After binding or a new output folder: loads the state, then restores `pending` (a project's
        configuration, when it differs from the tool's) or analyses when no analysis exists. */
    void loadBound (const juce::var& pending, const juce::File& projectFile);
    /** A project's configuration replaces the tool's, then the state reloads. */
    void restoreProject (const juce::var& config, const juce::File& projectFile);
    void analyze (bool force);
    void render (bool withVideo, Outputs outputs);
    void make (const juce::String& kind, Outputs outputs);
    void videoOnly();
    void shorts (std::function<void()> then);
    void makeSingle (bool vertical, std::function<void()> then);
    void thumbnailOnly();
    void exportAe (const juce::String& kind);
    /** The joins around the n-th active track, rendered by the tool; `play` gets the file. */
    void renderJoins (int n, std::function<void (const juce::File&)> play);
    bool canMake (const juce::String& kind) const;
    bool canExportAe (const juce::String& kind) const;
    /** The make-all batch: when loaded and idle, makes everything with `policy` for existing outputs;
        1 when a chain started, else 0. */
    int batchMake (const juce::String& policy, Outputs outputs);
    void notifyDone (bool ok);
    void startNotifyChain();

    /** The answer to the existing-output question: 1 overwrite, 2 keep existing, 0 cancel. */
    void answerExisting (int result);
    /** The file names of the question's list: the first five, then "…". */
    static juce::String existingList (const juce::var& files);
    /** The joins preview the tool renders for the n-th active track ("preview_03.wav"). */
    static juce::String previewFileName (int n);

private:
    void status (const juce::String& text, juce::Colour colour);
    void changed();
    void
    exited (int code, const juce::String& lastLine, const juce::String& warning, std::function<void (bool)> onDone);
    /** Runs `command` with the common arguments and `extra`; onSuccess runs only when the tool succeeded. */
    void runStep (const juce::String& command,
                  const juce::StringArray& extra,
                  const juce::String& label,
                  std::function<void()> onSuccess,
                  bool heavy);
    void reloadAndReport (const juce::String& done);
    std::function<void()> thenOrReport (std::function<void()> then, const juce::String& done);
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
    double fraction = -1.0, started = 0.0;
    struct Request
    {
        juce::StringArray args;
        juce::String label;
        std::function<void (bool)> onDone;
        bool heavy = false;
    } lastRequest;
    juce::String choice; // the existing-output policy of the chain
    bool notifyChain = false;

    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (TabJobs)
};
} // namespace elvane
