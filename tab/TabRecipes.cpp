/*
 * Turns a tab's requests into chains of steps that TabJobs runs over the source held by
 * TabDocument. A request that may start passes through jobs.saveThen, runs its steps, and mostly
 * ends by reloading the state and setting the status line. Opening a source and changing its
 * output folder meet in loadBound, which restores a project's configuration or starts an analysis.
 * The output recipes meet in make, where canMake guards the entry, and longer chains are built by
 * handing shorts or makeSingle a continuation. What depends on a step's result belongs in that
 * step's callback, not after the call that starts it.
 */
#include "tab/TabRecipes.h"

#include "base/AppSettings.h"
#include "base/Environment.h"
#include "base/i18n/Lang.h"
#include "model/ConfigJson.h"
#include "model/TabSource.h"
#include "platform/Platform.h"
#include "protocol/Commands.h"
#include "protocol/Events.h"
#include "protocol/OutputKinds.h"
#include "protocol/StateMembers.h"
#include "tab/JobEvents.h"
#include "tab/StatusColours.h"
#include "tab/TabDocument.h"
#include "tab/TabJobs.h"

namespace elvane
{
namespace command = protocol::command;
namespace flag = protocol::flag;
using protocol::OutputKind;

namespace
{
// Kinds travel as strings, so the comparison goes through the protocol's name for the enum value;
// videoOnlyJob and everything have no such value and are compared directly.
bool is (const juce::String& kind, OutputKind k) { return kind == protocol::toName (k); }
/** The two recipes that are no output kind: the video from the rendered audio (its command), and all of a
    single file's outputs. */
constexpr const char* videoOnlyJob = command::video;
constexpr const char* everything = "all";

// Looking up a member on a var that is no object gives a void var, whose text is empty, so a state
// that did not load counts as having no demo. Only the state's entry is tested, not the file on
// disk.
bool hasDemo (const juce::var& state)
{
    return state[protocol::state::outputs][protocol::state::outputWav].toString().isNotEmpty();
}
} // namespace

TabRecipes::TabRecipes (TabJobs& j, TabDocument& d) : jobs (j), doc (d) { }

void TabRecipes::status (const juce::String& text, juce::Colour colour)
{
    if (onStatus)
        onStatus (text, colour);
}

// With pending edits this saves and then calls itself again from the top, so the busy check and
// canBind run anew and edits made in the meantime are saved too. The arguments are captured by
// value because the caller's references may be gone when the save ends.
void TabRecipes::open (const TabSource& source,
                       const juce::var& pending,
                       const juce::File& projectFile,
                       std::function<void()> bound)
{
    // This comes before the test for pending edits, so a refused call neither saves nor binds
    // anything.
    if (jobs.isBusy())
    {
        status (U ("작업이 끝난 뒤 다시 시도"), status::info);
        return;
    }
    if (!TabSource::canBind (source.source))
        return;
    if (doc.hasPendingEdits())
    {
        // Hand the last edits of the current source to the tool before letting go of them; when that
        // fails, the source stays open with its edits, and the status says the other did not open.
        jobs.saveThen (
            [this, source, pending, projectFile, bound] { open (source, pending, projectFile, bound); },
            [this] (const juce::String& why)
            { status (U ("열지 않음 — 편집 저장 실패: ") + why + U (" (편집 내용은 그대로)"), status::failure); });
        return;
    }
    doc.bind (source);
    if (bound)
        bound();
    loadBound (pending, projectFile);
}

// Has the same shape as open: check, save and re-enter, then change. An unbound source or an empty
// folder is ignored without a status text. The folder is tested before the busy check, so a folder
// that is not allowed is reported as such even while a job runs.
void TabRecipes::useOutDir (const juce::File& dir, juce::PropertiesFile* props, std::function<void()> moved)
{
    const auto& src = doc.source();
    if (!src.isBound() || dir == juce::File())
        return;
    if (!TabSource::outDirAllowed (dir, src.browseDir))
    {
        status (U ("결과 폴더는 원본 폴더 밖에 지정 (원본 보호)"), status::attention);
        return;
    }
    if (jobs.isBusy())
    {
        status (U ("작업이 끝난 뒤 다시 시도"), status::info);
        return;
    }
    if (doc.hasPendingEdits())
    {
        jobs.saveThen ([this, dir, props, moved] { useOutDir (dir, props, moved); },
                       [this] (const juce::String& why) {
                           status (U ("결과 폴더 안 바꿈 — 편집 저장 실패: ") + why + U (" (편집 내용은 그대로)"),
                                   status::failure);
                       });
        return;
    }
    doc.setOutDir (dir);
    AppSettings (props).setOutFolder (src.source, dir);
    if (moved)
        moved();
    // The void configuration makes loadBound skip the restore and go straight to the question
    // whether an analysis is needed.
    loadBound ({}, {});
}

// The choice is made inside the reload's callback because the configuration compared with and the
// exists flag must both come from the freshly loaded model.
void TabRecipes::loadBound (const juce::var& pending, const juce::File& projectFile)
{
    jobs.reloadState (
        [this, pending, projectFile]
        {
            // Comparing snapshots keeps a project whose configuration already matches from being
            // written and applied again. A void `pending` means that no project was given.
            if (!pending.isVoid() && configjson::snapshot (pending) != configjson::snapshot (doc.model().config))
            {
                restoreProject (pending, projectFile);
                return;
            }
            // A state that is no object gives nothing to judge by, so no analysis starts; an
            // object without the exists member counts as not analysed.
            const auto& state = doc.model().state;
            if (state.isObject() && !(bool) state.getProperty (protocol::state::exists, false))
                analyze (false);
        });
}

// Writes the configuration to the document's edit file, has it applied, then reloads whether or
// not that worked. Pending edits are dropped only once the file is written, so a failed write
// returns before they are touched.
void TabRecipes::restoreProject (const juce::var& config, const juce::File& projectFile)
{
    if (!doc.writeEditFile (config, U ("프로젝트 불러오기")))
    {
        if (onProjectFailed)
            onProjectFailed (doc.editFile().getFullPathName());
        return;
    }
    // The project's configuration replaces whatever was still pending, also in the reload below.
    doc.dropPendingEdits();
    // The snapshot is taken now, so handedOver is told exactly what was sent, even if the model
    // changes before the answer comes.
    jobs.apply (U ("프로젝트 불러오기"),
                [this, projectFile, sent = configjson::snapshot (config)] (bool ok)
                {
                    if (ok)
                        doc.handedOver (sent);
                    else if (onProjectFailed)
                        onProjectFailed (jobs.lastFailure()); // said before the reload's texts follow it
                    jobs.reloadState (
                        [this, ok, projectFile]
                        {
                            // The project counts as saved, and is announced, only after the
                            // reload, so listeners find the new state in place. After a failure
                            // the analysis that loadBound skipped by returning early is started
                            // here instead, if the state says none exists.
                            if (ok)
                            {
                                doc.projectSaved();
                                status (U ("프로젝트를 불러옴") + ": " + projectFile.getFileName(), status::finished);
                                if (onProjectLoaded)
                                    onProjectLoaded();
                            }
                            else if (doc.model().state.isObject()
                                     && !(bool) doc.model().state.getProperty (protocol::state::exists, false))
                                analyze (false);
                        });
                });
}

// Lets one step serve alone or inside a chain with a single closing report: shorts ({}) reports
// for itself, while shorts (finishAll) in make leaves the report to finishAll.
std::function<void()> TabRecipes::thenOrReport (std::function<void()> then, const juce::String& done)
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

// The colour is chosen after the skipped note is appended, so warnings from the caller and skipped
// outputs each suffice to turn the line from green to the attention colour.
void TabRecipes::finished (const juce::String& text, juce::String note)
{
    // A skipped output is easily taken for a new one: the green "done" alone would hide it.
    note << jobs.skippedNote();
    status (text + note, note.isEmpty() ? status::finished : status::attention);
}

// `done` is only the start of the sentence, ending in a dash; the output folder's path completes
// it once the reload is through.
void TabRecipes::reloadAndReport (const juce::String& done)
{
    jobs.reloadState ([this, done] { finished (done + doc.source().outDir.getFullPathName()); });
}

// The reload gets an empty callback, so an analysis that succeeds sets no closing text from here,
// unlike the output recipes.
void TabRecipes::analyze (bool force)
{
    jobs.saveThen (
        [this, force]
        {
            juce::StringArray extra;
            if (force)
                extra.add (flag::forceAnalyze);
            jobs.runStep (
                command::analyze,
                extra,
                doc.isSingle() ? U ("하이라이트 찾기") : U ("분석"),
                [this] { jobs.reloadState ({}); },
                true);
        });
}

// The album chain is written back to front, each lambda holding the next: save, render, video if
// withVideo, shorts if outputs.shorts, finish. For an album outputs.video is not read: render
// (false, { true, true }) goes from the render to the shorts without a video. A single file is
// passed to make, where the outputs decide and withVideo plays no part.
void TabRecipes::render (bool withVideo, Outputs outputs)
{
    if (doc.isSingle())
    {
        make (everything, outputs);
        return;
    }
    const TabJobs::NotifiedChain chain (jobs);
    if (onStopPlayback)
        onStopPlayback();

    // The hook is swapped for null before it is called, so it fires once for each time it is set,
    // and a hook that installs a new renderHook does not have it wiped afterwards.
    auto endHook = [this] (bool ok)
    {
        if (auto hook = std::exchange (renderHook, nullptr))
            hook (ok);
    };
    auto finish = [this, endHook]
    {
        // The hook hears of success only after the reload and the status text, so whatever waited
        // for the chain can already read the new state.
        jobs.reloadState (
            [this, endHook]
            {
                // A report with warnings is worth a look: they are counted here, read in the output folder.
                finished (U ("끝 — ") + doc.source().outDir.getFullPathName(),
                          jobevents::reportNote (doc.model().state));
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

    jobs.saveThen (
        [this, withVideo, afterVideo, endHook]
        {
            juce::StringArray args { command::render };
            args.addArray (jobs.common());
            jobs.runCli (
                args,
                U ("렌더"),
                [this, withVideo, afterVideo, endHook] (bool ok)
                {
                    // A failed render ends the chain here: the video and the shorts are not
                    // started, and the hook gets false.
                    if (!ok)
                        return endHook (false);
                    if (!withVideo)
                        return afterVideo();
                    juce::StringArray video { command::video };
                    video.addArray (jobs.common());
                    jobs.runCli (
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

// Maps a kind's name to its recipe; a name that matches no branch does nothing. Asking canMake
// first also keeps render and make from calling each other endlessly: the album kind gets to
// render only for an album, and render comes back here only for a single file.
void TabRecipes::make (const juce::String& kind, Outputs outputs)
{
    if (!canMake (kind))
        return;
    const TabJobs::NotifiedChain chain (jobs);

    if (is (kind, OutputKind::elvane))
        render (true, outputs);
    else if (kind == videoOnlyJob)
    {
        // videoOnly does not stop the playback itself, so it happens here; render, used by the
        // branch above, does its own.
        if (onStopPlayback)
            onStopPlayback();
        videoOnly();
    }
    else if (is (kind, OutputKind::shorts))
        shorts ({});
    else if (is (kind, OutputKind::single))
        makeSingle (false, {});
    else if (is (kind, OutputKind::singleV))
        makeSingle (true, {});
    else if (is (kind, OutputKind::thumb))
        thumbnailOnly();
    else if (kind == everything)
    {
        // The ticks give four cases. Video and shorts: makeSingle, then shorts. Video alone:
        // makeSingle. Shorts alone: shorts, then the thumbnail step. Neither: just the thumbnail.
        // The first three end in finishAll, the last reports for itself.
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
            shorts ([this, finishAll] { jobs.runStep (command::thumbnail, {}, U ("썸네일"), finishAll, false); });
        else
            thumbnailOnly();
    }
}

// Does not check that a demo exists; canMake does that for callers coming through make.
void TabRecipes::videoOnly()
{
    jobs.saveThen (
        [this]
        {
            jobs.runStep (
                command::video, {}, U ("영상"), [this] { jobs.reloadState ({}); }, true);
        });
}

void TabRecipes::shorts (std::function<void()> then)
{
    jobs.saveThen ([this, then]
                   { jobs.runStep (command::shorts, {}, U ("숏츠"), thenOrReport (then, U ("숏츠 끝 — ")), true); });
}

// An album needs the track flag to say which song is meant, a single file does not. The selected
// track is read after the save, so the selection at that moment counts.
void TabRecipes::makeSingle (bool vertical, std::function<void()> then)
{
    jobs.saveThen (
        [this, vertical, then]
        {
            juce::StringArray extra;
            if (!doc.isSingle())
                extra.addArray ({ flag::track, juce::String (doc.selectedTrack()) });
            if (vertical)
                extra.add (flag::vertical);
            jobs.runStep (command::single,
                          extra,
                          doc.isSingle() ? U ("가로 영상") : U ("한 곡 영상"),
                          thenOrReport (then, U ("영상 끝 — ")),
                          true);
        });
}

void TabRecipes::thumbnailOnly()
{
    jobs.saveThen (
        [this]
        {
            jobs.runStep (
                command::thumbnail, {}, U ("썸네일"), [this] { reloadAndReport (U ("썸네일 끝 — ")); }, false);
        });
}

// Builds one command, runs it and reveals the folder it names. The arguments are put together
// before the save, so the track is fixed at the call. For singleV on an album with track 3
// selected they are the single command, the common arguments, the track flag, 3, the vertical flag
// and the AE flag.
void TabRecipes::exportAe (const juce::String& kind)
{
    if (!canExportAe (kind))
        return;
    const TabJobs::NotifiedChain chain (jobs);
    if (onStopPlayback)
        onStopPlayback();

    juce::StringArray args;
    if (is (kind, OutputKind::elvane))
        args.add (command::video);
    else if (is (kind, OutputKind::shorts))
        args.add (command::shorts);
    else
        args.add (command::single);
    args.addArray (jobs.common());
    if (is (kind, OutputKind::single) || is (kind, OutputKind::singleV))
    {
        if (!doc.isSingle())
            args.addArray ({ flag::track, juce::String (doc.selectedTrack()) });
        if (is (kind, OutputKind::singleV))
            args.add (flag::vertical);
    }
    args.add (flag::ae);

    auto exportStep = [this, args]
    {
        jobs.runCli (
            args,
            U ("AE 내보내기"),
            [this] (bool ok)
            {
                if (!ok)
                    return;
                // The folder is taken from the step's JSON result before the reload and carried
                // along as text. Without that member the text is empty and nothing is revealed.
                const auto folder = juce::JSON::parse (jobs.lastResult())[protocol::member::aeFolder].toString();
                jobs.reloadState (
                    [this, folder]
                    {
                        finished (U ("AE 내보내기 끝 — ") + folder);
                        // juce::File expects an absolute path, so the text is tested before a File
                        // is made of it. The noNotify setting of the environment also suppresses
                        // the reveal.
                        if (juce::File::isAbsolutePath (folder) && juce::File (folder).isDirectory()
                            && !Environment::read().noNotify)
                            elvaneReveal (juce::File (folder).getFullPathName().toRawUTF8());
                    });
            },
            true);
    };

    jobs.saveThen (
        [this, kind, exportStep]
        {
            // Only the album kind gets a render first, when the state lists no demo, with the
            // export as that step's continuation. The state is asked after the save, not at the
            // call.
            if (is (kind, OutputKind::elvane) && !hasDemo (doc.model().state))
                jobs.runStep (command::render, {}, U ("렌더"), exportStep, true);
            else
                exportStep();
        });
}

// Pads to at least two digits: 3 gives preview_03.wav, 100 gives preview_100.wav. The name must
// match what the tool writes.
juce::String TabRecipes::previewFileName (int n) { return "preview_" + juce::String (n).paddedLeft ('0', 2) + ".wav"; }

// The file is looked up in the work folder of the source bound when the step ends. The state is
// not reloaded here.
void TabRecipes::renderJoins (int n, std::function<void (const juce::File&)> play)
{
    jobs.saveThen (
        [this, n, play]
        {
            jobs.runStep (
                command::preview,
                { flag::at, juce::String (n) },
                U ("이음매 렌더"),
                [this, n, play]
                {
                    if (play)
                        play (doc.source().workDir().getChildFile (previewFileName (n)));
                },
                false);
        });
}

// Shorts and the thumbnail need no more than a loaded, idle document and fall through to true, as
// does a name not tested here. A selected track of 0 or below refuses both one-track kinds.
bool TabRecipes::canMake (const juce::String& kind) const
{
    if (!doc.isLoaded() || jobs.isBusy())
        return false;
    const bool album = !doc.isSingle();
    if (kind == videoOnlyJob)
        return album && hasDemo (doc.model().state);
    if (is (kind, OutputKind::elvane))
        return album;
    if (kind == everything)
        return !album;
    if (is (kind, OutputKind::single) || is (kind, OutputKind::singleV))
        return doc.selectedTrack() > 0;
    return true;
}

// Falls through to false, unlike canMake. The kinds accepted here must agree with exportAe, whose
// last branch takes whatever is left for a single video.
bool TabRecipes::canExportAe (const juce::String& kind) const
{
    if (!doc.isLoaded() || jobs.isBusy())
        return false;
    if (is (kind, OutputKind::elvane))
        return !doc.isSingle();
    if (is (kind, OutputKind::shorts))
        return true;
    if (is (kind, OutputKind::single) || is (kind, OutputKind::singleV))
        return doc.selectedTrack() > 0;
    return false;
}

void TabRecipes::restoreDeleted (const juce::String& name)
{
    if (doc.restoreDeleted (name))
        analyze (false);
}

// The policy is set before the chain starts, so its first step already runs under it. On an album
// the video tick decides whether a video follows, whereas make asks render for one regardless. The
// 1 is returned without waiting for the chain's end.
int TabRecipes::batchMake (const juce::String& policy, Outputs outputs)
{
    if (!doc.isLoaded() || jobs.isBusy())
        return 0;
    jobs.setExistingChoice (policy);
    if (doc.isSingle())
        make (everything, outputs);
    else
        render (outputs.video, outputs);
    return 1;
}

} // namespace elvane
