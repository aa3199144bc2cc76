// The shell's side of projects: which tab a package opens in, Save all before quitting, the recent
// list on a failed opening, and project tabs reopened after a restart.
#include "ProjectShellHome.h"
#include "app/CommandLine.h"
#include "project/Recent.h"
#include "tab/TabProject.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

using namespace elvane;
using namespace elvane::test;

// Two rounds of the same question: in the first the second tab's save is cancelled and the chain
// ends there, in the second it succeeds and the quit callback runs. What the first round saved is
// not undone.
TEST (ShellProjects, SaveAllSavesEachTabInTurnAndQuitsOnlyWhenAllSucceeded)
{
    ProjectShellHome home;
    Shell shell (false);
    shell.openAlbum (home.a);
    shell.openAlbum (home.b);
    ASSERT_EQ (shell.numTabs(), 2);
    auto& first = *shell.tab (0);
    auto& second = *shell.tab (1);
    ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (first) && loadedAndIdle (second); }));
    first.document().toggleSkip (0);
    second.document().toggleSkip (1);
    // Count how often each tab asks for a place to save, which shows whether a tab was visited at
    // all.
    int firstAsked = 0, secondAsked = 0;
    const auto firstPackage = home.dir.getChildFile ("First.elvpack");
    answerSaves (first, firstPackage, firstAsked);
    answerSaves (second, {}, secondAsked); // the user cancels the second save

    int quits = 0;
    shell.confirmQuit ([&] { ++quits; });
    ASSERT_NE (question(), nullptr);
    EXPECT_EQ (question()->getNumButtons(), 3);
    question()->exitModalState (1); // "Save all"
    ASSERT_TRUE (runUntil ([&] { return secondAsked == 1; }));
    // Gives a quit that wrongly follows the cancelled save time to arrive before the count is
    // checked.
    pump (100);
    EXPECT_EQ (quits, 0) << "a cancelled save keeps the application running";
    EXPECT_TRUE (firstPackage.getChildFile ("project.json").existsAsFile()) << "the first package is written";
    EXPECT_FALSE (first.document().hasUnsavedProject());
    EXPECT_TRUE (second.document().hasUnsavedProject());
    EXPECT_EQ (shell.activeIndex(), 1) << "the tab being saved is shown";

    // Asked again, with a place for the second: only the second is saved, then the quit goes on.
    const auto secondPackage = home.dir.getChildFile ("Second.elvpack");
    answerSaves (second, secondPackage, secondAsked);
    shell.confirmQuit ([&] { ++quits; });
    ASSERT_NE (question(), nullptr);
    question()->exitModalState (1);
    ASSERT_TRUE (runUntil ([&] { return quits == 1; }));
    // Still one: the first tab had no unsaved changes left, so the second round passed it by.
    EXPECT_EQ (firstAsked, 1);
    EXPECT_TRUE (secondPackage.getChildFile ("project.json").existsAsFile());
}

// Three rules in order: an empty tab is filled, a loaded tab is left alone and a new one is added,
// and a package that is already open is only brought to the front.
TEST (ShellProjects, APackageOpensInTheTabShowingItOrAFreeOne)
{
    ProjectShellHome home;
    const auto pa = home.package (home.a, "PA"), pb = home.package (home.b, "PB");
    Shell shell (false);

    shell.openProjectFile (pa);
    ASSERT_EQ (shell.numTabs(), 1) << "the empty tab takes it";
    auto& t = *shell.tab (0);
    EXPECT_EQ (t.projectSide().packageFile(), pa);
    EXPECT_EQ (t.document().source().source, pa.getChildFile ("audio"));
    EXPECT_EQ (shell.title (t), "PA");
    // The tab has to be loaded before the next package is opened, since the step below is about a
    // tab that is in use.
    ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (t); }));

    shell.openProjectFile (pb);
    ASSERT_EQ (shell.numTabs(), 2) << "a loaded tab is not replaced";
    EXPECT_EQ (shell.activeIndex(), 1);

    shell.openProjectFile (pa);
    EXPECT_EQ (shell.numTabs(), 2);
    EXPECT_EQ (shell.activeIndex(), 0) << "the tab already showing it";
    EXPECT_EQ (t.getStatusBar().statusText(), U ("이미 열려 있는 프로젝트") + ": PA.elvpack");

    // Dropped, it is a project too.
    shell.filesDropped ({ pb.getFullPathName() }, 10, 10);
    // The dropped package is the one in the second tab, so the count stays at two and only the
    // active tab changes, from 0 to 1.
    EXPECT_EQ (shell.numTabs(), 2);
    EXPECT_EQ (shell.activeIndex(), 1);
}

