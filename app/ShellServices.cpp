// The shell's services: the jobs call-out, make-all, the video window, projects, language, settings,
// the update check and the restart.
#include "app/Shell.h"

#include "app/BindTo.h"
#include "app/JobsView.h"
#include "app/MakeAll.h"
#include "base/Environment.h"
#include "base/brand/Palette.h"
#include "platform/Platform.h"
#include "project/Package.h"
#include "project/Read.h"
#include "project/Recent.h"
#include "project/Utf8.h"
#include "tab/TabChoosers.h"
#include "tab/TabProject.h"
#include "ui/Question.h"
#include "video/VideoView.h"

namespace elvane
{
namespace
{
const juce::Colour infoColour = brand::colours::secondary;
} // namespace
// ---- services -------------------------------------------------------------------------------------

void Shell::showJobs()
{
    // The call-out points at the jobs button in the active tab's header, so without an active tab
    // there is nothing to attach it to.
    auto* t = activeTab();
    if (t == nullptr)
        return;
    // The call-out outlives this method and its callbacks run later, so they reach the shell
    // through a SafePointer, which turns null if the shell is deleted first.
    juce::Component::SafePointer<Shell> safe (this);
    // The view gets the tabs through a callback instead of a fixed list, so each call sees tabs
    // opened or closed since the call-out appeared.
    auto view = std::make_unique<JobsView> (
        [safe] { return safe != nullptr ? safe->tabList() : juce::Array<MainComponent*>(); },
        [safe] (MainComponent& tab)
        {
            if (safe == nullptr)
                return;
            safe->select (safe->tabs.indexOf (&tab));
            if (auto* top = safe->getTopLevelComponent())
                top->toFront (true);
        });
    view->layout();
    view->startTimerHz (5);
    // Taken before the move below, which gives the view to the call-out box; the box then owns and
    // deletes it.
    jobsView = view.get();
    // The button's bounds are relative to the header, so getLocalArea converts them to the shell's
    // coordinates, which the box needs because the shell is passed as its parent.
    juce::CallOutBox::launchAsynchronously (
        std::move (view), getLocalArea (&t->getHeader(), t->getHeader().jobsButton().getBounds()), this);
}

juce::Array<MainComponent*> Shell::tabList() const
{
    // Built anew on each call, in tab order, so an index in it matches one in `tabs`. The pointers
    // own nothing and a stored copy can go stale, so callers should ask again after anything
    // asynchronous.
    juce::Array<MainComponent*> list;
    for (auto* t : tabs)
        list.add (t);
    return list;
}

void Shell::makeAllAsk()
{
    // Counted first because the question names the number; with none eligible the active tab's
    // status says why and no question opens.
    const int count = MakeAll::countEligible (tabList());
    if (count == 0)
    {
        if (auto* t = activeTab())
            t->getStatusBar().setStatus (U ("만들 수 있는 탭이 없음 (분석이 끝난 탭만, 작업 중인 탭은 빼고)"),
                                         infoColour);
        return;
    }
    juce::Component::SafePointer<Shell> safe (this);
    Question::ask (this,
                   shared.laf,
                   U ("열린 탭 모두 만들기"),
                   MakeAll::question (count),
                   juce::MessageBoxIconType::QuestionIcon,
                   MakeAll::answers(),
                   [safe] (int answer)
                   {
                       // An answer that maps to an empty policy starts nothing, and the shell may
                       // be gone by the time the answer arrives.
                       const auto policy = MakeAll::policyFor (answer);
                       if (safe == nullptr || policy.isEmpty())
                           return;
                       // Tabs that became busy while the question was open start nothing and are not counted.
                       const int started = MakeAll::start (safe->tabList(), policy);
                       if (auto* t = safe->activeTab())
                           t->getStatusBar().setStatus (juce::String (started)
                                                            + U ("개 탭 작업을 대기열에 넣음 — 작업 창에서 진행 확인"),
                                                        infoColour);
                   });
}

void Shell::showVideo (const juce::String& kind)
{
    // Window and view are built together on first use and kept, so `video` is set whenever
    // videoWindow exists.
    if (videoWindow == nullptr)
    {
        video = new VideoView (shared);
        videoWindow = std::make_unique<ToolWindow> (U ("Elvanist — 영상"), video, shared.laf);
        videoWindow->setResizeLimits (760, 560, 2000, 1600);
    }
    // Bound on every call, so a window still open from another tab switches to the tab that is
    // active now and to `kind`.
    video->bind (portOf (activeTab()), kind);
    videoWindow->setVisible (true);
    videoWindow->toFront (true);
}

void Shell::showTooltips (bool on)
{
    // Turning tooltips on twice keeps the existing object; turning them off deletes it.
    if (on && tips == nullptr)
        tips = std::make_unique<Tips> (*this);
    else if (!on)
        tips.reset();
}

// The header is read before any tab is touched, because its source, origin and output folder
// decide where the package belongs. A tab that already holds it is selected, a free active tab
// takes it, and otherwise a new tab is added for it.
void Shell::openProjectFile (const juce::File& f)
{
    if (refuseUnreadable (f))
        return;
    project::Data header;
    juce::String code;
    const bool readable = project::read (f, header, code);
    WorkFolders::Placement placed;
    if (readable)
    {
        placed = WorkFolders::place (workFolders(), { header.source, f, header.origin, TabProject::outDirOf (header) });
        if (placed.tab >= 0)
        {
            select (placed.tab);
            // The tab of the album the package was saved from works in the package's folder: the
            // package would be a second tab on it.
            tabs[placed.tab]->getStatusBar().setResult (
                (placed.savedFrom ? U ("같은 결과 폴더로 이미 이 탭에서 열려 있음") : U ("이미 열려 있는 프로젝트"))
                    + ": " + f.getFileName(),
                infoColour);
            return;
        }
    }

    // A package that cannot be read goes to the active tab, which says why and stays as it was.
    auto* t = activeTab();
    // Free means no source chosen and no job busy. With an album loaded in the active tab, a
    // readable package gets a new tab, while an unreadable one still goes to the active tab.
    const bool activeIsFree = t != nullptr && t->document().source().source == juce::File() && !t->jobList().isBusy();
    if (t == nullptr || (readable && !activeIsFree))
        t = addTab ({});
    // The second argument is a folder only when placement moved the package away from one that
    // another tab uses; otherwise it is an empty File.
    const bool opened = t->projectSide().openProjectFile (f, placed.moved ? placed.outDir : juce::File());
    if (opened && placed.moved)
        t->getStatusBar().setResult (
            U ("다른 탭이 같은 결과 폴더를 써서 이 탭은 따로 씀") + ": " + placed.outDir.getFullPathName(), infoColour);
    // A failed open drops the entry from the recent projects only in a persistent run, and a
    // folder that still looks like a project keeps its entry.
    if (!opened && persistent && !(f.isDirectory() && project::looksLikeProject (f)))
        project::Recent::remove (shared.settings(), f);
    warnManyTabs();
}

void Shell::chooseProjectFile()
{
    auto* t = activeTab();
    // Starts in the active tab's output folder if it has one, else in an Elvanist folder inside
    // the user's music folder.
    const auto start = t != nullptr && t->document().source().outDir != juce::File()
                           ? t->document().source().outDir
                           : juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("Elvanist");
    // Held in a member because launchAsync returns at once and the chooser must stay alive until
    // its callback has run.
    projectChooser = TabChoosers::make (U ("프로젝트 파일 열기"), start, "*" + juce::String (project::extension));
    juce::Component::SafePointer<Shell> safe (this);
    // Folders can be chosen as well as files, since a project package may be a folder.
    projectChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles
                                     | juce::FileBrowserComponent::canSelectDirectories,
                                 [safe] (const juce::FileChooser& fc)
                                 {
                                     if (safe != nullptr)
                                         safe->openChosenProject (fc.getResult());
                                 });
}

