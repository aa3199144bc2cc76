/*
 * Drives a Shell through its calls and key presses and checks which tabs exist, which one is
 * active and what the status bar says. A test that builds a Shell creates its test::SpineHome
 * first, so the home is still there when the shell is destroyed. Tabs are removed and question
 * boxes finished on the message loop, so a test has to let the loop run before it looks at the
 * outcome. Shell (false) starts with one empty tab and restores nothing, while Shell (true) reads
 * the saved tabs from the settings.
 */
#include "app/Shell.h"
#include "tab/TabMenu.h"

#include "SpineFixtures.h"
#include "support/FakeTool.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
juce::KeyPress cmdKey (int code, bool shift = false)
{
    // The text character is 0, so the shell has to decide from the code and the modifiers.
    return juce::KeyPress (
        code, juce::ModifierKeys::commandModifier | (shift ? juce::ModifierKeys::shiftModifier : 0), 0);
}

/** Closes tab `i` and waits for the deferred removal. */
void closeAndSettle (Shell& shell, int i)
{
    // Becomes null when the component is deleted. Waiting on the tab count would not do: closing
    // the only tab leaves the count at 1 before and after.
    juce::Component::SafePointer<MainComponent> gone (shell.tab (i));
    shell.closeTab (i);
    // ASSERT_TRUE needs a void function and leaves only this helper: after a timeout the failure
    // is recorded and the calling test goes on.
    ASSERT_TRUE (test::runUntil ([&] { return gone == nullptr; }));
}
} // namespace

TEST (ShellTabs, ClosingTheOnlyTabLeavesAFreshEmptyOne)
{
    test::SpineHome home;
    Shell shell (false);
    ASSERT_EQ (shell.numTabs(), 1);
    // Marks the old tab, since the count and the active index are the same before and after the
    // closing.
    shell.tab (0)->getStatusBar().setStatus ("the old tab", juce::Colours::white);
    closeAndSettle (shell, 0);
    ASSERT_EQ (shell.numTabs(), 1);
    EXPECT_NE (shell.tab (0)->getStatusBar().statusText(), "the old tab") << "a new tab, not the closed one";
    EXPECT_EQ (shell.activeIndex(), 0);
    EXPECT_TRUE (shell.tab (0)->isVisible());
}

TEST (ShellTabs, SelectionAfterClosingTakesTheTabInThePlace)
{
    test::SpineHome home;
    Shell shell (false);
    shell.addTab ({});
    shell.addTab ({});
    shell.addTab ({});
    ASSERT_EQ (shell.numTabs(), 4);
    // Each addTab selects the tab it adds, so after three additions the fourth tab is active.
    ASSERT_EQ (shell.activeIndex(), 3);

    closeAndSettle (shell, 3); // the last tab: the new last one is selected
    EXPECT_EQ (shell.numTabs(), 3);
    EXPECT_EQ (shell.activeIndex(), 2);

    // Taken before the closing, because this tab moves from index 2 to 1. Tab 0 is active when tab
    // 1 closes, yet the selection ends at 1: it goes to the place of the closed tab even if
    // another tab was selected.
    auto* third = shell.tab (2);
    shell.select (0);
    closeAndSettle (shell, 1); // a middle tab: the one that moved into its place
    EXPECT_EQ (shell.numTabs(), 2);
    EXPECT_EQ (shell.activeIndex(), 1);
    EXPECT_EQ (shell.tab (1), third);
    // Exactly one tab may be visible, the active one.
    for (int i = 0; i < shell.numTabs(); ++i)
        EXPECT_EQ (shell.tab (i)->isVisible(), i == shell.activeIndex());

    // No tabs left means no selection, -1. An index past the end is pulled back to the last tab: 5
    // with two tabs gives 1.
    EXPECT_EQ (Shell::selectionAfterRemoval (0, 0), -1);
    EXPECT_EQ (Shell::selectionAfterRemoval (5, 2), 1);
}

TEST (ShellTabs, CommandNumberSelectsThatTabOrTheLast)
{
    test::SpineHome home;
    Shell shell (false);
    shell.addTab ({});
    shell.addTab ({});
    // With three tabs open, a number past the end lands on the last one: '9' asks for index 8 and
    // '4' for index 3, and both end at 2.
    const std::pair<int, int> cases[] = { { '1', 0 }, { '2', 1 }, { '3', 2 }, { '9', 2 }, { '4', 2 }, { '1', 0 } };
    for (const auto& [key, want] : cases)
    {
        EXPECT_TRUE (shell.keyPressed (cmdKey (key)));
        EXPECT_EQ (shell.activeIndex(), want) << (char) key;
    }
}