TEST (ShellProjects, OpeningRecordsTheRecentListAndAFailureThatIsNoProjectLeavesIt)
{
    ProjectShellHome home;
    const auto pa = home.package (home.a, "PA");
    const auto gone = home.dir.getChildFile ("Gone.elvpack");
    const auto damaged = home.dir.getChildFile ("Damaged.elvpack");
    damaged.createDirectory();
    // The folder exists and has a project.json, so it still looks like a package, but parsing
    // fails. The missing one has no folder at all, and that difference decides which entry is
    // dropped from the list.
    damaged.getChildFile ("project.json").replaceWithText ("not json");
    Shell shell (true);
    // A copy by type, but it is read again after each opening and must show what the shell has
    // recorded since, so it works as a handle on the store and not as a snapshot.
    auto settings = shell.shared.settings();
    settings.setRecentProjects ({ gone.getFullPathName(), damaged.getFullPathName() });

    shell.openProjectFile (pa);
    EXPECT_EQ (settings.recentProjects()[0], pa.getFullPathName()) << "an opened package goes first";
    shell.openProjectFile (gone);
    EXPECT_FALSE (settings.recentProjects().contains (gone.getFullPathName()));
    shell.openProjectFile (damaged);
    EXPECT_TRUE (settings.recentProjects().contains (damaged.getFullPathName()))
        << "a folder that still looks like a project stays";
    // The good package took the empty tab, and neither failure added another.
    EXPECT_EQ (shell.numTabs(), 1);
}

TEST (ShellProjects, ARestartReopensProjectTabsFromTheirPackages)
{
    ProjectShellHome home;
    const auto pa = home.package (home.a, "PA");
    juce::StringPairArray values;
    // One path per line: a package for a project tab, an album folder for a plain one. The shell
    // has to tell them apart when it reopens them.
    values.set ("tabs", pa.getFullPathName() + "\n" + home.b.getFullPathName());
    values.set ("tabActive", "1");
    values.set ("restoreOnce", "1");
    home.writeSettings (values);

    Shell shell (true);
    ASSERT_EQ (shell.numTabs(), 2);
    EXPECT_EQ (shell.tab (0)->projectSide().packageFile(), pa);
    EXPECT_EQ (shell.tab (0)->document().source().source, pa.getChildFile ("audio"));
    EXPECT_EQ (shell.tab (1)->document().source().source, home.b);
    EXPECT_EQ (shell.activeIndex(), 1);
    EXPECT_EQ (shell.tabSources(), juce::StringArray (pa.getFullPathName(), home.b.getFullPathName()))
        << "kept for the next restart as the package, not its audio folder";
    ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (*shell.tab (0)) && loadedAndIdle (*shell.tab (1)); }));
}