void Shell::openChosenProject (const juce::File& f)
{
    // A cancelled chooser gives an empty File, which ends here without a message.
    if (f == juce::File() || refuseUnreadable (f))
        return;
    // The chooser's name field reads a name that is not UTF-8 as other, fewer characters: the path it
    // gives is none, but the folder it came from can still be named.
    if (const auto shown = project::Utf8::unreadableBeside (f); shown.isNotEmpty())
    {
        sayUnreadable (shown);
        return;
    }
    if (project::looksLikeProject (f))
        openProjectFile (f);
}

void Shell::showHelp() { help.show(); }

void Shell::showCredits() { credits.show(); }

void Shell::chooseLang (Lang l)
{
    // Two languages count here: the saved one and the one this run shows. With A running and B
    // saved, choosing A stores it and asks nothing, since no restart is needed; choosing C stores
    // it and offers the restart. Only a choice equal to both changes nothing.
    if (l == shared.savedLang() && l == currentLang())
        return;
    shared.settings().setLang (l);
    settingsWindow.reset(); // rebuilt with the new choice when it is shown again
    if (l == currentLang())
        return;

    juce::Component::SafePointer<Shell> safe (this);
    Question::ask (this,
                   shared.laf,
                   juce::String::fromUTF8 ("언어 · 言語 · Language"),
                   U ("다시 시작하면 적용됨"),
                   juce::MessageBoxIconType::QuestionIcon,
                   { U ("지금 다시 시작"), U ("나중에") },
                   [safe] (int r)
                   {
                       // Answers count from 1 in button order, so 1 is "restart now"; with any
                       // other answer the saved language waits for a later start.
                       if (r == 1 && safe != nullptr)
                           safe->requestRestart();
                   });
}