TEST (ShellTabs, NextAndPreviousTabWrap)
{
    test::SpineHome home;
    Shell shell (false);
    shell.addTab ({});
    shell.addTab ({});
    // Starting on the last tab makes each step cross an end: 2 to 0, back to 2, then the same
    // round again with the bracket keys.
    shell.select (2);
    const juce::KeyPress ctrlTab (juce::KeyPress::tabKey, juce::ModifierKeys::ctrlModifier, 0);
    const juce::KeyPress ctrlShiftTab (
        juce::KeyPress::tabKey, juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
    EXPECT_TRUE (shell.keyPressed (ctrlTab));
    EXPECT_EQ (shell.activeIndex(), 0);
    EXPECT_TRUE (shell.keyPressed (ctrlShiftTab));
    EXPECT_EQ (shell.activeIndex(), 2);
    EXPECT_TRUE (shell.keyPressed (cmdKey (']', true)));
    EXPECT_EQ (shell.activeIndex(), 0);
    EXPECT_TRUE (shell.keyPressed (cmdKey ('{', true)));
    EXPECT_EQ (shell.activeIndex(), 2);

    EXPECT_FALSE (shell.keyPressed (juce::KeyPress ('x'))) << "other keys go on to others";
    EXPECT_FALSE (shell.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey, juce::ModifierKeys::shiftModifier, 0)));
}

TEST (ShellTabs, NewTabIsRefusedWhileTheActiveTabIsEmpty)
{
    test::SpineHome home;
    Shell shell (false);
    // The key counts as handled although no tab is added, so it does not travel on to other
    // components.
    EXPECT_TRUE (shell.keyPressed (cmdKey ('t')));
    EXPECT_EQ (shell.numTabs(), 1);
    shell.newTabAndChoose();
    EXPECT_EQ (shell.numTabs(), 1);
}

TEST (ShellTabs, ManyTabsWarningComesOnceAboveThirty)
{
    Shell::ManyTabs warn;
    // The warning fires on the first count above 30 and then stays silent until a count of 30 or
    // less re-arms it. Here 31 fires, 32, 40 and 31 do not, 30 re-arms, the next 31 fires, and
    // after 12 the jump to 35 fires again.
    const std::pair<int, bool> sequence[] = {
        { 1, false },  { 30, false }, { 31, true },  { 32, false }, { 40, false }, { 31, false },
        { 30, false }, { 31, true },  { 31, false }, { 12, false }, { 35, true },
    };
    for (const auto& [count, want] : sequence)
        EXPECT_EQ (warn.check (count), want) << count;
}

TEST (ShellTabs, TitlesFollowSourceProjectAndMode)
{
    test::SpineHome home;
    const auto album = home.dir.getChildFile (juce::String::fromUTF8 ("첫 번째 앨범"));
    album.createDirectory();
    const auto track = album.getChildFile ("01 Intro.flac");
    track.create();
    // The language is global state that other tests rely on, so it is put back at the end. The
    // checks between are all EXPECT, which lets a failing one still reach that line.
    const auto saved = currentLang();
    currentLang() = Lang::en;
    EXPECT_EQ (Shell::titleFor ({}, {}, {}, MainComponent::Mode::none), "New tab");
    EXPECT_EQ (Shell::titleFor (album, {}, {}, MainComponent::Mode::album), album.getFileName());
    EXPECT_EQ (Shell::titleFor (track, {}, {}, MainComponent::Mode::single), "01 Intro");
    // A project name wins over both the folder name and the name of the package file.
    EXPECT_EQ (Shell::titleFor (album, home.dir.getChildFile ("x.elvpack"), "Live Set", MainComponent::Mode::album),
               "Live Set");
    // This file is never created, so the title comes from the path alone, and only the last
    // extension is dropped.
    EXPECT_EQ (Shell::titleFor (album.getChildFile ("Gone.v2.wav"), {}, {}, MainComponent::Mode::single), "Gone.v2");
    currentLang() = saved;
}

