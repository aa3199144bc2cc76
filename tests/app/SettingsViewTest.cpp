// The settings window: what each control stores, what the tool runs inherit, and the restart into
// another language with the tabs, the active tab and pending edits kept.
#include "app/SettingsView.h"
#include "app/Shell.h"

#include "SpineFixtures.h"
#include "TabFullFixture.h"
#include "support/FakeTool.h"
#include "support/MessageLoop.h"
#include "support/OpenQuestion.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
/** The settings as they are on disk now, not as the open store holds them. */
juce::String stored (const test::SpineHome& home, const char* key)
{
    // Each call builds a new PropertiesFile, which reads the file again. A value that the open
    // store has changed but not yet written therefore comes back as the old one, or as "(none)" if
    // the key is not in the file.
    juce::PropertiesFile p (home.settingsFile(), {});
    return p.getValue (key, "(none)");
}

/** A click as the user makes it: the button's click arrives through the message loop. */
void click (juce::Button& b)
{
    // triggerClick only posts the click. The short pump delivers it, so the button's handler has
    // run when this returns and callers can check its effects on the next line.
    b.triggerClick();
    test::pump (10);
}
} // namespace

// Three languages are in play: ja is stored, ko is running, and en is chosen along the way. The
// restart button compares the choice with the running language, not with the stored one.
TEST (SettingsView, StartsFromTheStoredChoicesAndStoresEachChangeAtOnce)
{
    test::SpineHome home;
    juce::StringPairArray values;
    values.set ("lang", "ja");
    values.set ("hwEncode", "0");
    values.set ("notifyDone", "0");
    home.writeSettings (values);
    home.home.setEnv ("ELVANE_LANG", "ko"); // the running language differs from the stored choice
    // Cleared before Shared is built, so the "off" checked below can come only from the stored
    // hwEncode "0" and not from the surrounding environment.
    home.home.setEnv ("ELVANE_HW", {});
    Shared shared (false);
    ASSERT_EQ (currentLang(), Lang::ko);
    EXPECT_STREQ (std::getenv ("ELVANE_HW"), "off") << "the start follows the setting";

    SettingsView view (shared);
    view.setBounds (0, 0, SettingsView::width, SettingsView::height);
    EXPECT_EQ (view.getWidth(), 420);
    EXPECT_EQ (view.getHeight(), 476);
    EXPECT_EQ (view.chosen(), Lang::ja);
    EXPECT_TRUE (view.ja.getToggleState());
    EXPECT_FALSE (view.ko.getToggleState() || view.en.getToggleState());
    EXPECT_TRUE (view.restart.isVisible()) << "the stored choice is not the running language";
    EXPECT_FALSE (view.hardware.getToggleState());
    EXPECT_FALSE (view.notifications.getToggleState());
    EXPECT_TRUE (view.updates.getToggleState()) << "default on";
    EXPECT_TRUE (view.hardware.getTooltip().contains ("VA-API, NVENC, QSV"));

    struct Step
    {
        juce::Button* button;
        const char* key;
        const char* value;
        bool restartShown;
    };
    // The steps share one view, so each starts from the state the last one left. The updates
    // switch starts on, so its first click stores "0" and its second "1"; hardware starts off and
    // goes to "1" and back to "0". Once en is chosen the restart button stays visible, because the
    // switches have no say in it.
    const Step steps[] = {
        { &view.ko, "lang", "ko", false }, // the running language again: nothing to restart for
        { &view.en, "lang", "en", true },
        { &view.hardware, "hwEncode", "1", true },
        { &view.notifications, "notifyDone", "1", true },
        { &view.updates, "updateCheck", "0", true },
        { &view.updates, "updateCheck", "1", true },
        { &view.hardware, "hwEncode", "0", true },
    };
    for (const auto& s : steps)
    {
        click (*s.button);
        SCOPED_TRACE (s.button->getButtonText());
        EXPECT_EQ (stored (home, s.key), s.value) << "saved at once";
        EXPECT_EQ (view.restart.isVisible(), s.restartShown);
    }
    EXPECT_EQ (view.chosen(), Lang::en);
    EXPECT_TRUE (view.en.getToggleState() && !view.ko.getToggleState()) << "one language at a time";
    EXPECT_EQ (currentLang(), Lang::ko) << "the interface changes only with the restart";

    int restarts = 0;
    // With a counter as the hook, the click shows that the view only reports the wish to restart,
    // once per click; the restart itself is left to whoever sets the hook.
    view.onRestart = [&] { ++restarts; };
    click (view.restart);
    EXPECT_EQ (restarts, 1);
}

