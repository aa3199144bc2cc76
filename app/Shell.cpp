/*
 * Runs the main window's content: it owns the tabs, keeps one of them visible and routes keys,
 * drops and menu choices to it. Paths enter through openPath, which sorts them by kind; openAlbum
 * then selects a tab that already has the album, fills an empty one or adds another. Changes of
 * the visible tab go through select, which also stops the old tab's playback and rebinds the video
 * window. Removal is deferred to the message loop, and a timer at 10 Hz refreshes the strip, the
 * job counts, a pending restart and the remembered tab list. Everything here belongs on the
 * message thread.
 */
#include "app/Shell.h"

#include "app/BindTo.h"
#include "app/ShellShortcut.h"
#include "base/brand/Palette.h"
#include "project/Read.h"
#include "project/Utf8.h"
#include "tab/StartPage.h"
#include "tab/TabProject.h"
#include "video/VideoView.h"

namespace elvane
{
namespace
{
const juce::Colour infoColour = brand::colours::secondary;

// Focus or a click can land on a child of the editor, so the parents are searched too. Null counts
// as outside.
bool isTextEditorOrInside (juce::Component* c)
{
    return c != nullptr
           && (dynamic_cast<juce::TextEditor*> (c) != nullptr
               || c->findParentComponentOfClass<juce::TextEditor>() != nullptr);
}
} // namespace

// ---- pure rules ---------------------------------------------------------------------------------

juce::String Shell::titleFor (const juce::File& source,
                              const juce::File& projectFile,
                              const juce::String& projectName,
                              MainComponent::Mode mode)
{
    if (source == juce::File())
        return U ("새 탭");
    if (projectFile != juce::File() && projectName.isNotEmpty())
        return projectName;
    // Only files lose their extension: "Intro.wav" shows as "Intro", while an album folder "Vol.
    // 2" keeps its full name instead of becoming "Vol".
    if (mode == MainComponent::Mode::single || source.existsAsFile())
        return source.getFileNameWithoutExtension();
    return source.getFileName();
}

// The tab that moved into the gap is chosen, or the new last one. Of three tabs, removing index 0
// leaves two and gives 0; removing index 2 gives 1. With none left the result is -1.
int Shell::selectionAfterRemoval (int removed, int remaining)
{
    if (remaining <= 0)
        return -1;
    return juce::jlimit (0, remaining - 1, removed);
}

// Going from 30 to 31 tabs returns true, 32 returns false because the warning was given, and
// falling back to 30 arms it again for the next 31.
bool Shell::ManyTabs::check (int count)
{
    if (count <= limit)
    {
        warned = false;
        return false;
    }
    if (warned)
        return false;
    warned = true;
    return true;
}

// ---- nested helpers ----------------------------------------------------------------------------

juce::String Shell::Tips::getTipFor (juce::Component& c)
{
    // An empty tip keeps the tooltip window closed over the shell itself.
    if (&c == &shell || shell.isParentOf (&c))
        return {};
    return juce::TooltipWindow::getTipFor (c);
}

// Called for presses anywhere in the application through the desktop's global listener. It acts
// only when an editor has the focus and the press is outside any editor, so moving from one editor
// to another is left to JUCE.
void Shell::FocusReleaser::mouseDown (const juce::MouseEvent& e)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (!isTextEditorOrInside (focused) || isTextEditorOrInside (e.originalComponent))
        return;

    if (&shell == focused || shell.isParentOf (focused))
    {
        // The shell takes the focus itself, so that keyPressed goes on receiving the shortcuts.
        shell.grabKeyboardFocus();
        return;
    }
    if (auto* window = dynamic_cast<juce::ResizableWindow*> (focused->getTopLevelComponent()))
        if (auto* content = window->getContentComponent())
        {
            // Without this flag the content would not take the focus for itself, and it could stay
            // with the editor inside.
            content->setWantsKeyboardFocus (true);
            content->grabKeyboardFocus();
            return;
        }
    focused->giveAwayKeyboardFocus();
}

