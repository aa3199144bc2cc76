/*
 * Runs a tab's command-line jobs one at a time and carries a chain of them to its end. runCli()
 * refuses a request while busy, adds the existing-output policy and, for a heavy job, waits for
 * the shared slot; startJob() then starts the runner, whose events update progress and status and
 * whose exit goes to exited(). There the job's onDone may call runCli() again, which continues the
 * chain; if it does not, the chain ends and its slot, choice and skipped list are given up. The
 * save, apply and reload methods are light jobs built on the same path.
 */
#include "tab/TabJobs.h"

#include "base/Environment.h"
#include "platform/Notify.h"
#include "protocol/Commands.h"
#include "protocol/Events.h"
#include "protocol/ExitCodes.h"
#include "tab/JobEvents.h"
#include "tab/StatusColours.h"
#include "tab/TabDocument.h"
#include "tool/CliJob.h"
#include "ui/Shared.h"

namespace elvane
{
namespace
{
// Compares the bare command name, so callers pass the first argument, not the whole line.
bool writesOutputs (const juce::String& command)
{
    for (auto* c : protocol::ifexists::commands)
        if (command == c)
            return true;
    return false;
}

bool notifySetting (const Shared& s) { return s.settings().notifyDone(); }
} // namespace

TabJobs::QueueExit::~QueueExit() { shared.forget (owner); }

TabJobs::TabJobs (Shared& s, TabDocument& d, const void* o) : shared (s), doc (d), owner (o), queueExit { s, o } { }

// Defined here because the header only declares CliJob, and unique_ptr needs the full type to
// delete it. Members go in reverse order: alive expires first, then the runner goes, then
// queueExit leaves the queue.
TabJobs::~TabJobs() = default;

juce::String TabJobs::lastFailure() const { return jobevents::reasonOf (lastCode, result); }

// The runner is null until the first job starts, and is then kept for later ones.
bool TabJobs::isRunning() const { return runner != nullptr && runner->isThreadRunning(); }

juce::StringArray TabJobs::common() const { return doc.source().common(); }

void TabJobs::status (const juce::String& text, juce::Colour colour)
{
    if (onStatus)
        onStatus (text, colour);
}

void TabJobs::changed()
{
    if (onChanged)
        onChanged();
}

// ---- running ------------------------------------------------------------------------------------------

void TabJobs::runCli (juce::StringArray args,
                      const juce::String& jobLabel,
                      std::function<void (bool)> onDone,
                      bool heavy)
{
    if (isBusy())
    {
        status (label + U (" 중이라 ") + jobLabel + U (" 불가 — 끝난 뒤 다시 시도"), status::attention);
        return;
    }
    // Kept before the policy is added, so that answerExisting() can replay the request with
    // another one. A refused request does not get this far and leaves the former one in place.
    lastRequest = { args, jobLabel, onDone, heavy };
    if (notifyArmed)
        notifyChain = true; // the chain really starts with this job

    // A policy already in the arguments wins. Otherwise the chain's choice is taken, then the
    // environment's, then "ask": with the first two empty, the tool is told to ask.
    if (!args.isEmpty() && writesOutputs (args[0]) && !args.contains (protocol::ifexists::option))
    {
        auto policy = choice;
        if (policy.isEmpty())
            policy = Environment::read().ifExists;
        if (policy.isEmpty())
            policy = protocol::ifexists::ask;
        args.add (protocol::ifexists::option);
        args.add (policy);
    }

    // Light jobs go past the queue and start even while another tab holds the slot.
    if (!heavy)
    {
        startJob (args, jobLabel, onDone);
        return;
    }

    // Set before acquire(), since the callback clears it: if the slot were granted within the
    // call, setting it afterwards would leave the tab marked as waiting.
    queued = true;
    label = jobLabel;
    changed();

    std::weak_ptr<bool> weak = alive;
    auto& sharedRef = shared;
    const void* who = owner;
    const bool startedNow = shared.acquire (owner,
                                            [this, weak, &sharedRef, who, args, jobLabel, onDone]
                                            {
                                                // The tab may have gone while it waited. This branch
                                                // uses only the captured copies, not members, and
                                                // passes the slot on so that the line does not stop
                                                // here.
                                                if (weak.expired())
                                                {
                                                    sharedRef.release (who);
                                                    return;
                                                }
                                                queued = false;
                                                startJob (args, jobLabel, onDone);
                                            });
    if (!startedNow)
        status (jobLabel + U (" 대기 중 — 다른 탭 작업 끝나면 바로 시작 (") + juce::String (shared.placeInLine (owner))
                    + U ("번째)"),
                status::info);
}

void TabJobs::startJob (juce::StringArray args, const juce::String& jobLabel, std::function<void (bool)> onDone)
{
    label = jobLabel;
    fraction = 0.0;
    started = juce::Time::getMillisecondCounterHiRes();
    // Called before the start, to show the new label and zero progress, and again after it, when
    // isRunning() can have changed.
    changed();
    status (jobLabel + U (" 중…"), status::info);

    if (runner == nullptr)
        runner = std::make_unique<CliJob>();

    // Shared by the two callbacks below and new for each run, so an earlier job's warning cannot
    // show up in this one's outcome.
    auto lastWarning = std::make_shared<juce::String>();

    // The runner belongs to these jobs and drops its callbacks once it is gone, so `this` is safe here.
    runner->onJson = [this, lastWarning] (const juce::var& v)
    {
        const auto effect = jobevents::ofEvent (label, v);
        using Kind = jobevents::Effect::Kind;
        if (effect.kind == Kind::warning)
            *lastWarning = effect.warning;
        // Gathers names over all steps of the chain; a file skipped by two steps is listed once.
        for (const auto& name : effect.skipped)
            skipped.addIfNotAlreadyThere (name);
        // A negative value means the event carries no progress, and the last known fraction stays.
        if (effect.fraction >= 0.0)
            fraction = effect.fraction;
        if (effect.kind == Kind::progress)
            status (effect.status, status::info);
        else if (effect.kind == Kind::error)
            status (effect.status, status::failure);
    };
    runner->onLine = nullptr; // tab jobs only log their text lines
    runner->onExit = [this, onDone, lastWarning, outputs = !args.isEmpty() && writesOutputs (args[0])] (
                         int code, const juce::String& lastLine)
    { exited (code, lastLine, *lastWarning, outputs, onDone); };

    // A job that did not start does not get its onDone called, so the slot is released here;
    // otherwise the other tabs would go on waiting for it.
    if (!runner->start (args))
    {
        fraction = -1.0;
        changed();
        status (U ("CLI 실행 못 함"), status::failure);
        notifyChain = false;
        skipped.clear();
        shared.release (owner);
        return;
    }
    changed();
}

void TabJobs::exited (int code,
                      const juce::String& lastLine,
                      const juce::String& warning,
                      bool outputs,
                      std::function<void (bool)> onDone)
{
    const auto jobLabel = label;
    // Stored before any callback runs, because continuations read them: reloadState() loads the
    // state from result, and saveThen() takes the failure's reason from both.
    result = lastLine;
    lastCode = code;
    fraction = -1.0;
    changed();

    const auto outcome = jobevents::ofExit (jobLabel, code, lastLine, warning, outputs);
    status (outcome.status, outcome.colour);
    // The chain is paused, not ended: onDone is not called, and choice, skipped and notifyChain
    // stay for answerExisting(). The slot is released meanwhile, so other tabs need not wait for
    // the user's answer; a heavy replay asks for it again.
    if (outcome.kind == jobevents::Outcome::Kind::exists)
    {
        if (!isBusy())
            shared.release (owner);
        if (onAskExisting)
            onAskExisting (juce::JSON::parse (lastLine)[protocol::member::files]);
        return;
    }
    // Must come before the isBusy() test below, as this call is what starts the next step. With
    // steps A and B, A's exit finds B running or queued and returns; B's exit finds nothing and
    // ends the chain.
    if (onDone)
        onDone (code == protocol::exitcode::ok);

    // A stop by the user is not reported as a failure. notifyDone() clears notifyChain, so a
    // failed chain notifies once.
    if (code != protocol::exitcode::ok && code != jobevents::stoppedCode && notifyChain)
        notifyDone (false);
    if (isBusy())
        return; // the continuation started the chain's next step, which keeps the slot
    if (code == protocol::exitcode::ok && notifyChain)
        notifyDone (true);
    notifyChain = false;
    shared.release (owner);
    choice.clear();
    skipped.clear();
}

// A waiting job is cleared up here, since it has no process whose exit could do it, and its onDone
// is not called. A running one is only told to stop; the rest is left to exited().
void TabJobs::stopJob()
{
    if (queued)
    {
        queued = false;
        notifyChain = false;
        choice.clear(); // the chain is over: the next one asks again
        skipped.clear();
        shared.forget (owner);
        changed();
        status (label + U (" 대기 취소됨"), status::attention);
    }
    else if (isRunning())
        runner->stop();
}

void TabJobs::runStep (const juce::String& command,
                       const juce::StringArray& extra,
                       const juce::String& stepLabel,
                       std::function<void()> onSuccess,
                       bool heavy)
{
    // The command must stay first, because runCli() looks at args[0] to decide whether a policy is
    // needed.
    juce::StringArray args { command };
    args.addArray (common());
    args.addArray (extra);
    runCli (
        args,
        stepLabel,
        [onSuccess] (bool ok)
        {
            // A failure calls nothing, so no further step starts and exited() ends the chain.
            // onSuccess is called untested and must not be empty.
            if (ok)
                onSuccess();
        },
        heavy);
}

// ---- the existing-output question ---------------------------------------------------------------------

juce::String TabJobs::existingList (const juce::var& files) { return jobevents::existingList (files); }

juce::String TabJobs::skippedNote() const { return jobevents::skippedNote (skipped); }

void TabJobs::answerExisting (int answer)
{
    if ((answer == 1 || answer == 2) && isBusy())
    {
        // Another job started meanwhile: runCli turns the replay down and says why; no choice is kept.
        runCli (lastRequest.args, lastRequest.label, lastRequest.onDone, lastRequest.heavy);
        return;
    }
    if (answer == 1 || answer == 2)
    {
        // Holds for the later steps too, so they do not ask again; exited() clears it when the
        // chain ends.
        choice = answer == 1 ? protocol::ifexists::overwrite : protocol::ifexists::keep;
        // The request is replayed as it was asked; runCli adds the chosen policy.
        auto request = lastRequest;
        // Takes out each option with its value, or runCli() would keep the old policy and ignore
        // the answer. For a command, the option, its value and a path, removing two items from
        // index 1 leaves the command and the path.
        for (int i = request.args.indexOf (protocol::ifexists::option); i >= 0;
             i = request.args.indexOf (protocol::ifexists::option))
            request.args.removeRange (i, 2);
        runCli (request.args, request.label, request.onDone, request.heavy);
        return;
    }
    // Cancelled: the request's onDone is not called, and the slot was already given up in
    // exited().
    choice.clear();
    skipped.clear();
    notifyChain = false;
    status (lastRequest.label + U (" 취소함 — 기존 결과물 그대로"), status::attention);
}

// ---- edits and states -------------------------------------------------------------------------------

juce::StringArray TabJobs::applyArgs() const
{
    // Passes the edit file's path, not its contents, so the file must be written before the job
    // starts.
    juce::StringArray args { protocol::command::apply };
    args.addArray (common());
    args.add (protocol::flag::json);
    args.add (doc.editFile().getFullPathName());
    return args;
}

void TabJobs::saveThen (std::function<void()> then, std::function<void (const juce::String&)> failed)
{
    // With nothing to save, the continuation runs at once, before this method returns, even if a
    // job is running.
    if (!doc.hasPendingEdits())
    {
        if (then)
            then();
        return;
    }
    if (isBusy())
    {
        // Silent without a continuation, so the automatic save does not replace the running job's
        // status at its ticks.
        if (then)
            status (label + U (" 중이라 저장 불가 — 끝난 뒤 다시 시도"), status::attention);
        return;
    }
    // When nothing reaches the tool, the edits stay pending and the next change tries again.
    if (!doc.writeEditFile (doc.model().config, U ("저장")))
    {
        if (failed)
            failed (doc.editFile().getFullPathName());
        return;
    }

    // The returned value is kept until the tool answers, then handed back to handedOver() on
    // success.
    const auto sent = doc.handOver();
    apply (U ("저장"),
           [this, then, failed, sent] (bool ok)
           {
               if (ok)
               {
                   doc.handedOver (sent);
                   if (then)
                       then();
                   return;
               }
               doc.handOverFailed();
               if (failed)
                   failed (jobevents::reasonOf (lastCode, result));
           });
}

void TabJobs::apply (const juce::String& applyLabel, std::function<void (bool)> done)
{
    runCli (applyArgs(), applyLabel, std::move (done), false);
}

void TabJobs::autoSaveTick()
{
    if (doc.autoSaveTick())
        saveThen ({});
}

void TabJobs::reloadState (std::function<void()> then)
{
    const auto& src = doc.source();
    runCli (
        { protocol::command::state, src.source.getFullPathName(), protocol::flag::out, src.outDir.getFullPathName() },
        U ("불러오기"),
        [this, then] (bool ok)
        {
            if (!ok)
                return;
            // The document is filled first, then the views follow, and only then does the
            // continuation run, so it finds the new state in place.
            doc.loadState (result);
            if (onLoaded)
                onLoaded();
            if (then)
                then();
        },
        false);
}

void TabJobs::notifyDone (bool ok)
{
    // Cleared even when the setting is off, so exited() does not come back here for the same
    // chain.
    notifyChain = false;
    if (!notifySetting (shared))
        return;
    notify::send ("Elvanist",
                  doc.source().source.getFileNameWithoutExtension() + juce::String::fromUTF8 (" \xe2\x80\x94 ")
                      + (ok ? U ("만들기 끝") : U ("만들기 실패")),
                  nullptr);
}

// Only arms: runCli() turns this into notifyChain once it accepts a job. The former value is
// restored at the end, so an inner object does not disarm an outer one.
TabJobs::NotifiedChain::NotifiedChain (TabJobs& j) : jobs (j), wasArmed (j.notifyArmed)
{
    jobs.notifyArmed = true;
    if (notifySetting (jobs.shared))
        notify::request();
}

TabJobs::NotifiedChain::~NotifiedChain() { jobs.notifyArmed = wasArmed; }

// Marks the chain directly, without waiting for runCli() to accept a job.
void TabJobs::startNotifyChain()
{
    notifyChain = true;
    if (notifySetting (shared))
        notify::request();
}
} // namespace elvane
