#include "tab/TabJobs.h"

#include "app/Shared.h"
#include "platform/Notify.h"
#include "protocol/Events.h"
#include "protocol/ExitCodes.h"
#include "tab/ConfigJson.h"
#include "tab/StatusColours.h"
#include "tab/TabDocument.h"
#include "tool/CliJob.h"

namespace elvane
{
namespace
{
/** The code the runner gives a run that was stopped. */
constexpr int stoppedCode = -2;
/** How many existing outputs the question names. */
constexpr int listedFiles = 5;

bool writesOutputs (const juce::String& command)
{
    for (auto* c : protocol::ifexists::commands)
        if (command == c)
            return true;
    return false;
}

juce::String envValue (const char* name) { return juce::SystemStats::getEnvironmentVariable (name, {}); }

bool notifySetting (const Shared& s) { return s.props == nullptr || s.props->getBoolValue ("notifyDone", true); }
} // namespace

TabJobs::QueueExit::~QueueExit() { shared.forget (owner); }

TabJobs::TabJobs (Shared& s, TabDocument& d, const void* o) : shared (s), doc (d), owner (o), queueExit { s, o } { }

TabJobs::~TabJobs() { *alive = false; }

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
    lastRequest = { args, jobLabel, onDone, heavy };

    if (!args.isEmpty() && writesOutputs (args[0]) && !args.contains (protocol::ifexists::option))
    {
        auto policy = choice;
        if (policy.isEmpty())
            policy = envValue ("ELVANE_IF_EXISTS");
        if (policy.isEmpty())
            policy = protocol::ifexists::ask;
        args.add (protocol::ifexists::option);
        args.add (policy);
    }

    if (!heavy)
    {
        startJob (args, jobLabel, onDone);
        return;
    }

    queued = true;
    label = jobLabel;
    changed();