TEST (ShellTabs, RestoreOnceReopensTheSavedTabsAndClearsTheFlag)
{
    test::SpineHome home;
    const auto a = home.dir.getChildFile ("a");
    const auto b = home.dir.getChildFile ("b.wav");
    const auto p = home.dir.getChildFile ("c.elvpack");
    a.createDirectory();
    b.create();
    p.createDirectory();
    juce::StringPairArray values;
    values.set ("restoreOnce", "1");
    // One path per line. The empty line, the path that does not exist and the relative one are
    // skipped, which leaves a, b.wav and c.elvpack: three tabs.
    values.set ("tabs",
                a.getFullPathName() + "\n\n" + home.dir.getChildFile ("gone").getFullPathName() + "\n"
                    + b.getFullPathName() + "\n" + p.getFullPathName() + "\nrelative/path");
    values.set ("tabActive", "7");
    home.writeSettings (values);

    {
        // Runs before the persistent shell to show that it leaves the flag alone; the next shell
        // still finds it. Each scope destroys its shell before the next one starts, as a restart
        // would.
        Shell shell (false); // not persistent: nothing restored
        EXPECT_EQ (shell.numTabs(), 1);
    }
    {
        Shell shell (true);
        EXPECT_EQ (shell.numTabs(), 3);
        // The saved 7 is beyond the three tabs, so the last index, 2, is taken.
        EXPECT_EQ (shell.activeIndex(), 2) << "tabActive clamped to the tabs there are";
        EXPECT_FALSE (shell.shared.props->containsKey ("restoreOnce"));
    }
    {
        Shell shell (true); // the flag is gone: a plain start
        EXPECT_EQ (shell.numTabs(), 1);
    }

    // With the flag set but no tabs saved, the shell still comes up with one tab, and the flag is
    // used up all the same.
    juce::StringPairArray last;
    last.set ("restoreOnce", "1");
    last.set ("tabs", "");
    last.set ("lastAlbum", a.getFullPathName());
    home.writeSettings (last);
    Shell shell (true);
    EXPECT_EQ (shell.numTabs(), 1);
    EXPECT_FALSE (shell.shared.props->containsKey ("restoreOnce"));
}

TEST (ShellTabs, QuitWithoutUnsavedProjectsGoesOnAtOnce)
{
    test::SpineHome home;
    Shell shell (false);
    shell.addTab ({});
    int quits = 0;
    shell.confirmQuit ([&] { ++quits; });
    // No message loop runs in between, so the callback must have been called before confirmQuit
    // returned.
    EXPECT_EQ (quits, 1);
}

TEST (ShellTabs, ClickOnlyLeavesTextFieldsFocusable)
{
    juce::Component root;
    juce::TextButton button;
    juce::Slider slider;
    juce::ComboBox combo;
    juce::TextEditor editor;
    juce::Component inner;
    juce::ToggleButton toggle;
    // Focus is switched on by hand for each component, so that a false afterwards can come only
    // from clickOnly.
    for (auto* c : std::initializer_list<juce::Component*> { &button, &slider, &combo, &editor, &inner })
    {
        c->setWantsKeyboardFocus (true);
        root.addAndMakeVisible (c);
    }
    toggle.setWantsKeyboardFocus (true);
    // The toggle sits one level down, so it is reached only if clickOnly walks through the
    // children of children.
    inner.addAndMakeVisible (toggle);

    Shell::clickOnly (root);
    EXPECT_FALSE (button.getWantsKeyboardFocus());
    EXPECT_FALSE (slider.getWantsKeyboardFocus());
    EXPECT_FALSE (combo.getWantsKeyboardFocus());
    EXPECT_FALSE (toggle.getWantsKeyboardFocus()) << "nested buttons too";
    EXPECT_TRUE (editor.getWantsKeyboardFocus());
    EXPECT_TRUE (inner.getWantsKeyboardFocus()) << "plain components are left alone";
}