/** A whole tab against the scripted tool. */
class HardwareSetting : public tabfull::TabFull
{
};

// Each tool run leaves one line, its first argument followed by the ELVANE_HW it inherited, so a
// render started with the switch on reads "render auto". Comparing two renders shows when a change
// of the switch takes effect.
TEST_F (HardwareSetting, ReachesTheNextToolRunWithoutARestart)
{
    // A tool that notes what it inherited, then answers as the fake does.
    const auto seen = home.folder().getChildFile ("hw.txt");
    const auto probe = home.folder().getChildFile ("probe.sh");
    // The exec replaces the shell with the fake tool, so the process the tab started is the one
    // that answers and its exit status comes through unchanged. The text is written without a byte
    // order mark and with plain line feeds, since the "#!" must be the first two bytes and a
    // carriage return would become part of the interpreter's name.
    probe.replaceWithText ("#!/bin/sh\necho \"$1 $ELVANE_HW\" >> '" + seen.getFullPathName() + "'\nexec '"
                               + juce::String (FAKES_DIR) + "/fake_elvane' \"$@\"\n",
                           false,
                           false,
                           "\n");
    probe.setExecutePermission (true);
    home.setEnv ("ELVANE_CLI", probe.getFullPathName());
    home.setEnv ("ELVANE_HW", "auto");

    // The sleep holds the first render open long enough for the switch to be clicked while it
    // runs.
    auto& t = open (album, "[state]\n" + tabfull::albumState (2) + "[render]\nsleep 400\n");
    SettingsView view (*shared);
    // Set without a notification, so nothing is stored or exported by this line. It only makes
    // sure that the click further down turns the switch off rather than on.
    view.hardware.setToggleState (true, juce::dontSendNotification);

    t.recipeList().render (false); // runs with the setting as it was
    // Off while the render runs: its process has started, so it keeps what it inherited.
    ASSERT_TRUE (test::runUntil ([&] { return seen.loadFileAsString().contains ("render"); }));
    // The click is only posted here. The wait that follows runs the message loop, which delivers
    // it, and also lets the first render end before the second is started.
    view.hardware.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return idle (t); }));
    t.recipeList().render (false);
    // Being idle is not enough: the line of the second run must be in the file as well, or the
    // list below could be read too early.
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && seen.loadFileAsString().contains ("render off"); }));

    // Other commands the tab runs are noted in the same file, so just the lines that start with
    // "render" are compared, in the order they were written.
    juce::StringArray lines;
    lines.addLines (seen.loadFileAsString().trim());
    lines.removeEmptyStrings();
    juce::StringArray renders;
    for (auto& l : lines)
        if (l.startsWith ("render"))
            renders.add (l);
    EXPECT_EQ (renders.joinIntoString (", "), "render auto, render off");
}