// Each case starts a job that cannot end by itself, makes an edit the package cannot take yet, and
// asks to quit with "Save all". The three answers then differ in how the wait ends: the job
// finishes, the job is stopped, or the save is given up.
TEST (ShellProjects, SaveAllWaitsForTheJobThatHoldsTheEditsThenSavesAndQuits)
{
    enum class Answer
    {
        wait,
        stop,
        cancel
    };
    struct Case
    {
        const char* what;
        Answer answer;
        bool quits;
    } cases[] = {
        { "left to wait", Answer::wait, true },
        { "Stop the job and save", Answer::stop, true },
        { "Cancel", Answer::cancel, false },
    };
    for (const auto& c : cases)
    {
        ProjectShellHome home;
        const auto pa = home.package (home.a, "PA");
        const auto go = home.dir.getChildFile ("go");
        // The scripted analysis runs until this file exists, so the test decides when the job ends
        // by creating it.
        home.home.setEnv ("TABCORE_ANALYZE_UNTIL", go.getFullPathName());
        Shell shell (false);
        shell.openProjectFile (pa);
        auto& t = *shell.tab (0);
        ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (t); })) << c.what;

        // An edit made while the analysis runs cannot reach the tool, so the package cannot hold it yet.
        t.recipeList().analyze (true);
        ASSERT_TRUE (t.jobList().isRunning()) << c.what;
        t.document().toggleSkip (0);
        ASSERT_TRUE (t.projectSide().mustWaitToSave()) << c.what;
        // Kept to prove that the package is not touched while the save waits, nor after a cancel.
        const auto before = pa.getChildFile ("project.json").loadFileAsString();

        int quits = 0;
        shell.confirmQuit ([&] { ++quits; });
        ASSERT_NE (question(), nullptr) << c.what;
        question()->exitModalState (1); // "Save all"
        // The wait appears some time after the answer, through the message loop, so it is polled
        // for. The box belongs to the shell's prompts and is not found through question().
        ASSERT_TRUE (runUntil ([&] { return shell.closePrompts().waiting() != nullptr; })) << c.what;
        auto* box = shell.closePrompts().waiting()->box();
        ASSERT_NE (box, nullptr) << c.what << ": the wait is shown, not a refusal";
        EXPECT_EQ (box->getName(), U ("작업이 끝나길 기다리는 중")) << c.what;
        pump (200);
        EXPECT_EQ (quits, 0) << c.what;
        EXPECT_EQ (pa.getChildFile ("project.json").loadFileAsString(), before) << c.what;

        // Waiting needs no answer to the box: creating the file ends the analysis, and the save
        // goes on from there. The other two cases answer the box while the job is still held.
        if (c.answer == Answer::wait)
            go.create();
        else
            box->exitModalState (c.answer == Answer::stop ? SaveWait::stopAnswer : SaveWait::cancelAnswer);

        if (c.quits)
        {
            ASSERT_TRUE (runUntil ([&] { return quits == 1; })) << c.what;
            // Read from disk and not from the document, since the point is that the late edit
            // reached the package before the quit.
            const auto saved = juce::JSON::parse (pa.getChildFile ("project.json").loadFileAsString());
            EXPECT_TRUE ((bool) saved["config"]["tracks"][0]["skip"]) << c.what << ": the edit made during the job";
            EXPECT_FALSE (t.document().hasUnsavedProject()) << c.what;
        }
        else
        {
            ASSERT_TRUE (runUntil ([&] { return shell.closePrompts().waiting() == nullptr; })) << c.what;
            pump (200);
            EXPECT_EQ (quits, 0) << c.what;
            EXPECT_TRUE (t.jobList().isRunning()) << c.what << ": the job goes on";
            EXPECT_EQ (t.getStatusBar().statusText(), U ("저장을 취소함 — 작업은 계속됨")) << c.what;
            EXPECT_EQ (pa.getChildFile ("project.json").loadFileAsString(), before) << c.what;
            // The cancelled case leaves the analysis running, so it is let go here. Its end and
            // the reload must not replace the message about the cancelled save.
            go.create();
            ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (t); })) << c.what;
            EXPECT_EQ (t.getStatusBar().statusText(), U ("저장을 취소함 — 작업은 계속됨"))
                << c.what << ": until the user acts";
        }
        go.deleteFile();
    }
}