void Shell::showSettings()
{
    // The window is built on first use and again after chooseLang has dropped it; in between,
    // showing it brings back the same view.
    if (settingsWindow == nullptr)
    {
        auto* view = new SettingsView (shared);
        view->onRestart = bindTo (juce::Component::SafePointer<Shell> (this), &Shell::requestRestart);
        settingsWindow = std::make_unique<ToolWindow> (U ("Elvanist — 설정"), view, shared.laf);
    }
    settingsWindow->setVisible (true);
    settingsWindow->toFront (true);
}

SettingsView* Shell::settingsView() const
{
    // Null before the settings window is built and after chooseLang drops it; a window that is
    // merely hidden still gives its view.
    return settingsWindow == nullptr ? nullptr : dynamic_cast<SettingsView*> (settingsWindow->getContentComponent());
}

void Shell::confirmQuit (std::function<void()> then)
{
    // relaunch marks the restart as begun and then asks the application to quit. The gate was
    // given the busy and dirty state before that, so `then` runs at once and the user is not asked
    // again.
    if (restart.relaunching())
        then();
    else
        prompts.confirmQuit (std::move (then));
}

void Shell::saveAllThen (juce::Array<juce::Component::SafePointer<MainComponent>> list,
                         int index,
                         std::function<void()> then)
{
    prompts.saveAllThen (std::move (list), index, std::move (then));
}

// ---- update check ---------------------------------------------------------------------------------

void Shell::initUpdate()
{
    auto s = shared.settings();
    const auto plan = UpdateCheck::atStart ({ persistent,
                                              update::feedOverridden(),
                                              s.updateCheck(),
                                              Environment::read().noUpdate,
                                              s.updateLastCheck(),
                                              juce::Time::currentTimeMillis() });
    // Showing the stored result and checking again are separate decisions. The stored version goes
    // up first, and a successful check replaces it later through setUpdate.
    if (plan.showStored)
    {
        const auto [version, page] = UpdateCheck::storedChip (s);
        if (version.isNotEmpty())
            setUpdate (version, page);
    }
    if (plan.check)
        checkUpdate (false);
}

void Shell::checkUpdate (bool manual)
{
    // When begin refuses, nothing is fetched or shown, even for a manual request. Otherwise the
    // answer arrives in updateAnswered, which calls finish after success and failure alike.
    if (!updates.begin())
        return;
    if (manual)
        if (auto* t = activeTab())
            t->getStatusBar().setStatus (U ("업데이트 확인 중…"), infoColour);
    juce::Component::SafePointer<Shell> safe (this);
    update::fetchAsync (
        [safe, manual] (const update::Info& info)
        {
            if (safe != nullptr)
                safe->updateAnswered (info, manual);
        });
}

void Shell::updateAnswered (const update::Info& info, bool manual)
{
    const auto newer = updates.finish (info, shared.settings(), persistent, juce::Time::currentTimeMillis());
    // Runs even when `newer` is empty, which clears a version shown earlier. After a failed check
    // the earlier version and page stay.
    if (info.ok)
        setUpdate (newer, info.url);
    // An automatic check that fails says nothing; the next start tries again.
    if (manual)
        updateAlert (info.ok, newer);
}

void Shell::updateAlert (bool ok, const juce::String& newer)
{
    if (auto* t = activeTab())
        t->getStatusBar().setStatus ({}, infoColour);
    const auto current = update::currentVersion();
    // Three outcomes follow from the two arguments: a newer version to offer, a good answer with
    // nothing newer, and a failed check. Only the first gets a download button.
    const bool offer = ok && newer.isNotEmpty();
    const auto message = offer ? U ("새 버전이 있음") + ": " + newer + "\n" + U ("지금 버전") + ": " + current
                         : ok  ? U ("최신 버전을 쓰는 중") + " (" + current + ")"
                               : U ("업데이트를 확인하지 못함 — 인터넷 연결을 확인");
    juce::Component::SafePointer<Shell> safe (this);
    Question::ask (this,
                   shared.laf,
                   U ("업데이트 확인"),
                   message,
                   offer ? juce::MessageBoxIconType::InfoIcon : juce::MessageBoxIconType::NoIcon,
                   offer ? juce::StringArray { U ("다운로드 페이지 열기"), U ("닫기") }
                         : juce::StringArray { U ("OK") },
                   [safe, offer] (int r)
                   {
                       // `offer` is tested too because the single OK button of the other messages
                       // is also the first answer, so `r` alone cannot tell it from the download
                       // button.
                       if (offer && r == 1 && safe != nullptr)
                           safe->openUpdatePage();
                   });
}