TEST (SettingsWindow, IsBuiltOnceRebuiltAfterALanguageChoiceAndRefusesToRestartDuringAJob)
{
    test::SpineHome home;
    test::FakeTool fake { home.home };
    fake.script ("[video]\nsleep 20000\n");
    Shell shell (false);
    juce::StringArray relaunched;
    // Records the path instead of starting a second instance; an empty list at the end means that
    // no relaunch was tried.
    shell.startRelaunch = [&] (const juce::String& exe) { relaunched.add (exe); };
    ASSERT_TRUE (shell.shared.showSettings) << "the menu entry is live";

    shell.shared.showSettings();
    auto* view = shell.settingsView();
    ASSERT_NE (view, nullptr);
    auto* window = view->findParentComponentOfClass<juce::DocumentWindow>();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (window->isVisible());
    EXPECT_EQ (window->getName(), U ("Elvanist — 설정"));
    window->setVisible (false); // its close button only hides it
    shell.showSettings();
    EXPECT_EQ (shell.settingsView(), view) << "the same window again";
    EXPECT_TRUE (window->isVisible());

    // The old view and window pointers must not be used after this call; the view is fetched again
    // once showSettings has built a new one.
    shell.chooseLang (Lang::ja); // from the tab menu: the window is rebuilt next time
    EXPECT_EQ (shell.settingsView(), nullptr);
    ASSERT_NE (test::openQuestion(), nullptr);
    test::openQuestion()->exitModalState (0); // "Later"
    test::pump (20);
    shell.showSettings();
    view = shell.settingsView();
    ASSERT_NE (view, nullptr);

    // The first job takes the slot shared by the tabs and the second has to wait for it, so the
    // restart is refused with one job running and one queued.
    shell.tab (0)->jobList().runCli ({ "video", "/src", "--out", "/out" }, "job", {}, true);
    shell.addTab ({});
    shell.tab (1)->jobList().runCli ({ "video", "/src", "--out", "/out" }, "job", {}, true);
    ASSERT_TRUE (shell.tab (1)->jobList().isQueued());
    EXPECT_TRUE (view->ja.getToggleState()) << "rebuilt with the new choice";
    click (view->en);
    ASSERT_TRUE (view->restart.isVisible());
    click (view->restart);
    auto* box = test::openQuestion();
    ASSERT_NE (box, nullptr) << "the refusal";
    EXPECT_EQ (box->getName(), U ("작업 중인 탭"));
    EXPECT_FALSE (shell.isRestartPending());
    box->exitModalState (0);
    test::pump (200);
    EXPECT_TRUE (relaunched.isEmpty());
    // The queued job goes first. If the running one were stopped before it, the slot would pass to
    // the waiting tab and start its job.
    shell.tab (1)->jobList().stopJob();
    shell.tab (0)->jobList().stopJob();
    ASSERT_TRUE (test::runUntil ([&] { return !shell.tab (0)->jobList().isBusy(); }));
}