// Unlike quitting, a plain save does not wait for the job: it is turned down at once, nothing is
// written, and the user has to save again later.
TEST (ShellProjects, SavingWhileAJobHoldsTheEditsIsRefusedAndTheRefusalStays)
{
    ProjectShellHome home;
    const auto pa = home.package (home.a, "PA");
    const auto go = home.dir.getChildFile ("go");
    home.home.setEnv ("TABCORE_ANALYZE_UNTIL", go.getFullPathName());
    Shell shell (false);
    shell.openProjectFile (pa);
    auto& t = *shell.tab (0);
    ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (t); }));
    t.recipeList().analyze (true);
    t.document().toggleSkip (0);
    const auto before = pa.getChildFile ("project.json").loadFileAsString();

    // Ctrl+S
    shell.keyPressed (juce::KeyPress ('s', juce::ModifierKeys::commandModifier, 0));
    // Built before the job ends, because the label is that of the job running now.
    const auto refusal = t.jobList().currentLabel() + U (" 중이라 저장 불가 — 끝난 뒤 다시 시도");
    EXPECT_EQ (t.getStatusBar().statusText(), refusal);
    // The job's last progress, its end and the reload all come and go; the refusal is what stays.
    go.create();
    ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (t); }));
    pump (100);
    EXPECT_EQ (t.getStatusBar().statusText(), refusal);
    EXPECT_EQ (pa.getChildFile ("project.json").loadFileAsString(), before);
    // The refusal is a held result, which later messages cannot replace until it is released.
    // Without that, the end of the job would have wiped it before it was read.
    t.getStatusBar().releaseResult(); // the user's next click
    EXPECT_NE (t.getStatusBar().statusText(), refusal);
}

// Two questions come one after the other: first about the running job, then, once it has stopped,
// about the unsaved edit. Agreeing to stop the job must not throw the edit away.
TEST (ShellProjects, ClosingATabWhoseJobRunsStillAsksAboutItsUnsavedProject)
{
    ProjectShellHome home;
    const auto pa = home.package (home.a, "PA");
    // This file is never created, so the analysis can end only by being stopped.
    home.home.setEnv ("TABCORE_ANALYZE_UNTIL", home.dir.getChildFile ("never").getFullPathName());
    Shell shell (false);
    shell.openProjectFile (pa);
    // With a second tab open, closing the first shows as a count going from two to one.
    shell.openAlbum (home.b);
    auto& t = *shell.tab (0);
    ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (t) && loadedAndIdle (*shell.tab (1)); }));
    t.document().toggleSkip (0);
    t.recipeList().analyze (true);

    shell.closeTab (0);
    ASSERT_NE (question(), nullptr);
    EXPECT_EQ (question()->getName(), U ("작업 중인 탭"));
    question()->exitModalState (1); // "Stop and close"
    // The name is compared as well, because the first question could still be the open one while
    // the job is being stopped.
    ASSERT_TRUE (runUntil ([&] { return question() != nullptr && question()->getName() == U ("저장 안 한 프로젝트"); }))
        << "the changes are asked about once the job has stopped";
    EXPECT_EQ (shell.numTabs(), 2);
    question()->exitModalState (1); // "Save and close"
    ASSERT_TRUE (runUntil ([&] { return shell.numTabs() == 1; }));
    EXPECT_TRUE (
        (bool) juce::JSON::parse (pa.getChildFile ("project.json").loadFileAsString())["config"]["tracks"][0]["skip"]);
}