    std::weak_ptr<bool> weak = alive;
    auto& sharedRef = shared;
    const void* who = owner;
    const bool startedNow = shared.acquire (owner,
                                            [this, weak, &sharedRef, who, args, jobLabel, onDone]
                                            {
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
    changed();
    status (jobLabel + U (" 중…"), status::info);

    if (runner == nullptr)
        runner = std::make_unique<CliJob>();

    auto lastWarning = std::make_shared<juce::String>();

    // The runner belongs to these jobs and drops its callbacks once it is gone, so `this` is safe here.
    runner->onJson = [this, lastWarning] (const juce::var& v)
    {
        namespace event = protocol::event;
        namespace member = protocol::member;
        const auto name = v[protocol::eventKey].toString();
        if (name == event::progress)
        {
            const int i = (int) v[member::step], n = (int) v[member::steps];
            juce::String text = label + "  ";
            if (n > 0)
            {
                fraction = juce::jlimit (0.0, 1.0, (double) i / (double) n);
                text << "(" << i << "/" << n << ")  ";
            }
            text << v[member::msg].toString();
            status (text, status::info);
        }
        else if (name == event::warning)
            *lastWarning = v[member::msg].toString();
        else if (name == event::skipped)
            *lastWarning = U ("결과물이 이미 있어서 건너뜀");
        else if (name == event::error)
            status (v[member::msg].toString(), status::failure);
    };
    runner->onLine = nullptr; // tab jobs only log their text lines
    runner->onExit = [this, onDone, lastWarning] (int code, const juce::String& lastLine)
    { exited (code, lastLine, *lastWarning, onDone); };

    if (!runner->start (args))
    {
        fraction = -1.0;
        changed();
        status (U ("CLI 실행 못 함"), status::failure);
        notifyChain = false;
        shared.release (owner);
        return;
    }
    changed();
}

void TabJobs::exited (int code,
                      const juce::String& lastLine,
                      const juce::String& warning,
                      std::function<void (bool)> onDone)
{
    const auto jobLabel = label;
    result = lastLine;
    fraction = -1.0;
    changed();

    const auto last = juce::JSON::parse (lastLine);
    const auto event = last[protocol::eventKey].toString();
    if (code == protocol::exitcode::exists && event == protocol::event::exists)
    {
        status (jobLabel + U (" — 이미 있는 결과물을 어떻게 할지 고르기"), status::attention);
        if (!isBusy())
            shared.release (owner);
        if (onAskExisting)
            onAskExisting (last[protocol::member::files]);
        return;
    }

    if (code == protocol::exitcode::ok)
    {
        if (warning.isNotEmpty())
            status (jobLabel + U (" 끝 — 경고: ") + warning, status::attention);
        else
            status (jobLabel + U (" 끝"), status::info);
    }
    else if (code == stoppedCode)
        status (jobLabel + U (" 중지됨"), status::attention);
    else
    {
        const auto msg = event == protocol::event::error ? last[protocol::member::msg].toString() : juce::String();
        status (jobLabel + U (" 실패: ") + (msg.isNotEmpty() ? msg : U ("코드 ") + juce::String (code)),
                status::failure);
    }
    if (onDone)
        onDone (code == protocol::exitcode::ok);

    if (code != protocol::exitcode::ok && code != stoppedCode && notifyChain)
        notifyDone (false);
    if (isBusy())
        return; // the continuation started the chain's next step, which keeps the slot
    if (code == protocol::exitcode::ok && notifyChain)
        notifyDone (true);
    notifyChain = false;
    shared.release (owner);
    choice.clear();
}

void TabJobs::stopJob()
{
    if (queued)
    {
        queued = false;
        notifyChain = false;
        choice.clear(); // the chain is over: the next one asks again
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
    juce::StringArray args { command };
    args.addArray (common());
    args.addArray (extra);
    runCli (
        args,
        stepLabel,
        [onSuccess] (bool ok)
        {
            if (ok)
                onSuccess();
        },
        heavy);
}

// ---- the existing-output question ---------------------------------------------------------------------

juce::String TabJobs::existingList (const juce::var& files)
{
    juce::String out;
    const auto* list = files.getArray();
    if (list == nullptr)
        return out;
    for (int i = 0; i < juce::jmin (listedFiles, list->size()); ++i)
    {
        const auto path = (*list)[i].toString();
        out << "\n  " << path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    }
    if (list->size() > listedFiles)
        out << "\n  " << juce::String::fromUTF8 ("…");
    return out;
}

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
        choice = answer == 1 ? protocol::ifexists::overwrite : protocol::ifexists::keep;
        // The request is replayed as it was asked; runCli adds the chosen policy.
        auto request = lastRequest;
        for (int i = request.args.indexOf (protocol::ifexists::option); i >= 0;
             i = request.args.indexOf (protocol::ifexists::option))
            request.args.removeRange (i, 2);
        runCli (request.args, request.label, request.onDone, request.heavy);
        return;
    }
    choice.clear();
    notifyChain = false;
    status (lastRequest.label + U (" 취소함 — 기존 결과물 그대로"), status::attention);
}

// ---- edits and states -------------------------------------------------------------------------------

juce::StringArray TabJobs::applyArgs() const
{
    juce::StringArray args { "apply" };
    args.addArray (common());
    args.add ("--json");
    args.add (doc.editFile().getFullPathName());
    return args;
}

void TabJobs::saveThen (std::function<void()> then, std::function<void()> failed)
{
    if (!doc.hasPendingEdits())
    {
        if (then)
            then();
        return;
    }
    if (isBusy())
    {
        if (then)
            status (label + U (" 중이라 저장 불가 — 끝난 뒤 다시 시도"), status::attention);
        return;
    }
    // When nothing reaches the tool, the edits stay pending and the next change tries again.
    if (!doc.writeEditFile (doc.model().config, U ("저장")))
    {
        if (failed)
            failed();
        return;
    }

    const auto sent = doc.handOver();
    runCli (
        applyArgs(),
        U ("저장"),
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
                failed();
        },
        false);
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
        { "state", src.source.getFullPathName(), "--out", src.outDir.getFullPathName() },
        U ("불러오기"),
        [this, then] (bool ok)
        {
            if (!ok)
                return;
            doc.loadState (result);
            if (onLoaded)
                onLoaded();
            if (then)
                then();
        },
        false);
}