TEST (ShellTabs, OpeningAlbumsReusesTheEmptyTabSelectsOpenOnesAndWarnsAboveThirty)
{
    test::SpineHome home;
    home.home.setEnv ("ELVANE_CLI", "/bin/false"); // the tabs' tool calls fail at once
    juce::Array<juce::File> albums;
    for (int i = 0; i < 33; ++i)
    {
        albums.add (home.dir.getChildFile ("album " + juce::String (i)));
        albums.getLast().createDirectory();
    }
    // Must match the shell's own text exactly, since the checks below compare the whole status
    // line.
    const auto warning =
        U ("탭이 30개를 넘었음 — 메모리를 많이 씀. 끝난 탭은 닫기를 권장 (프로젝트 파일은 자동 저장됨)");

    Shell shell (false);
    shell.openAlbum (albums[0]);
    ASSERT_EQ (shell.numTabs(), 1) << "the empty tab takes the first album";
    ASSERT_EQ (shell.tab (0)->document().source().source, albums[0]);
    shell.openAlbum (albums[1]);
    EXPECT_EQ (shell.numTabs(), 2);
    shell.openAlbum (albums[0]);
    EXPECT_EQ (shell.numTabs(), 2) << "an open folder is selected, not opened twice";
    EXPECT_EQ (shell.activeIndex(), 0);
    shell.openAlbum (albums[0].getChildFile ("missing.wav"));
    EXPECT_EQ (shell.numTabs(), 2) << "a missing file opens nothing";

    // Two tabs are open already, so these 28 albums bring the count to 30, the highest that does
    // not warn.
    for (int i = 2; i < 30; ++i)
        shell.openAlbum (albums[i]);
    ASSERT_EQ (shell.numTabs(), 30);
    EXPECT_NE (shell.activeTab()->getStatusBar().statusText(), warning);
    shell.openAlbum (albums[30]);
    // The warning goes to the tab just opened, which is also the active one. The 32nd tab has a
    // status bar of its own, so the next check reads that one and not a leftover text.
    EXPECT_EQ (shell.activeTab()->getStatusBar().statusText(), warning) << "the 31st tab warns";
    shell.openAlbum (albums[31]);
    EXPECT_NE (shell.activeTab()->getStatusBar().statusText(), warning) << "once";

    // The three pointers are collected before the first removal, so shifting indices cannot change
    // which tabs go. The removals are deferred: 32 tabs become 29 once the loop has run.
    for (auto* t : { shell.tab (31), shell.tab (30), shell.tab (29) })
        shell.removeTab (t);
    ASSERT_TRUE (test::runUntil ([&] { return shell.numTabs() == 29; }));
    // This album is already open, so the count stays at 29 while the warning is re-armed. The next
    // two openings make 30 and 31.
    shell.openAlbum (albums[1]); // an opening with 30 tabs or fewer re-arms the warning
    shell.openAlbum (albums[30]);
    shell.openAlbum (albums[31]);
    EXPECT_EQ (shell.numTabs(), 31);
    EXPECT_EQ (shell.activeTab()->getStatusBar().statusText(), warning) << "the 31st warns again";
}

TEST (ShellTabs, ChoosingALanguageStoresItAndAsksToRestartOnlyForAnotherOne)
{
    test::SpineHome home;
    Shell shell (false);
    // The cases below depend on Korean being the running language: only then is choosing it no
    // change.
    ASSERT_EQ (currentLang(), Lang::ko);
    auto modals = [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); };

    shell.chooseLang (Lang::ko); // the running language, which is also what the store falls back to
    EXPECT_EQ (shell.shared.props->getValue ("lang"), "") << "nothing to record";
    EXPECT_EQ (modals(), 0);

    shell.chooseLang (Lang::ja);
    EXPECT_EQ (shell.shared.props->getValue ("lang"), "ja");
    ASSERT_EQ (modals(), 1) << "the restart question";
    auto* box = dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getNumButtons(), 2);
    // The box is finished on the message loop, so the pump has to come before the boxes are
    // counted again.
    box->exitModalState (0); // "Later"
    test::pump (20);

    // Unlike the first choice of Korean, this one must be written: the store now holds "ja", which
    // would otherwise win at the next start.
    shell.chooseLang (Lang::ko); // back to the running language: stored, no question
    EXPECT_EQ (shell.shared.props->getValue ("lang"), "ko");
    EXPECT_EQ (modals(), 0);
    EXPECT_EQ (shell.shared.savedLang(), Lang::ko);
}

namespace
{
/** The entry of `menu` (or of its sub-menus) whose text is `text`; nullptr when there is none. */
const juce::PopupMenu::Item* findItem (const juce::PopupMenu& menu, const juce::String& text)
{
    // The true makes the iterator enter sub-menus. The returned pointer refers to an item inside
    // `menu`, so the menu has to outlive it.
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
        if (it.getItem().text == text)
            return &it.getItem();
    return nullptr;
}
} // namespace

