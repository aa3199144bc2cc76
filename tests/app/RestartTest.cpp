// The in-app restart: refused while a job runs or waits, otherwise the tabs are remembered and the
// same executable is started again.
#include "app/Shell.h"

#include "SpineFixtures.h"
#include "support/FakeTool.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace elvane;

TEST (ShellRestart, IsRefusedWhileATabWaitsAndRelaunchesWhenAllIsIdle)
{
    test::SpineHome home;
    test::FakeTool fake { home.home };
    // The video job sleeps long enough to be still running while the restart is refused.
    fake.script ("[video]\nsleep 20000\n");
    Shell shell (true);
    shell.setSize (1280, 860);
    shell.addTab ({});
    juce::StringArray started;
    // The relaunch is replaced by a recorder, so the test process isn't started again and the path
    // can be compared.
    shell.startRelaunch = [&] (const juce::String& exe) { started.add (exe); };

    // The jobs sit in different tabs, yet the second has to wait for the first. That gives one
    // running and one queued job at the moment of asking.
    shell.tab (0)->jobList().runCli ({ "video", "/src", "--out", "/out" }, "job 0", {}, true);
    shell.tab (1)->jobList().runCli ({ "video", "/src", "--out", "/out" }, "job 1", {}, true);
    ASSERT_TRUE (shell.tab (1)->jobList().isQueued());

    shell.requestRestart();
    EXPECT_FALSE (shell.isRestartPending()) << "a waiting job refuses the restart";
    test::pump (300);
    EXPECT_TRUE (started.isEmpty());
    // A message box left by the refusal would stay modal for the rest of the test, so any that are
    // open are closed here.
    while (auto* modal = juce::Component::getCurrentlyModalComponent())
        modal->exitModalState (0);

    // The queued job is stopped first. Ending the running one before it could let the queued one
    // start.
    shell.tab (1)->jobList().stopJob();
    shell.tab (0)->jobList().stopJob();
    ASSERT_TRUE (
        test::runUntil ([&] { return !shell.tab (0)->jobList().isRunning() && !shell.tab (1)->jobList().isQueued(); }));

    shell.requestRestart();
    EXPECT_TRUE (shell.isRestartPending());
    ASSERT_TRUE (test::runUntil ([&] { return started.size() == 1; })) << "the shell timer relaunches";
    EXPECT_EQ (started[0], juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName());
    EXPECT_TRUE (shell.shared.props->getBoolValue ("restoreOnce", false)) << "the next start reopens the tabs";
    // The request is used up by the relaunch, so later timer ticks have nothing left to act on.
    EXPECT_FALSE (shell.isRestartPending());
}