// ---- construction -------------------------------------------------------------------------------

Shell::Shell (bool persistentRun) : shared (persistentRun), persistent (persistentRun)
{
    // The default reaches windows that are not children of the shell. The destructor undoes both
    // settings, because the object lives in `shared`.
    juce::LookAndFeel::setDefaultLookAndFeel (&shared.laf);
    setLookAndFeel (&shared.laf);
    juce::Typeface::clearTypefaceCache();

    setWantsKeyboardFocus (true);
    juce::Desktop::getInstance().addGlobalMouseListener (&focusReleaser);

    // The hooks are stored outside the shell's own methods and can be called at any time; the safe
    // pointer turns a call after the shell's deletion into nothing.
    juce::Component::SafePointer<Shell> safe (this);
    shared.showCards = [safe]
    {
        if (safe != nullptr)
            safe->editorWindows.showCards (portOf (safe->activeTab()));
    };
    shared.showYoutube = [safe]
    {
        if (safe != nullptr)
            safe->editorWindows.showYoutube (portOf (safe->activeTab()));
    };
    shared.openAlbum = bindTo (safe, &Shell::openAlbum);
    shared.chooseLang = bindTo (safe, &Shell::chooseLang);
    shared.openProjectFile = bindTo (safe, &Shell::openProjectFile);
    shared.chooseProjectFile = bindTo (safe, &Shell::chooseProjectFile);
    shared.showHelp = bindTo (safe, &Shell::showHelp);
    shared.showCredits = bindTo (safe, &Shell::showCredits);
    shared.showSettings = bindTo (safe, &Shell::showSettings);
    shared.makeAll = bindTo (safe, &Shell::makeAllAsk);
    // Answers with the title of the first other tab that works in `dir`, or an empty string when
    // the folder is free. The asking tab is skipped, as it would otherwise find itself, and so are
    // tabs without a source.
    shared.workFolderUser = [safe] (const juce::File& dir, const void* asking)
    {
        if (safe != nullptr)
            for (auto* t : safe->tabs)
                if (t != asking && t->document().source().source != juce::File()
                    && WorkFolders::same (t->document().source().outDir, dir))
                    return safe->title (*t);
        return juce::String();
    };
    shared.checkUpdate = [safe]
    {
        if (safe != nullptr)
            safe->checkUpdate (true);
    };
    shared.persistent = persistent;
    addChildComponent (help);
    addChildComponent (credits);

    showTooltips (shared.tooltips());
    shared.tooltipsChanged = bindTo (safe, &Shell::showTooltips);

    // The strip pulls its state through this function, and the lambda holds a bare `this`; the
    // destructor therefore clears it before the tabs go.
    strip.model = [this] { return stripModel(); };
    strip.onPlus = bindTo (safe, &Shell::newTabAndChoose);
    strip.onChip = bindTo (safe, &Shell::openUpdatePage);
    strip.onOverflow = bindTo (safe, &Shell::showTabList);
    strip.onSelect = bindTo (safe, &Shell::select);
    strip.onClose = bindTo (safe, &Shell::closeTab);
    strip.onEmptyDoubleClick = [this] { addTab ({}); };
    addAndMakeVisible (strip);

    if (persistent && shared.settings().restoreOnce())
    {
        // Cleared before the tabs are opened, so that one request restores the list once.
        shared.settings().setRestoreOnce (false);
        restoreTabs();
    }
    // Covers both a normal start and a restore that opened nothing: the shell starts with at least
    // one tab.
    if (tabs.isEmpty())
        addTab ({});

    // Sizing comes after the strip and the tabs exist, because it calls resized(), which lays them
    // out.
    setSize (1280, 858);
    startTimerHz (10);
    initUpdate();
}