void TabJobs::loadBound (const juce::var& pending, const juce::File& projectFile)
{
    reloadState (
        [this, pending, projectFile]
        {
            if (!pending.isVoid() && configjson::snapshot (pending) != configjson::snapshot (doc.model().config))
            {
                restoreProject (pending, projectFile);
                return;
            }
            const auto& state = doc.model().state;
            if (state.isObject() && !(bool) state.getProperty ("exists", false))
                analyze (false);
        });
}

void TabJobs::restoreProject (const juce::var& config, const juce::File& projectFile)
{
    if (!doc.writeEditFile (config, U ("프로젝트 불러오기")))
        return;
    // The project's configuration replaces whatever was still pending, also in the reload below.
    doc.dropPendingEdits();
    runCli (
        applyArgs(),
        U ("프로젝트 불러오기"),
        [this, projectFile, sent = configjson::snapshot (config)] (bool ok)
        {
            if (ok)
                doc.handedOver (sent);
            reloadState (
                [this, ok, projectFile]
                {
                    if (ok)
                    {
                        doc.projectSaved();
                        status (U ("프로젝트를 불러옴") + ": " + projectFile.getFileName(), status::finished);
                    }
                    else if (doc.model().state.isObject() && !(bool) doc.model().state.getProperty ("exists", false))
                        analyze (false);
                });
        },
        false);
}

// ---- recipes --------------------------------------------------------------------------------------

std::function<void()> TabJobs::thenOrReport (std::function<void()> then, const juce::String& done)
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

void TabJobs::reloadAndReport (const juce::String& done)
{
    reloadState ([this, done] { status (done + doc.source().outDir.getFullPathName(), status::finished); });
}

void TabJobs::analyze (bool force)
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
                doc.isSingle() ? U ("하이라이트 찾기") : U ("분석"),
                [this] { reloadState ({}); },
                true);
        });
}