TEST (SettingsWindow, RestartingIntoAnotherLanguageKeepsTheTabsTheActiveOneAndPendingEdits)
{
    test::SpineHome home;
    test::FakeTool fake { home.home };
    home.home.setEnv ("ELVANE_OUT_ROOT", home.dir.getChildFile ("outputs").getFullPathName());
    fake.script ("[state]\n" + tabfull::albumState (2) + "[*]\nexit 0\n");
    const auto a = home.dir.getChildFile ("Album_A"), b = home.dir.getChildFile ("Album_B");
    a.createDirectory();
    b.createDirectory();

    juce::StringArray relaunched;
    {
        Shell shell (true);
        shell.startRelaunch = [&] (const juce::String& exe) { relaunched.add (exe); };
        shell.openAlbum (a);
        shell.openAlbum (b);
        ASSERT_EQ (shell.numTabs(), 2);
        ASSERT_TRUE (test::runUntil (
            [&] { return shell.tab (0)->document().isLoaded() && shell.tab (1)->document().isLoaded(); }));
        ASSERT_TRUE (
            test::runUntil ([&] { return !shell.tab (0)->jobList().isBusy() && !shell.tab (1)->jobList().isBusy(); }));
        // Opening an album makes its tab the active one, so the first tab is selected again; the
        // new instance must come back to it and not to the last opened.
        shell.select (0);
        auto& t = *shell.tab (0);
        // This writes straight into the model, behind the document's back, so markDirty has to
        // follow for the change to count as an unsaved edit.
        t.document().model().config.getProperty ("defaults", {}).getDynamicObject()->setProperty ("seg_sec", 21.0);
        t.setAutoSaveOnTimer (false); // only the restart writes the edit
        t.document().markDirty();
        ASSERT_TRUE (t.document().hasUnsavedEdits());
        // Emptying the log here means that an "apply" found later was sent by the restart and not
        // while the albums were loading.
        fake.callLog().deleteFile();

        shell.showSettings();
        click (shell.settingsView()->en);
        click (shell.settingsView()->restart);
        ASSERT_TRUE (test::runUntil ([&] { return relaunched.size() == 1; }));
        EXPECT_FALSE (t.document().hasUnsavedEdits()) << "the edit is written before the relaunch";
        EXPECT_TRUE (fake.commands().contains ("apply"));
        test::pump (50);
    }

    // The new instance inherits the language the old one handed over, marked as the application's.
    home.home.setEnv ("ELVANE_LANG", "ko");
    home.home.setEnv ("ELVANE_LANG_FROM_APP", "1");
    Shell next (true);
    EXPECT_EQ (currentLang(), Lang::en) << "the stored choice wins over the inherited variable";
    ASSERT_EQ (next.numTabs(), 2);
    EXPECT_EQ (next.tab (0)->document().source().source, a);
    EXPECT_EQ (next.tab (1)->document().source().source, b);
    EXPECT_EQ (next.activeIndex(), 0);
    ASSERT_TRUE (
        test::runUntil ([&] { return next.tab (0)->document().isLoaded() && !next.tab (0)->jobList().isBusy(); }));
}

TEST (SettingsWindow, ARestartFromARunOpenedWithAlbumPathsKeepsItsTabsToo)
{
    // Such a run keeps no tab list while it runs, but the restart still comes back to what was open.
    test::SpineHome home;
    test::FakeTool fake { home.home };
    home.home.setEnv ("ELVANE_OUT_ROOT", home.dir.getChildFile ("outputs").getFullPathName());
    fake.script ("[state]\n" + tabfull::albumState (2) + "[*]\nexit 0\n");
    const auto a = home.dir.getChildFile ("Album_A"), b = home.dir.getChildFile ("Album_B");
    a.createDirectory();
    b.createDirectory();
    {
        Shell shell (false);
        juce::StringArray relaunched;
        shell.startRelaunch = [&] (const juce::String& exe) { relaunched.add (exe); };
        shell.openAlbum (a);
        shell.openAlbum (b);
        ASSERT_TRUE (
            test::runUntil ([&] { return !shell.tab (0)->jobList().isBusy() && !shell.tab (1)->jobList().isBusy(); }));
        // Leaves time for a delayed save of the tab list to happen, so that the check below does
        // not pass merely by looking too soon.
        test::pump (250);
        EXPECT_EQ (home.settingsFile().existsAsFile() ? stored (home, "tabs") : "(none)", "(none)")
            << "nothing of the run's tabs is kept while it runs";
        shell.requestRestart();
        ASSERT_TRUE (test::runUntil ([&] { return relaunched.size() == 1; }));
    }
    // The first shell was built with false and this one with true, yet it finds both tabs, because
    // requestRestart stored them. The second is active, as it was opened last.
    Shell next (true);
    ASSERT_EQ (next.numTabs(), 2);
    EXPECT_EQ (next.tab (0)->document().source().source, a);
    EXPECT_EQ (next.tab (1)->document().source().source, b);
    EXPECT_EQ (next.activeIndex(), 1);
    ASSERT_TRUE (
        test::runUntil ([&] { return !next.tab (0)->jobList().isBusy() && !next.tab (1)->jobList().isBusy(); }));
}