// The same refusal is expected from every way in that the table lists, with the name shown
// readably and no tab loaded. The last part turns to bad bytes inside a package whose own path is
// fine.
TEST (ShellProjects, APathThatIsNotTextIsRefusedByNameAndNoFolderIsMadeFromBadBytes)
{
    ProjectShellHome home;
    const auto pa = home.package (home.a, "PA");
    const auto base = home.dir.getFullPathName();
    // The literal is split after the escape because a hex escape takes in every hex digit that
    // follows, and the "A" would be read as part of it.
    const auto badPackage = base
                            + "/P\xff"
                              "A.elvpack",
               badAlbum = base
                          + "/Alb\xfe"
                            "um";
    // The system calls take the bytes as they are. From here until it is renamed back, the package
    // exists only under the unreadable name.
    ASSERT_EQ (::rename (pa.getFullPathName().toRawUTF8(), badPackage.toRawUTF8()), 0);
    ASSERT_EQ (::mkdir (badAlbum.toRawUTF8(), 0755), 0);
    const auto refusal = TabProject::readFailure ("unreadable") + ": ";
    // These three bytes are U+FFFD, the replacement character. The byte 0xff is never valid in
    // UTF-8, so "P", 0xff, "A.elvpack" has to be shown with this character in the middle.
    const auto r = juce::String::fromUTF8 ("\xef\xbf\xbd");

    struct Case
    {
        const char* what;
        std::function<void (Shell&)> open;
        juce::String text;
    };
    const Case cases[] = {
        { "the command line, a package",
          [&] (Shell& s)
          {
              for (const auto& p : cmdline::unreadablePaths (badPackage.quoted()))
                  s.openPath (juce::File (p));
          },
          refusal + base + "/P" + r + "A.elvpack" },
        { "the recent list",
          [&] (Shell& s) { s.openProjectFile (juce::File (badPackage)); },
          refusal + base + "/P" + r + "A.elvpack" },
        { "Ctrl+O, whose name field makes other letters of the name",
          [&] (Shell& s)
          {
              juce::TextEditor field;
              // The path handed over is built from the field's text and not from the bytes on
              // disk, yet the message must still name the package like the other cases do.
              field.setText (juce::File (badPackage).getFileName(), false);
              s.openChosenProject (home.dir.getChildFile (field.getText()));
          },
          refusal + base + "/P" + r + "A.elvpack" },
        { "a drop of an album",
          [&] (Shell& s) { s.filesDropped ({ badAlbum }, 5, 5); },
          refusal + base + "/Alb" + r + "um" },
        { "--album", [&] (Shell& s) { s.openAlbum (juce::File (badAlbum)); }, refusal + base + "/Alb" + r + "um" },
    };
    for (const auto& c : cases)
    {
        // A new shell for each case, so the one empty tab and its status text come from this way
        // of opening alone.
        Shell shell (false);
        c.open (shell);
        ASSERT_EQ (shell.numTabs(), 1) << c.what;
        EXPECT_EQ (shell.tab (0)->document().source().source, juce::File()) << c.what << ": nothing opens";
        EXPECT_EQ (shell.tab (0)->getStatusBar().statusText(), c.text) << c.what;
        EXPECT_EQ (shell.tab (0)->getStatusBar().statusColour(), MainComponent::red) << c.what;
        EXPECT_TRUE (shell.tab (0)->getStatusBar().holdsResult()) << c.what;
    }
    EXPECT_FALSE (home.dir.getChildFile ("out").exists()) << "no output folder was made";

    // A package whose stored name holds such bytes opens under its folder's name.
    ASSERT_EQ (::rename (badPackage.toRawUTF8(), pa.getFullPathName().toRawUTF8()), 0);
    // Handled as bytes from here on: a std::string can carry the lone 0xff, and replaceWithData
    // writes it out without converting it.
    auto json = pa.getChildFile ("project.json").loadFileAsString().toStdString();
    const std::string from = "\"name\": \"PA\"", to = "\"name\": \"P\xff"
                                                      "A\"";
    ASSERT_NE (json.find (from), std::string::npos);
    json.replace (json.find (from), from.size(), to);
    // The 8 is the length of the text being searched for, from the opening quote of the key to the
    // opening quote of its value. Renaming the key keeps the JSON valid while the stored output
    // folder is no longer found. The text must be present, as replace throws when given npos.
    json.replace (json.find ("\"out\": \""), 8, "\"no_out\": \""); // nothing stored: named after the project
    pa.getChildFile ("project.json").replaceWithData (json.data(), json.size());
    home.dir.getChildFile ("out").createDirectory(); // the scripted tool makes only the last folder
    Shell shell (false);
    shell.openProjectFile (pa);
    ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (*shell.tab (0)); }));
    EXPECT_EQ (shell.tab (0)->document().source().outDir, home.dir.getChildFile ("out/PA"));
    // Exactly one folder, so none was made from the bad name beside the one named after the
    // package.
    EXPECT_EQ (home.dir.getChildFile ("out").getNumberOfChildFiles (juce::File::findDirectories), 1);
    EXPECT_TRUE (home.dir.getChildFile ("out/PA").isDirectory());
}