Shell::~Shell()
{
    // Outside callers go first: the mouse listener and the timer would otherwise reach members
    // that are being torn down.
    juce::Desktop::getInstance().removeGlobalMouseListener (&focusReleaser);
    stopTimer();
    shared.tooltipsChanged = nullptr;
    tips.reset();
    settingsWindow.reset();
    // The bare pointer is cleared before the window that owns the view, so that no tab hook can
    // follow it afterwards.
    video = nullptr;
    videoWindow.reset();
    editorWindows.closeAll(); // the windows go before the tabs they show
    strip.model = nullptr;
    while (!tabs.isEmpty())
        tabs.removeLast();
    // `shared` is destroyed after this body, so nothing may still refer to its look and feel by
    // then.
    setLookAndFeel (nullptr);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void Shell::restoreTabs()
{
    // Through the same doors as any opening: a list stored with two tabs on one work folder comes back
    // as one tab.
    for (const auto& entry : SessionTabs::toRestore (shared.settings()))
    {
        if (entry.kind == PathKind::Restore::project)
        {
            // One that cannot be read says so in a tab of its own, not over the tab restored before it.
            project::Data header;
            // The header and code are thrown away; this read only tests the file. The extra tab is
            // needed just when the current one is occupied, since an empty one can show the
            // failure itself.
            juce::String code;
            auto* current = activeTab();
            if (current != nullptr && current->document().source().source != juce::File()
                && !project::read (entry.file, header, code))
                addTab ({});
            openProjectFile (entry.file);
        }
        else
            openAlbum (entry.file);
    }
    // Each opening may change the selection, so the stored one is applied last.
    if (!tabs.isEmpty())
        select (SessionTabs::activeToRestore (shared.settings(), tabs.size()));
}

// ---- tabs ---------------------------------------------------------------------------------------

juce::String Shell::title (const MainComponent& t) const
{
    return titleFor (t.document().source().source,
                     t.projectSide().packageFile(),
                     t.projectSide().projectName(),
                     t.document().mode());
}

// The tab is owned by `tabs`; the returned pointer is only borrowed and dies with removeTab. The
// tab is added hidden, gets its bounds and hooks, and becomes the active one before `f` is opened
// in it. An empty `f` leaves it without a source.
MainComponent* Shell::addTab (const juce::File& f)
{
    auto* t = tabs.add (new MainComponent (shared));
    addChildComponent (t);
    clickOnly (*t);
    t->setBounds (getLocalBounds().withTrimmedTop (StripLayout::height));
    fillHooks (*t);
    select (tabs.size() - 1);
    if (f != juce::File())
        t->openProject (f);
    return t;
}

void Shell::fillHooks (MainComponent& t)
{
    juce::Component::SafePointer<Shell> safe (this);
    t.onShowJobs = bindTo (safe, &Shell::showJobs);
    t.onShowVideo = bindTo (safe, &Shell::showVideo);
    // The video window follows the tab it is bound to, also while it is hidden.
    auto forward = [safe, tab = juce::Component::SafePointer<MainComponent> (&t)] (void (VideoView::*hook)())
    {
        return [safe, tab, hook]
        {
            if (safe != nullptr && tab != nullptr && safe->video != nullptr && safe->video->boundTab() == &tab->port())
                (safe->video->*hook)();
        };
    };
    t.onEdited = forward (&VideoView::tabEdited);
    t.onSelectionChanged = forward (&VideoView::tabSelectionChanged);
    t.onStateLoaded = forward (&VideoView::tabStateLoaded);
    t.onSetupPages = [safe, tab = juce::Component::SafePointer<MainComponent> (&t)]
    {
        if (safe != nullptr && tab != nullptr)
            safe->editorWindows.setupPages (tab->port());
    };
}

// An index out of range is ignored and the selection stays. Selecting the active tab again doesn't
// stop its playback, but still refreshes visibility, binding and overlays.
void Shell::select (int index)
{
    if (!juce::isPositiveAndBelow (index, tabs.size()))
        return;
    // With `active` at -1, OwnedArray returns null for the index, so a first selection has no
    // previous tab to stop.
    if (active != index)
        if (auto* previous = tabs[active])
            previous->playback().stop();
    active = index;
    for (int i = 0; i < tabs.size(); ++i)
        tabs[i]->setVisible (i == index);
    auto* t = tabs[index];
    if (video != nullptr && video->boundTab() != &t->port())
        video->bind (&t->port());
    if (t->document().source().source == juce::File() && !t->jobList().isBusy())
        t->getStartPage().refreshRecent();
    // A visible overlay has to be raised again to stay above the tabs; `false` leaves the keyboard
    // focus where it is.
    for (auto* overlay : { (juce::Component*) &help, (juce::Component*) &credits })
        if (overlay->isVisible())
            overlay->toFront (false);
    repaint();
}

// Entries follow the tab order without gaps, empty tabs included, because openAlbum uses the index
// from WorkFolders::place directly as a tab index.
std::vector<WorkFolders::Entry> Shell::workFolders() const
{
    std::vector<WorkFolders::Entry> entries;
    for (auto* t : tabs)
        entries.push_back ({ t->document().source().source,
                             t->projectSide().packageFile(),
                             t->projectSide().packageOrigin(),
                             t->document().source().outDir });
    return entries;
}

// Returns true when the path was refused, and callers must then stop. It comes before any use of
// the path, so a name that can't be kept as text is never stored.
bool Shell::refuseUnreadable (const juce::File& f)
{
    const auto path = f.getFullPathName();
    if (project::Utf8::isValid (path))
        return false;
    sayUnreadable (project::Utf8::toText (path));
    return true;
}

void Shell::sayUnreadable (const juce::String& shown)
{
    // The message needs a status bar to appear in, so a tab is made when there is none.
    auto* t = activeTab();
    if (t == nullptr)
        t = addTab ({});
    t->getStatusBar().setResult (TabProject::readFailure ("unreadable") + ": " + shown, brand::colours::error);
}

void Shell::openAlbum (const juce::File& f)
{
    if (refuseUnreadable (f) || !PathKind::canOpen (f))
        return;
    // The answer has three forms: a tab that already has this album, a separate output folder
    // because another tab uses the normal one, or the normal folder.
    const auto placed = WorkFolders::place (workFolders(), { f, {}, {}, TabSource::outDirFor (f, shared.props.get()) });
    if (placed.tab >= 0)
    {
        select (placed.tab);
        tabs[placed.tab]->getStatusBar().setResult (U ("이미 열려 있음") + ": " + title (*tabs[placed.tab]),
                                                    infoColour);
        return;
    }
    // Remembered, so that the album finds its analysis there the next time too.
    if (placed.moved)
        shared.settings().setOutFolder (f, placed.outDir);
    // An empty tab is reused unless it has a job running or waiting. `current` ends up as the tab
    // that received the album, so the note about the folder appears there.
    auto* current = activeTab();
    if (current != nullptr && current->document().source().source == juce::File() && !current->jobList().isBusy())
        current->openProject (f);
    else
        current = addTab (f);
    if (placed.moved)
        current->getStatusBar().setResult (
            U ("다른 탭이 같은 결과 폴더를 써서 이 탭은 따로 씀") + ": " + placed.outDir.getFullPathName(), infoColour);
    warnManyTabs();
}

void Shell::newTabAndChoose()
{
    // An empty, idle tab already serves as the new one, so repeated presses don't pile up blank
    // tabs.
    auto* current = activeTab();
    if (current != nullptr && current->document().source().source == juce::File() && !current->jobList().isBusy())
        return;
    addTab ({});
}

void Shell::warnManyTabs()
{
    if (manyTabs.check (tabs.size()))
        if (auto* t = activeTab())
            t->getStatusBar().setStatus (
                U ("탭이 30개를 넘었음 — 메모리를 많이 씀. 끝난 탭은 닫기를 권장 (프로젝트 파일은 자동 저장됨)"),
                infoColour);
}

// Only starts the questions; the removal itself is removeTab's. An index out of range, such as -1
// for no selection, gives null and does nothing.
void Shell::closeTab (int index)
{
    if (auto* t = tabs[index])
        prompts.closeTab (*t);
}

void Shell::removeTab (MainComponent* t)
{
    if (t == nullptr)
        return;
    // Hidden at once so that the close looks immediate, although the tab still exists until the
    // next turn.
    t->setVisible (false);
    // Deferred by one turn of the message loop, so that a tab is never deleted inside its own callback.
    juce::Component::SafePointer<Shell> safe (this);
    juce::Component::SafePointer<MainComponent> tabRef (t);
    juce::MessageManager::callAsync (
        [safe, tabRef]
        {
            // Either may have gone while the call waited, for instance when the same tab was
            // removed twice.
            if (safe == nullptr || tabRef == nullptr)
                return;
            auto& shell = *safe;
            // Looked up now and not at the request, since other removals may have shifted the
            // tabs.
            const int index = shell.tabs.indexOf (tabRef.getComponent());
            if (index < 0)
                return;
            tabRef->playback().stop();
            shell.removeChildComponent (tabRef.getComponent());
            shell.tabs.remove (index);
            // The old index may now name a different tab or none, and select() would treat that
            // one as the previous tab.
            shell.active = -1;
            if (shell.tabs.isEmpty())
                shell.addTab ({});
            else
                shell.select (selectionAfterRemoval (index, shell.tabs.size()));
            shell.repaint();
        });
}

void Shell::selectRelative (int delta)
{
    if (tabs.isEmpty())
        return;
    const int n = tabs.size();
    // C++ keeps the sign of a remainder, hence the second step: from tab 0 of 3, delta -1 gives
    // (-1 + 3) % 3 = 2. From tab 2, delta 1 gives 0. No selection counts as tab 0.
    select (((juce::jmax (0, active) + delta) % n + n) % n);
}

void Shell::showTabList()
{
    juce::PopupMenu menu;
    for (int i = 0; i < tabs.size(); ++i)
    {
        auto* t = tabs[i];
        const juce::String mark = t->jobList().isRunning()  ? juce::String::fromUTF8 ("● ")
                                  : t->jobList().isQueued() ? juce::String::fromUTF8 ("○ ")
                                                            : juce::String();
        // Item ids start at 1 because a result of 0 means the menu was dismissed; the callback
        // subtracts it again.
        menu.addItem (i + 1, mark + title (*t), true, i == active);
    }
    juce::Component::SafePointer<Shell> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea (
                            strip.localAreaToGlobal (strip.layout().overflow)),
                        [safe] (int r)
                        {
                            // Tabs may have closed while the menu was open; select() ignores an
                            // index that no longer exists.
                            if (safe != nullptr && r > 0)
                                safe->select (r - 1);
                        });
}

