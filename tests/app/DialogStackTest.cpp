// Every box the app asks a question in is a modal dialog of the window it was asked over: the window
// manager keeps it above that window, and the window takes no click while it is open. Without a
// window manager (the tests' display) the hints are checked as the server holds them; with one
// running, the main window is raised as a click would raise it and the box must stay in front.
#include "ui/DialogStack.h"
#include "app/ElvanistApp.h"
#include "app/Shell.h"

#include "SpineFixtures.h"
#include "TabFullFixture.h"
#include "support/FakeTool.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include "support/X11Window.h"

using namespace elvane;

namespace
{
/** The box in front of the modal stack once it is on the desktop and named a dialog, or nullptr. */
juce::Component* frontDialog()
{
    auto* box = juce::Component::getCurrentlyModalComponent();
    return box != nullptr && box->isOnDesktop() && DialogStack::ownerOf (*box) != nullptr ? box : nullptr;
}

/** The whole screen as the window manager stacks it, kept in ELVANIST_SNAPSHOT_DIR when set. */
void keepScreen (const juce::String& name)
{
    const auto dir = juce::SystemStats::getEnvironmentVariable ("ELVANIST_SNAPSHOT_DIR", {});
    if (dir.isEmpty())
        return;
    juce::ChildProcess import;
    const auto file = juce::File (dir).getChildFile (name.replaceCharacter (' ', '-') + ".png");
    if (import.start (juce::StringArray { "import", "-window", "root", file.getFullPathName() }))
        import.waitForProcessToFinish (20000);
}

void dismissAll()
{
    while (auto* box = juce::Component::getCurrentlyModalComponent())
    {
        box->exitModalState (0);
        test::pump (20);
    }
}
} // namespace

TEST (DialogStack, EveryQuestionIsAModalDialogOfItsWindow)
{
    test::SpineHome home;
    test::FakeTool fake { home.home };
    home.home.setEnv ("ELVANE_LANG", "ko");
    home.home.setEnv ("ELVANE_NO_NOTIFY", "1");
    home.home.setEnv ("ELVANE_OUT_ROOT", home.dir.getChildFile ("outputs").getFullPathName());
    fake.script ("[state]\n" + tabfull::albumState (3) + "[*]\nexit 0\n");
    test::X11Window x;
    ASSERT_TRUE (x.isOpen());

    ElvanistApp::Window window (false);
    auto& shell = *window.shell();
    const auto album = home.dir.getChildFile ("Blue");
    album.createDirectory();
    shell.openAlbum (album);
    auto* tab = shell.activeTab();
    ASSERT_TRUE (test::runUntil ([&] { return tab->document().isLoaded() && !tab->jobList().isBusy(); }));
    const auto main = test::X11Window::of (window);
    ASSERT_NE (main, 0u);

    struct Case
    {
        const char* what;
        std::function<void()> ask;
        bool namedBeforeShowing;
    } cases[] = {
        { "make-all question", [&] { shell.makeAllAsk(); }, true },
        { "existing outputs",
          [&] { tab->jobList().onAskExisting (juce::JSON::parse (R"(["Blue_ELVANE.wav"])")); },
          true },
        { "preset name", [&] { tab->publishing().savePresetAsk(); }, true },
        // Boxes JUCE opens by itself are caught as they take the keyboard, once they show.
        { "album folder chooser", [&] { tab->choosers().album(); }, false },
        { "save project as", [&] { tab->projectSide().saveProject (true, [] (bool) {}); }, false },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.ask();
        ASSERT_TRUE (test::runUntil ([] { return frontDialog() != nullptr; }, 5000));
        auto* box = frontDialog();
        test::pump (30);
        const auto dialog = test::X11Window::of (*box);
        EXPECT_TRUE (box->isCurrentlyModal());
        EXPECT_EQ (DialogStack::ownerOf (*box), &window);
        EXPECT_TRUE (window.isCurrentlyBlockedByAnotherModalComponent()) << "a click on the window goes nowhere";
        EXPECT_EQ (x.transientFor (dialog), main);
        EXPECT_TRUE (x.atoms (dialog, "_NET_WM_WINDOW_TYPE").contains ("_NET_WM_WINDOW_TYPE_DIALOG"));
        // A window that shows has its state changed by the window manager alone, on request.
        if (c.namedBeforeShowing || x.hasWindowManager())
        {
            EXPECT_TRUE (x.atoms (dialog, "_NET_WM_STATE").contains ("_NET_WM_STATE_MODAL"));
        }
        EXPECT_GT (x.stackIndex (dialog), x.stackIndex (main)) << "in front as it opens";
        if (x.hasWindowManager())
        {
            // As a click on the main window raises it: the box must stay in front.
            x.raise (main);
            test::pump (300);
            x.sync();
            EXPECT_GT (x.stackIndex (dialog), x.stackIndex (main)) << "still in front after the window is raised";
            keepScreen (juce::String ("dialog-raised-") + c.what);
        }
        dismissAll();
    }
}