void TabJobs::render (bool withVideo, Outputs outputs)
{
    if (doc.isSingle())
    {
        make ("all", outputs);
        return;
    }
    startNotifyChain();
    if (onStopPlayback)
        onStopPlayback();

    auto endHook = [this] (bool ok)
    {
        if (auto hook = std::exchange (renderHook, nullptr))
            hook (ok);
    };
    auto finish = [this, endHook]
    {
        reloadState (
            [this, endHook]
            {
                status (U ("끝 — ") + doc.source().outDir.getFullPathName(), status::finished);
                endHook (true);
            });
    };
    auto afterVideo = [this, finish, withShorts = outputs.shorts]
    {
        if (withShorts)
            shorts (finish);
        else
            finish();
    };

    saveThen (
        [this, withVideo, afterVideo, endHook]
        {
            juce::StringArray args { "render" };
            args.addArray (common());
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

void TabJobs::make (const juce::String& kind, Outputs outputs)
{
    if (!canMake (kind))
        return;
    startNotifyChain();

    if (kind == "elvane")
        render (true, outputs);
    else if (kind == "video")
    {
        if (onStopPlayback)
            onStopPlayback();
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
        auto finishAll = [this] { reloadAndReport (U ("전부 끝 — ")); };
        if (outputs.video)
            makeSingle (false,
                        [this, finishAll, withShorts = outputs.shorts]
                        {
                            if (withShorts)
                                shorts (finishAll);
                            else
                                finishAll();
                        });
        else if (outputs.shorts)
            shorts ([this, finishAll] { runStep ("thumbnail", {}, U ("썸네일"), finishAll, false); });
        else
            thumbnailOnly();
    }
}

void TabJobs::videoOnly()
{
    saveThen (
        [this]
        {
            runStep (
                "video", {}, U ("영상"), [this] { reloadState ({}); }, true);
        });
}

void TabJobs::shorts (std::function<void()> then)
{
    saveThen ([this, then] { runStep ("shorts", {}, U ("숏츠"), thenOrReport (then, U ("숏츠 끝 — ")), true); });
}

void TabJobs::makeSingle (bool vertical, std::function<void()> then)
{
    saveThen (
        [this, vertical, then]
        {
            juce::StringArray extra;
            if (!doc.isSingle())
                extra.addArray ({ "--track", juce::String (doc.selectedTrack()) });
            if (vertical)
                extra.add ("--vertical");
            runStep ("single",
                     extra,
                     doc.isSingle() ? U ("가로 영상") : U ("한 곡 영상"),
                     thenOrReport (then, U ("영상 끝 — ")),
                     true);
        });
}

void TabJobs::thumbnailOnly()
{
    saveThen (
        [this]
        {
            runStep (
                "thumbnail", {}, U ("썸네일"), [this] { reloadAndReport (U ("썸네일 끝 — ")); }, false);
        });
}

void TabJobs::exportAe (const juce::String& kind)
{
    if (!canExportAe (kind))
        return;
    startNotifyChain();
    if (onStopPlayback)
        onStopPlayback();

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
        if (!doc.isSingle())
            args.addArray ({ "--track", juce::String (doc.selectedTrack()) });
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
                const auto folder = juce::JSON::parse (result)[protocol::member::aeFolder].toString();
                reloadState (
                    [this, folder]
                    {
                        status (U ("AE 내보내기 끝 — ") + folder, status::finished);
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
            if (kind == "elvane" && doc.model().state["outputs"]["wav"].toString().isEmpty())
                runStep ("render", {}, U ("렌더"), exportStep, true);
            else
                exportStep();
        });
}

juce::String TabJobs::previewFileName (int n) { return "preview_" + juce::String (n).paddedLeft ('0', 2) + ".wav"; }

void TabJobs::renderJoins (int n, std::function<void (const juce::File&)> play)
{
    saveThen (
        [this, n, play]
        {
            runStep (
                "preview",
                { "--at", juce::String (n) },
                U ("이음매 렌더"),
                [this, n, play]
                {
                    if (play)
                        play (doc.source().workDir().getChildFile (previewFileName (n)));
                },
                false);
        });
}

bool TabJobs::canMake (const juce::String& kind) const
{
    if (!doc.isLoaded() || isBusy())
        return false;
    const bool album = !doc.isSingle();
    if (kind == "video")
        return album && doc.model().state["outputs"]["wav"].toString().isNotEmpty();
    if (kind == "elvane")
        return album;
    if (kind == "all")
        return !album;
    if (kind == "single" || kind == "single_v")
        return doc.selectedTrack() > 0;
    return true;
}

bool TabJobs::canExportAe (const juce::String& kind) const
{
    if (!doc.isLoaded() || isBusy())
        return false;
    if (kind == "elvane")
        return !doc.isSingle();
    if (kind == "shorts")
        return true;
    if (kind == "single" || kind == "single_v")
        return doc.selectedTrack() > 0;
    return false;
}

int TabJobs::batchMake (const juce::String& policy, Outputs outputs)
{
    if (!doc.isLoaded() || isBusy())
        return 0;
    choice = policy;
    if (doc.isSingle())
        make ("all", outputs);
    else
        render (outputs.video, outputs);
    return 1;
}

void TabJobs::notifyDone (bool ok)
{
    notifyChain = false;
    if (!notifySetting (shared))
        return;
    notify::send ("Elvanist",
                  doc.source().source.getFileNameWithoutExtension() + juce::String::fromUTF8 (" \xe2\x80\x94 ")
                      + (ok ? U ("만들기 끝") : U ("만들기 실패")),
                  nullptr);
}

void TabJobs::startNotifyChain()
{
    notifyChain = true;
    if (notifySetting (shared))
        notify::request();
}
} // namespace elvane