// Walks the whole tree below `c`, but stops at text editors, which need the focus for typing.
// Controls added after the call are not covered.
void Shell::clickOnly (juce::Component& c)
{
    if (dynamic_cast<juce::TextEditor*> (&c) != nullptr)
        return;
    if (dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<juce::ComboBox*> (&c) != nullptr
        || dynamic_cast<juce::Slider*> (&c) != nullptr)
        c.setWantsKeyboardFocus (false);
    for (auto* child : c.getChildren())
        clickOnly (*child);
}

TabStrip::Model Shell::stripModel() const
{
    TabStrip::Model m;
    m.active = active;
    // The values are matched by position, so their order must follow the fields of the strip's tab
    // entry. While a project is being saved, the progress shown is the save's and not the jobs'.
    for (auto* t : tabs)
        m.tabs.push_back ({ title (*t),
                            t->jobList().isRunning(),
                            t->jobList().isQueued(),
                            t->document().hasUnsavedEdits(),
                            t->document().hasUnsavedProject(),
                            t->projectSide().isSaving(),
                            t->projectSide().isSaving() ? t->projectSide().saveProgress() : t->jobList().progress() });
    return m;
}

// A tab with a package is listed by its package file, not by the source inside, so that reopening
// brings back the project. Tabs without a source are left out.
juce::StringArray Shell::tabSources() const
{
    juce::StringArray sources;
    for (auto* t : tabs)
        if (t->document().source().source != juce::File())
            sources.add (
                (t->projectSide().hasPackage() ? t->projectSide().packageFile() : t->document().source().source)
                    .getFullPathName());
    return sources;
}

