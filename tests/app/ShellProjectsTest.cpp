// The shell's side of projects: which tab a package opens in, Save all before quitting, the recent
// list on a failed opening, and project tabs reopened after a restart.
#include "SpineFixtures.h"
#include "TabHarness.h"
#include "app/Shell.h"
#include "project/Recent.h"
#include "project/Save.h"
#include "tab/TabProject.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
/** A shell's home with the scripted tool and two albums whose tracks exist as files. */
struct ProjectShellHome : SpineHome
{
    juce::File a = dir.getChildFile ("A"), b = dir.getChildFile ("B");

    ProjectShellHome()
    {
        home.setEnv ("ELVANE_CLI", FAKES_DIR "/tabcore_tool");
        home.setEnv ("ELVANE_OUT_ROOT", dir.getChildFile ("out").getFullPathName());
        for (auto* name : { "TABCORE_APPLY_MS", "TABCORE_APPLY_EXIT", "TABCORE_ANALYZE_MS", "TABCORE_ANALYZED" })
            home.setEnv (name, {});
        const auto state = dir.getChildFile ("state.json");
        state.replaceWithText (oneLine (albumState (2)));
        home.setEnv ("TABCORE_STATE", state.getFullPathName());
        for (const auto& album : { a, b })
            album.createDirectory();
        for (const auto& album : { a, b })
            for (int k = 1; k <= 2; ++k)
                album.getChildFile ("0" + juce::String (k) + " Title " + juce::String (k) + ".wav")
                    .replaceWithText ("audio");
    }

    /** A package made from album `album` without a tab. */
    juce::File package (const juce::File& album, const juce::String& name) const
    {
        project::SaveInput in;
        in.target = dir.getChildFile (name + ".elvpack");
        in.sourceFolder = album;
        in.audioNames = { "01 Title 1.wav", "02 Title 2.wav" };
        in.outDir = dir.getChildFile ("out").getChildFile (name);
        in.mode = "elvane";
        in.name = name;
        in.config = albumState (2)["config"];
        EXPECT_EQ (project::save (in, {}, nullptr), "");
        return in.target;
    }
};

bool loadedAndIdle (MainComponent& t) { return t.isLoaded() && !t.isBusy() && t.getProgress() < 0; }

/** Answers the tab's save chooser with `answer` (an empty file cancels); counts the questions. */
void answerSaves (MainComponent& t, juce::File answer, int& asked)
{
    t.projectSide().chooseTarget = [answer, &asked] (const juce::File&, std::function<void (const juce::File&)> chosen)
    {
        ++asked;
        chosen (answer);
    };
}

juce::AlertWindow* question()
{
    return dynamic_cast<juce::AlertWindow*> (juce::ModalComponentManager::getInstance()->getModalComponent (0));
}
} // namespace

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
    first.toggleSkip (0);
    second.toggleSkip (1);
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
    pump (100);
    EXPECT_EQ (quits, 0) << "a cancelled save keeps the application running";
    EXPECT_TRUE (firstPackage.getChildFile ("project.json").existsAsFile()) << "the first package is written";
    EXPECT_FALSE (first.hasUnsavedProject());
    EXPECT_TRUE (second.hasUnsavedProject());
    EXPECT_EQ (shell.activeIndex(), 1) << "the tab being saved is shown";

    // Asked again, with a place for the second: only the second is saved, then the quit goes on.
    const auto secondPackage = home.dir.getChildFile ("Second.elvpack");
    answerSaves (second, secondPackage, secondAsked);
    shell.confirmQuit ([&] { ++quits; });
    ASSERT_NE (question(), nullptr);
    question()->exitModalState (1);
    ASSERT_TRUE (runUntil ([&] { return quits == 1; }));
    EXPECT_EQ (firstAsked, 1);
    EXPECT_TRUE (secondPackage.getChildFile ("project.json").existsAsFile());
}

TEST (ShellProjects, APackageOpensInTheTabShowingItOrAFreeOne)
{
    ProjectShellHome home;
    const auto pa = home.package (home.a, "PA"), pb = home.package (home.b, "PB");
    Shell shell (false);

    shell.openProjectFile (pa);
    ASSERT_EQ (shell.numTabs(), 1) << "the empty tab takes it";
    auto& t = *shell.tab (0);
    EXPECT_EQ (t.packageFile(), pa);
    EXPECT_EQ (t.getSource(), pa.getChildFile ("audio"));
    EXPECT_EQ (shell.title (t), "PA");
    ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (t); }));

    shell.openProjectFile (pb);
    ASSERT_EQ (shell.numTabs(), 2) << "a loaded tab is not replaced";
    EXPECT_EQ (shell.activeIndex(), 1);

    shell.openProjectFile (pa);
    EXPECT_EQ (shell.numTabs(), 2);
    EXPECT_EQ (shell.activeIndex(), 0) << "the tab already showing it";
    EXPECT_EQ (t.getStatusText(), U ("이미 열려 있는 프로젝트") + ": PA.elvpack");

    // Dropped, it is a project too.
    shell.filesDropped ({ pb.getFullPathName() }, 10, 10);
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
    damaged.getChildFile ("project.json").replaceWithText ("not json");
    Shell shell (true);
    auto settings = shell.shared.settings();
    settings.setRecentProjects ({ gone.getFullPathName(), damaged.getFullPathName() });

    shell.openProjectFile (pa);
    EXPECT_EQ (settings.recentProjects()[0], pa.getFullPathName()) << "an opened package goes first";
    shell.openProjectFile (gone);
    EXPECT_FALSE (settings.recentProjects().contains (gone.getFullPathName()));
    shell.openProjectFile (damaged);
    EXPECT_TRUE (settings.recentProjects().contains (damaged.getFullPathName()))
        << "a folder that still looks like a project stays";
    EXPECT_EQ (shell.numTabs(), 1);
}

TEST (ShellProjects, ARestartReopensProjectTabsFromTheirPackages)
{
    ProjectShellHome home;
    const auto pa = home.package (home.a, "PA");
    juce::StringPairArray values;
    values.set ("tabs", pa.getFullPathName() + "\n" + home.b.getFullPathName());
    values.set ("tabActive", "1");
    values.set ("restoreOnce", "1");
    home.writeSettings (values);

    Shell shell (true);
    ASSERT_EQ (shell.numTabs(), 2);
    EXPECT_EQ (shell.tab (0)->packageFile(), pa);
    EXPECT_EQ (shell.tab (0)->getSource(), pa.getChildFile ("audio"));
    EXPECT_EQ (shell.tab (1)->getSource(), home.b);
    EXPECT_EQ (shell.activeIndex(), 1);
    EXPECT_EQ (shell.tabSources(), juce::StringArray (pa.getFullPathName(), home.b.getFullPathName()))
        << "kept for the next restart as the package, not its audio folder";
    ASSERT_TRUE (runUntil ([&] { return loadedAndIdle (*shell.tab (0)) && loadedAndIdle (*shell.tab (1)); }));
}