void Shell::openUpdatePage()
{
    const auto address = update::pageFor (updatePage, currentLang());
    if (!update::isWellFormedPage (address))
        return; // a built-in page a packager mistyped
    // A set openInBrowser replaces the platform call. `address` is a local, so its raw UTF-8
    // pointer stays valid for the whole call.
    if (openInBrowser)
        openInBrowser (address);
    else
        elvaneOpenInBrowser (address.toRawUTF8());
}

juce::String Shell::updateLabel() const
{
    return updateVersion.isEmpty() ? juce::String() : update::chipLabel (updateVersion);
}

void Shell::setUpdate (const juce::String& version, const juce::String& page)
{
    // Version, page and strip change together, so the page opened belongs to the version shown; an
    // empty version makes updateLabel return no text.
    updateVersion = version;
    updatePage = page;
    strip.setUpdateVersion (version);
}

// ---- restart --------------------------------------------------------------------------------------

bool Shell::anyTabBusy() const
{
    // A queued job counts as busy just like a running one, so either makes requestRestart pass
    // true to the gate.
    for (auto* t : tabs)
        if (t->jobList().isRunning() || t->jobList().isQueued())
            return true;
    return false;
}

bool Shell::anyTabDirty() const
{
    for (auto* t : tabs)
        if (t->document().hasUnsavedEdits())
            return true;
    return false;
}

void Shell::requestRestart()
{
    // Only begins a restart: if the gate accepts, saves are started in the tabs with unsaved edits
    // and the method returns. The relaunch itself comes later from checkRestart.
    if (!restart.request (anyTabBusy()))
    {
        // Over the settings window when the request came from there.
        juce::Component* over = this;
        if (settingsWindow != nullptr && settingsWindow->isShowing())
            over = settingsWindow->getContentComponent();
        Question::ask (over,
                       shared.laf,
                       U ("작업 중인 탭"),
                       U ("작업이 진행 중인 탭이 있어 다시 시작할 수 없음 — 작업이 끝난 뒤 다시 시도"),
                       juce::MessageBoxIconType::WarningIcon,
                       { U ("OK") },
                       nullptr);
        return;
    }
    // The saves get no follow-up callback, because checkRestart reads the tabs' busy and dirty
    // state instead.
    for (auto* t : tabs)
        if (t->document().hasUnsavedEdits())
            t->jobList().saveThen (nullptr);
}

void Shell::checkRestart()
{
    // Both states are read afresh on each call. `none` changes nothing, `cancel` leaves the
    // application running and reports the failed save, and `relaunch` goes ahead at once.
    switch (restart.check (anyTabBusy(), anyTabDirty()))
    {
        case RestartGate::Step::none:
            return;
        case RestartGate::Step::cancel:
            if (auto* t = activeTab())
                t->getStatusBar().setStatus (U ("저장하지 못해서 다시 시작을 취소함 — 저장 문제를 해결한 뒤 다시 시도"),
                                             infoColour);
            return;
        case RestartGate::Step::relaunch:
            relaunch();
            return;
    }
}

void Shell::relaunch()
{
    // Must come before the quit request below: confirmQuit asks relaunching() and would otherwise
    // prompt in the middle of the restart.
    restart.startRelaunch();
    // The tab list as it is now: a run opened with album paths keeps none while it runs, and the
    // timer's copy may be a tick old. Only a restart's next start reads it.
    session.remember (shared.settings(), tabSources(), active);
    // Follows session.remember so that this save includes the tab list just stored.
    shared.settings().setRestoreOnce (true); // saves the store

    // The same executable starts again a second later, once this one has quit and given up its
    // single-instance socket; the environment (language handed over) is inherited.
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    // The new process is arranged before this one is asked to quit; a set startRelaunch takes the
    // place of the platform call.
    if (startRelaunch)
        startRelaunch (self);
    else
        elvaneRelaunch (self.toRawUTF8());

    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}
} // namespace elvane