// ---- timer, layout, keys and drops ----------------------------------------------------------------

void Shell::timerCallback()
{
    strip.refresh();

    // Two passes, because each header shows the total of all tabs: with one tab running and two
    // queued, all of them show 3.
    int jobs = 0;
    for (auto* t : tabs)
        jobs += (t->jobList().isRunning() || t->jobList().isQueued()) ? 1 : 0;
    for (auto* t : tabs)
        t->getHeader().setJobsCount (jobs);
    if (video != nullptr)
        video->refreshButtons(); // the buttons follow the bound tab's jobs

    checkRestart();

    if (persistent)
        session.remember (shared.settings(), tabSources(), active);
}

void Shell::paint (juce::Graphics& g) { g.fillAll (brand::colours::background); }

// Hidden tabs are laid out too, so select() only has to switch visibility. The overlays cover the
// strip as well, while tabs start below it.
void Shell::resized()
{
    strip.setBounds (getLocalBounds().withHeight (StripLayout::height));
    help.setBounds (getLocalBounds());
    credits.setBounds (getLocalBounds());
    for (auto* t : tabs)
        t->setBounds (getLocalBounds().withTrimmedTop (StripLayout::height));
}

// Returns false only for keys that are no shortcut, which lets JUCE offer them elsewhere. A known
// shortcut counts as used even when there is no tab to act on.
bool Shell::keyPressed (const juce::KeyPress& key)
{
    using A = ShellShortcut::Action;
    const auto shortcut = ShellShortcut::forKey (key);
    auto* t = activeTab();
    switch (shortcut.action)
    {
        case A::none:
            return false;
        case A::nextTab:
            selectRelative (1);
            break;
        case A::previousTab:
            selectRelative (-1);
            break;
        case A::selectTab:
            // A number past the end means the last tab: index 8 with four tabs selects 3.
            select (juce::jmin (shortcut.tab, tabs.size() - 1));
            break;
        case A::newTab:
            newTabAndChoose();
            break;
        case A::closeTab:
            closeTab (active);
            break;
        case A::undo:
            if (t != nullptr)
                t->document().undo();
            break;
        case A::redo:
            if (t != nullptr)
                t->document().redo();
            break;
        case A::togglePlay:
            if (t != nullptr)
                t->playback().toggle();
            break;
        case A::saveProject:
        case A::saveAs:
            // Both save actions share this call; the flag tells them apart.
            if (t != nullptr)
                t->projectSide().saveProject (shortcut.action == A::saveAs, {});
            break;
        case A::openProject:
            chooseProjectFile();
            break;
        case A::quit:
            if (auto* app = juce::JUCEApplicationBase::getInstance())
                app->systemRequestedQuit();
            break;
    }
    return true;
}

void Shell::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;
    // Only the first of several dropped files is opened.
    openPath (juce::File (files[0]));
}

// The path is checked here because the kinds lead to different methods; openAlbum checks again, as
// it is also called directly.
void Shell::openPath (const juce::File& f)
{
    if (refuseUnreadable (f))
        return;
    switch (PathKind::forDrop (f))
    {
        case PathKind::Drop::project:
            openProjectFile (f);
            break;
        case PathKind::Drop::album:
        case PathKind::Drop::single:
            openAlbum (f);
            break;
        case PathKind::Drop::parentAlbum:
            // The dropped file stands for the album around it, so its folder is opened.
            openAlbum (f.getParentDirectory());
            break;
    }
}
} // namespace elvane
