// Job recipes of a tab: runCli, the chains, stop, notifications.
#include "tab/MainComponent.h"

#include "app/Shared.h"
#include "platform/Notify.h"
#include "tool/CliJob.h"

namespace elvane
{
namespace
{
// Runs the tool for a tab, one job at a time, and links jobs into chains. A recipe such as render
// or exportAe saves pending edits, then passes its steps through runStep or runCli to startJob,
// whose exit handler calls the step's callback, and that callback may start the next step. Heavy
// steps wait for a slot shared between tabs, which a chain keeps until no further step follows.
// lastRequest, existingChoice and notifyChain carry the chain's state: what to replay, how to
// treat existing outputs, and whether to notify at the end.
bool writesOutputs (const juce::String& command)
{
    return command == "render" || command == "video" || command == "shorts" || command == "single"
           || command == "thumbnail";
}

juce::String envValue (const char* name) { return juce::SystemStats::getEnvironmentVariable (name, {}); }

bool notifySetting (const Shared& s) { return s.props == nullptr || s.props->getBoolValue ("notifyDone", true); }

bool setting (const Shared& s, const char* key, bool fallback)
{
    return s.props == nullptr ? fallback : s.props->getBoolValue (key, fallback);
}
} // namespace

// Runs when the owner's members are destroyed, so a closing tab cannot stay in the waiting line.
MainComponent::QueueExit::~QueueExit() { shared.forget (owner); }

// These follow the command name directly; the json progress setting is what feeds the event
// handler in startJob.
juce::StringArray MainComponent::common() const
{
    return { source.getFullPathName(), "--out", outDir.getFullPathName(), "--progress", "json" };
}

// Continues only on success; a failed step has already been reported by startJob and ends the
// chain here. onSuccess must not be empty, since it is called unchecked.
void MainComponent::runStep (const juce::String& command,
                             const juce::StringArray& extra,
                             const juce::String& label,
                             std::function<void()> onSuccess,
                             bool heavy)
{
    juce::StringArray args { command };
    args.addArray (common());
    args.addArray (extra);
    runCli (
        args,
        label,
        [onSuccess] (bool ok)
        {
            if (ok)
                onSuccess();
        },
        heavy);
}

void MainComponent::runCli (juce::StringArray args,
                            const juce::String& label,
                            std::function<void (bool)> onDone,
                            bool heavy)
{
    // One job or one waiting place per tab. A refused request is reported and its onDone is not
    // called.
    if (jobRunning() || queued)
    {
        setStatus (currentLabel + U (" 중이라 ") + label + U (" 불가 — 끝난 뒤 다시 시도"), amber);
        return;
    }
    // Stored before the policy is added, so that a replay after the question can carry the user's
    // choice instead of "ask".
    lastRequest = { args, label, onDone, heavy };

    if (!args.isEmpty() && writesOutputs (args[0]) && !args.contains ("--if-exists"))
    {
        // The choice made for this chain wins over the environment variable, and "ask" is the last
        // resort. With "ask" the tool can exit with code 3, which leads to the question.
        auto policy = existingChoice;
        if (policy.isEmpty())
            policy = envValue ("ELVANE_IF_EXISTS");
        if (policy.isEmpty())
            policy = "ask";
        args.add ("--if-exists");
        args.add (policy);
    }

    // Light jobs, such as saving or loading the state, start at once and do not wait for other
    // tabs.
    if (!heavy)
    {
        startJob (args, label, onDone);
        return;
    }

    // Set before acquire, because the callback clears it; in the other order a callback that ran
    // immediately would leave the tab marked as waiting.
    queued = true;
    currentLabel = label;
    analyseButton.setEnabled (false);
    joinsButton.setEnabled (false);
    updateHeader();

    juce::Component::SafePointer<MainComponent> safe (this);
    auto& sharedRef = shared;
    const void* owner = this;
    const bool startedNow = shared.acquire (this,
                                            [safe, &sharedRef, owner, args, label, onDone]
                                            {
                                                // The tab can close while it waits. The slot must
                                                // still be given back or the other tabs would wait
                                                // on it, hence the separate captures of the shared
                                                // object and the owner, which serves only as a key.
                                                if (safe == nullptr)
                                                {
                                                    sharedRef.release (owner);
                                                    return;
                                                }
                                                safe->queued = false;
                                                safe->startJob (args, label, onDone);
                                            });
    if (!startedNow)
    {
        setStatus (label + U (" 대기 중 — 다른 탭 작업 끝나면 바로 시작 (") + juce::String (shared.placeInLine (this))
                       + U ("번째)"),
                   grey);
        repaint();
    }
}

void MainComponent::startJob (juce::StringArray args, const juce::String& label, std::function<void (bool)> onDone)
{
    currentLabel = label;
    progress = 0.0;
    jobStart = juce::Time::getMillisecondCounterHiRes();
    analyseButton.setEnabled (false);
    joinsButton.setEnabled (false);
    updateHeader();
    setStatus (label + U (" 중…"), grey);

    if (runner == nullptr)
        runner = std::make_unique<CliJob>();

    // Shared between two handlers that outlive this call: the event handler fills it and the exit
    // handler reads it. A later warning replaces an earlier one.
    auto lastWarning = std::make_shared<juce::String>();

    // The runner belongs to this tab and drops its callbacks once it is gone, so `this` is safe here.
    runner->onJson = [this, lastWarning] (const juce::var& v)
    {
        const auto event = v["event"].toString();
        if (event == "progress")
        {
            const int i = (int) v["i"], n = (int) v["n"];
            juce::String text = currentLabel + "  ";
            // Without a total the bar stays where it is; with 3 of 12 it goes to 0.25.
            if (n > 0)
            {
                progress = juce::jlimit (0.0, 1.0, (double) i / (double) n);
                text << "(" << i << "/" << n << ")  ";
            }
            text << v["msg"].toString();
            setStatus (text, grey);
        }
        else if (event == "warning")
            *lastWarning = v["msg"].toString();
        else if (event == "skipped")
            *lastWarning = U ("결과물이 이미 있어서 건너뜀");
        else if (event == "error")
            setStatus (v["msg"].toString(), red);
    };
    runner->onLine = nullptr; // tab jobs only log their text lines
    // Handles the end of a job in a fixed order: store the result, free the controls, report, call
    // onDone, and then decide whether the chain is over.
    runner->onExit = [this, label, onDone, lastWarning] (int code, const juce::String& lastLine)
    {
        // Has to come before onDone, because callbacks such as the one in reloadState read it.
        lastResult = lastLine;
        // A negative value stands for no job in progress.
        progress = -1.0;
        analyseButton.setEnabled (true);
        joinsButton.setEnabled (true);
        updateHeader();
        resized();

        const auto last = juce::JSON::parse (lastLine);
        // The job is not finished but waiting for an answer, so onDone is not called and the
        // chain's state is kept. answerExisting replays lastRequest or ends the chain.
        if (code == 3 && last["event"].toString() == "exists")
        {
            setStatus (currentLabel + U (" — 이미 있는 결과물을 어떻게 할지 고르기"), amber);
            // Gives the slot to other tabs while the question is open; a replayed heavy request
            // queues for it again.
            if (!jobRunning() && !queued)
                shared.release (this);
            askExisting (last["files"]);
            return;
        }

        if (code == 0)
        {
            if (lastWarning->isNotEmpty())
                setStatus (label + U (" 끝 — 경고: ") + *lastWarning, amber);
            else
                setStatus (label + U (" 끝"), grey);
            repaint();
            if (onDone)
                onDone (true);
        }
        else if (code == -2)
        {
            setStatus (label + U (" 중지됨"), amber);
            repaint();
            if (onDone)
                onDone (false);
        }
        else
        {
            // Prefers the tool's own message when its last line is an error event, otherwise shows
            // the exit code.
            const auto msg = last["event"].toString() == "error" ? last["msg"].toString() : juce::String();
            setStatus (label + U (" 실패: ") + (msg.isNotEmpty() ? msg : U ("코드 ") + juce::String (code)), red);
            repaint();
            if (onDone)
                onDone (false);
        }

        // A job stopped by the user (-2) gives no failure notice.
        if (code != 0 && code != -2 && notifyChain)
            notifyDone (false);
        // onDone may have started or queued another job by now. Releasing the slot here would let
        // another tab in between two steps, and clearing the choice would make the next step ask
        // again.
        if (jobRunning() || queued)
            return; // the continuation started the chain's next step, which keeps the slot
        // Reached only when nothing follows, so a chain of several steps announces its success
        // once.
        if (code == 0 && notifyChain)
            notifyDone (true);
        notifyChain = false;
        shared.release (this);
        existingChoice.clear();
    };

    // No exit handler runs for a job that never started, so the buttons and the slot are given
    // back here.
    if (!runner->start (args))
    {
        progress = -1.0;
        analyseButton.setEnabled (true);
        joinsButton.setEnabled (true);
        updateHeader();
        setStatus (U ("CLI 실행 못 함"), red);
        notifyChain = false;
        shared.release (this);
        return;
    }
    updateHeader();
    repaint();
}

// A waiting request has no process and no exit handler, so everything is undone right here. For a
// running job only the stop is requested, and the cleanup is left to onExit.
void MainComponent::stopJob()
{
    if (queued)
    {
        queued = false;
        notifyChain = false;
        existingChoice.clear(); // the chain is over: the next one asks again
        shared.forget (this);
        analyseButton.setEnabled (true);
        joinsButton.setEnabled (true);
        updateHeader();
        setStatus (currentLabel + U (" 대기 취소됨"), amber);
        repaint();
    }
    else if (jobRunning())
    {
        runner->stop();
    }
}

// Reads the tool's state into the tab. It is a light job, so at the end of a chain it runs while
// the chain still holds its slot; "then" may be empty and is skipped if the reload fails.
void MainComponent::reloadState (std::function<void()> then)
{
    runCli (
        { "state", source.getFullPathName(), "--out", outDir.getFullPathName() },
        U ("불러오기"),
        [this, then] (bool ok)
        {
            if (!ok)
                return;
            loadState (lastResult);
            if (then)
                then();
        },
        false);
}

// The returned function is never empty even when "then" is, which runStep relies on.
std::function<void()> MainComponent::thenOrReport (std::function<void()> then, const juce::String& done)
{
    // A step that is part of a longer chain hands on; on its own it finishes the chain itself.
    return [this, then, done]
    {
        if (then)
            then();
        else
            reloadAndReport (done);
    };
}

void MainComponent::reloadAndReport (const juce::String& done)
{
    // The message is set after the reload because loadState writes a status of its own that would
    // replace it.
    reloadState ([this, done] { setStatus (done + outDir.getFullPathName(), green); });
}

// Saves first so that the tool analyses with the current edits, then reloads to bring in what it
// found.
void MainComponent::analyze (bool force)
{
    saveThen (
        [this, force]
        {
            juce::StringArray extra;
            if (force)
                extra.add ("--force-analyze");
            runStep (
                "analyze",
                extra,
                mode == Mode::single ? U ("하이라이트 찾기") : U ("분석"),
                [this] { reloadState ({}); },
                true);
        });
}

// In album mode this chains save, render, then optionally video and shorts, and last a reload.
// Single mode has no mix to render and goes to make.
void MainComponent::render (bool withVideo)
{
    if (mode == Mode::single)
    {
        make ("all");
        return;
    }
    startNotifyChain();
    stopPlayback();

    auto endHook = [this] (bool ok)
    {
        // The hook is taken out before it is called, so it fires at most once and may itself set a
        // new one.
        if (auto hook = std::exchange (renderHook, nullptr))
            hook (ok);
    };
    auto finish = [this, endHook]
    {
        reloadState (
            [this, endHook]
            {
                setStatus (U ("끝 — ") + outDir.getFullPathName(), green);
                endHook (true);
            });
    };
    auto afterVideo = [this, finish]
    {
        if (setting (shared, "shorts", false))
            shorts (finish);
        else
            finish();
    };

    saveThen (
        [this, withVideo, afterVideo, endHook]
        {
            juce::StringArray args { "render" };
            args.addArray (common());
            // Uses runCli rather than runStep because a failure here has to reach endHook, and
            // runStep passes on success only.
            runCli (
                args,
                U ("렌더"),
                [this, withVideo, afterVideo, endHook] (bool ok)
                {
                    if (!ok)
                        return endHook (false);
                    if (!withVideo)
                        return afterVideo();
                    juce::StringArray video { "video" };
                    video.addArray (common());
                    runCli (
                        video,
                        U ("영상"),
                        [afterVideo, endHook] (bool videoOk)
                        {
                            if (videoOk)
                                afterVideo();
                            else
                                endHook (false);
                        },
                        true);
                },
                true);
        });
}

void MainComponent::make (const juce::String& kind)
{
    if (!canMake (kind))
        return;
    startNotifyChain();

    // make and render refer to each other but cannot loop: canMake admits "elvane" in album mode
    // only, and render turns to make in single mode only.
    if (kind == "elvane")
        render (true);
    else if (kind == "video")
    {
        stopPlayback();
        videoOnly();
    }
    else if (kind == "shorts")
        shorts ({});
    else if (kind == "single")
        makeSingle (false, {});
    else if (kind == "single_v")
        makeSingle (true, {});
    else if (kind == "thumb")
        thumbnailOnly();
    else if (kind == "all")
    {
        // Passed down as the last continuation, so the steps in between do not report the chain as
        // finished. With video on the order is video, then shorts if set; with shorts alone it is
        // shorts, then thumbnail; with neither, the thumbnail alone.
        auto finishAll = [this] { reloadAndReport (U ("전부 끝 — ")); };
        const bool video = setting (shared, "video", true), withShorts = setting (shared, "shorts", false);
        if (video)
            makeSingle (false,
                        [this, finishAll, withShorts]
                        {
                            if (withShorts)
                                shorts (finishAll);
                            else
                                finishAll();
                        });
        else if (withShorts)
            shorts ([this, finishAll] { runStep ("thumbnail", {}, U ("썸네일"), finishAll, false); });
        else
            thumbnailOnly();
    }
}

void MainComponent::videoOnly()
{
    saveThen (
        [this]
        {
            runStep (
                "video", {}, U ("영상"), [this] { reloadState ({}); }, true);
        });
}

void MainComponent::shorts (std::function<void()> then)
{
    saveThen (
        [this, then]
        {
            runStep (
                "shorts",
                {},
                U ("숏츠"),
                thenOrReport (then, U ("숏츠 끝 — ")),
                true);
        });
}

void MainComponent::makeSingle (bool vertical, std::function<void()> then)
{
    saveThen (
        [this, vertical, then]
        {
            juce::StringArray extra;
            // An album has to say which track is meant, counted from 1; in single mode there is
            // just one.
            if (mode == Mode::album)
                extra.addArray ({ "--track", juce::String (selectedTrack()) });
            if (vertical)
                extra.add ("--vertical");
            runStep (
                "single",
                extra,
                mode == Mode::single ? U ("가로 영상") : U ("한 곡 영상"),
                thenOrReport (then, U ("영상 끝 — ")),
                true);
        });
}

void MainComponent::thumbnailOnly()
{
    saveThen (
        [this]
        {
            runStep (
                "thumbnail", {}, U ("썸네일"), [this] { reloadAndReport (U ("썸네일 끝 — ")); }, false);
        });
}

void MainComponent::exportAe (const juce::String& kind)
{
    if (!canExportAe (kind))
        return;
    startNotifyChain();
    stopPlayback();

    // Built before the save, so selecting another track while it runs does not change what is
    // exported.
    juce::StringArray args;
    if (kind == "elvane")
        args.add ("video");
    else if (kind == "shorts")
        args.add ("shorts");
    else
        args.add ("single");
    args.addArray (common());
    if (kind == "single" || kind == "single_v")
    {
        if (mode == Mode::album)
            args.addArray ({ "--track", juce::String (selectedTrack()) });
        if (kind == "single_v")
            args.add ("--vertical");
    }
    args.add ("--ae");

    auto exportStep = [this, args]
    {
        runCli (
            args,
            U ("AE 내보내기"),
            [this] (bool ok)
            {
                if (!ok)
                    return;
                // Read before reloadState, whose own result replaces lastResult.
                const auto folder = juce::JSON::parse (lastResult)["ae"].toString();
                reloadState (
                    [this, folder]
                    {
                        setStatus (U ("AE 내보내기 끝 — ") + folder, green);
                        if (juce::File::isAbsolutePath (folder) && juce::File (folder).isDirectory()
                            && envValue ("ELVANE_NO_NOTIFY").isEmpty())
                            juce::File (folder).revealToUser();
                    });
            },
            true);
    };

    saveThen (
        [this, kind, exportStep]
        {
            // The album export works from the rendered mix, so that is made first when the state
            // lists none. This is checked after the save, when the continuation runs.
            if (kind == "elvane" && model.state["outputs"]["wav"].toString().isEmpty())
            {
                runStep ("render", {}, U ("렌더"), exportStep, true);
            }
            else
                exportStep();
        });
}

// Kinds not named here, such as "shorts" and "thumb", are allowed whenever the tab is loaded and
// idle; canExportAe instead refuses what it does not know.
bool MainComponent::canMake (const juce::String& kind) const
{
    if (!model.config.isObject() || jobRunning() || queued)
        return false;
    if (kind == "video")
        return mode == Mode::album && model.state["outputs"]["wav"].toString().isNotEmpty();
    if (kind == "elvane")
        return mode == Mode::album;
    if (kind == "all")
        return mode == Mode::single;
    if (kind == "single" || kind == "single_v")
        return selectedTrack() > 0;
    return true;
}

bool MainComponent::canExportAe (const juce::String& kind) const
{
    if (!model.config.isObject() || jobRunning() || queued)
        return false;
    if (kind == "elvane")
        return mode == Mode::album;
    if (kind == "shorts")
        return true;
    if (kind == "single" || kind == "single_v")
        return selectedTrack() > 0;
    return false;
}

// Returns 1 if work was handed on and 0 if the tab was not ready, which says nothing about
// success.
int MainComponent::batchMake (const juce::String& policy)
{
    if (!isLoaded() || jobRunning() || queued)
        return 0;
    // Set before the chain starts so that its steps use this policy instead of asking; onExit
    // clears it when the chain ends.
    existingChoice = policy;
    if (mode == Mode::single)
        make ("all");
    else
        render (setting (shared, "video", true));
    return 1;
}

void MainComponent::notifyDone (bool ok)
{
    // Cleared even when notifications are turned off, so the exit handler does not treat the chain
    // as still to be announced.
    notifyChain = false;
    if (!notifySetting (shared))
        return;
    notify::send ("Elvanist",
                  source.getFileNameWithoutExtension() + juce::String::fromUTF8 (" \xe2\x80\x94 ")
                      + (ok ? U ("만들기 끝") : U ("만들기 실패")),
                  this);
}

void MainComponent::startNotifyChain()
{
    notifyChain = true;
    if (notifySetting (shared))
        notify::request();
}
} // namespace elvane