TEST (ShellServices, OnlyBuiltFeaturesAreOfferedAndTheirMenuEntriesFollow)
{
    test::SpineHome home;
    Shell shell (false);
    auto& s = shell.shared;
    // Checks only that the callbacks are set; none is called here.
    EXPECT_TRUE (s.openAlbum && s.chooseLang && s.tooltipsChanged && s.showSettings && s.checkUpdate && s.makeAll);
    EXPECT_TRUE (s.showCredits && s.showHelp && s.openProjectFile && s.chooseProjectFile);
    EXPECT_TRUE (s.showYoutube && s.showCards);

    auto* t = shell.tab (0);
    EXPECT_TRUE (t->onShowJobs);
    EXPECT_TRUE (t->onShowVideo && t->onEdited && t->onSelectionChanged && t->onStateLoaded); // the video window
    EXPECT_TRUE (t->onSetupPages); // the cards and description pages

    // Built from the state of the tab at this moment. The tab is empty, hence the disabled save
    // entry.
    const auto menu = TabMenu::build (TabMenu::State::of (*t));
    const std::pair<const char*, bool> entries[] = {
        { "설정…", true },          { "사용 방법…", true },
        { "업데이트 확인…", true }, { "열린 탭 모두 만들기", true },
        { "프로젝트 열기…", true }, { "앨범 폴더 열기…", true },
        { "기능 설명 표시", true }, { "English", true },
        { "프로젝트 저장", false }, // nothing loaded to save
    };
    for (const auto& [text, enabled] : entries)
    {
        const auto* item = findItem (menu, U (text));
        ASSERT_NE (item, nullptr) << text;
        EXPECT_EQ (item->isEnabled, enabled) << text;
    }

    // Help and credits cover the shell and go with a key.
    TabMenu::choose ((int) MenuId::help, *t);
    // The choice was made on the tab, but the overlay belongs to the shell, so this also covers
    // the way from one to the other.
    EXPECT_TRUE (shell.helpOverlay().isVisible());
    EXPECT_EQ (shell.helpOverlay().getBounds(), shell.getLocalBounds());
    shell.helpOverlay().keyPressed (juce::KeyPress ('x'));
    EXPECT_FALSE (shell.helpOverlay().isVisible());
}

TEST (ShellServices, ProjectShortcutsSaveAndOpen)
{
    test::SpineHome home;
    // With the tool failing, the album is bound to the tab but its state never loads, which is
    // what leaves the save keys with nothing to save.
    home.home.setEnv ("ELVANE_CLI", "/bin/false");
    const auto album = home.dir.getChildFile ("album");
    album.createDirectory();
    Shell shell (false);
    shell.openAlbum (album);
    auto modals = [] { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); };

    for (const auto& key : { cmdKey ('s'), cmdKey ('s', true) })
    {
        EXPECT_TRUE (shell.keyPressed (key)) << key.getTextDescription();
        // Gives a chooser opened from the message loop time to appear, so that a count of 0 means
        // something.
        test::pump (20);
        EXPECT_EQ (modals(), 0) << "nothing loaded: no chooser for a save that cannot happen";
    }
    EXPECT_TRUE (shell.keyPressed (cmdKey ('o')));
    test::pump (50);
    ASSERT_EQ (modals(), 1) << "the chooser of a package to open";
    // Result 0 is a cancel, after which no tab may have been added.
    juce::ModalComponentManager::getInstance()->getModalComponent (0)->exitModalState (0);
    test::pump (50);
    EXPECT_EQ (shell.numTabs(), 1);

    // The package was never created, so reading it fails and the message goes to the tab that is
    // already active.
    shell.openProjectFile (home.dir.getChildFile ("live.elvpack"));
    EXPECT_EQ (shell.numTabs(), 1) << "a package that cannot be read opens no empty tab";
    EXPECT_EQ (shell.activeTab()->getStatusBar().statusText(), U ("프로젝트 파일을 읽지 못함") + ": live.elvpack");
    EXPECT_EQ (shell.activeTab()->document().source().source, album) << "the tab stays as it was";
}

TEST (ShellTabs, ClosingATabWithARunningJobAsksFirst)
{
    test::SpineHome home;
    test::FakeTool fake { home.home };
    // Keeps the job running far longer than the test needs, so it cannot end by itself before the
    // questions are answered.
    fake.script ("[video]\nsleep 20000\n");
    Shell shell (false);
    shell.addTab ({});
    auto* busy = shell.tab (1);
    busy->jobList().runCli ({ "video", "/src", "--out", "/out" }, "job", {}, true);
    ASSERT_TRUE (busy->jobList().isRunning());
    // Looks the box up afresh at each use, because an answered one is deleted. It gives nullptr
    // when no box is open.
    auto question = []
    { return dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0)); };

    shell.closeTab (1);
    ASSERT_NE (question(), nullptr);
    EXPECT_EQ (question()->getNumButtons(), 2);
    question()->exitModalState (0); // "Cancel"
    test::pump (50);
    EXPECT_EQ (shell.numTabs(), 2);
    EXPECT_TRUE (busy->jobList().isRunning()) << "cancelling leaves the job alone";

    // `busy` dangles once the tab is deleted, so the wait below goes through a pointer that turns
    // null instead.
    juce::Component::SafePointer<MainComponent> gone (busy);
    shell.closeTab (1);
    ASSERT_NE (question(), nullptr);
    question()->exitModalState (1); // "Stop and close"
    ASSERT_TRUE (test::runUntil ([&] { return gone == nullptr; }));
    EXPECT_EQ (shell.numTabs(), 1);
    EXPECT_EQ (shell.activeIndex(), 0);
}
