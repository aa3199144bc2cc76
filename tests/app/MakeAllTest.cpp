// Make-all over a shell of album tabs against the scripted tool: one question, one answer for all,
// the heavy jobs one after another, a stop or a failure in one tab leaving the others going.
#include "app/MakeAll.h"
#include "app/Shell.h"

#include "SpineFixtures.h"
#include "TabFullFixture.h"
#include "support/FakeTool.h"
#include "support/MessageLoop.h"
#include "support/OpenQuestion.h"
#include "tab/StatusColours.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
/** A shell whose album tabs load their state from the scripted tool. */
class MakeAllShell : public ::testing::Test
{
protected:
    MakeAllShell()
    {
        // The environment is set before the shell is built, so neither an output folder nor an
        // if-exists choice of the machine running the tests reaches it.
        home.home.setEnv ("ELVANE_OUT_ROOT", home.dir.getChildFile ("outputs").getFullPathName());
        home.home.setEnv ("ELVANE_IF_EXISTS", {});
        home.home.setEnv ("ELVANE_NO_NOTIFY", "1");
        shell = std::make_unique<Shell> (false);
        shell->setSize (1280, 858);
    }

    ~MakeAllShell() override
    {
        // Order matters here: an open question is dismissed first, as it could still start a
        // batch; then the jobs are stopped, all before the loop runs again and can hand the slot
        // on; then the loop runs until they have ended, for 10 s at most. The shell goes last, so
        // its tabs are still there while their jobs end.
        while (auto* box = test::openQuestion())
            box->exitModalState (0);
        for (int i = 0; i < shell->numTabs(); ++i)
            shell->tab (i)->jobList().stopJob();
        test::runUntil ([this] { return allIdle(); }, 10000);
        shell.reset();
    }

    /** Opens an album folder `name` in a tab of its own and waits for its state. */
    MainComponent& openAlbum (const juce::String& name)
    {
        const auto dir = home.dir.getChildFile (name);
        dir.createDirectory();
        // The shell opens an album in the active tab. A tab without a source takes it as it is;
        // one that already holds an album is left alone and a new tab is added. Three calls on a
        // fresh shell with its one empty tab give three tabs, not four.
        if (shell->numTabs() > 0 && shell->activeTab()->document().source().source != juce::File())
            shell->addTab ({});
        shell->openAlbum (dir);
        auto& t = *shell->activeTab();
        EXPECT_TRUE (test::runUntil ([&] { return t.document().isLoaded() && !t.jobList().isBusy(); }));
        return t;
    }

    bool allIdle() const
    {
        for (int i = 0; i < shell->numTabs(); ++i)
            if (shell->tab (i)->jobList().isBusy())
                return false;
        return shell->shared.slotOwner() == nullptr;
    }

    /** The render calls so far, each as "<album> <--if-exists value>". */
    juce::StringArray renders() const
    {
        juce::StringArray out;
        for (auto c : fake.calls())
            if (c.startsWith ("render\t"))
            {
                // The fields are the command, the album folder, then the options. Without
                // --if-exists, indexOf gives -1 and the entry would end in "render", the first
                // field, so a missing policy shows up as a mismatch.
                const auto args = juce::StringArray::fromTokens (c, "\t", "");
                out.add (juce::File (args[1]).getFileName() + " " + args[args.indexOf ("--if-exists") + 1]);
            }
        return out;
    }

    juce::AlertWindow* question() const
    {
        // The box opens from the message loop, so it has to be waited for. After 5 s without one
        // the result is null, which callers check before using it. The pointer isn't owned.
        test::runUntil ([] { return test::openQuestion() != nullptr; }, 5000);
        return test::openQuestion();
    }

    juce::String path (const char* name) const { return home.dir.getChildFile (name).getFullPathName(); }

    test::SpineHome home;
    test::FakeTool fake { home.home };
    // Declared last, because the fake tool needs the home and the shell uses both, and members are
    // destroyed in reverse.
    std::unique_ptr<Shell> shell;
};
} // namespace

TEST (MakeAll, AnswersStandForTheirPolicies)
{
    // The first three buttons count from 1. The cancel button (4), a dismissed box (0) and a
    // number outside the range (-1) give the empty policy.
    const std::pair<int, const char*> cases[] = { { 1, "overwrite" }, { 2, "keep" }, { 3, "skip" },
                                                  { 0, "" },          { 4, "" },     { -1, "" } };
    for (const auto& [answer, policy] : cases)
        EXPECT_EQ (MakeAll::policyFor (answer), policy) << answer;
    EXPECT_EQ (MakeAll::answers().size(), 4);
    EXPECT_EQ (MakeAll::answers()[3], U ("취소")) << "the last button cancels";
}

TEST_F (MakeAllShell, OneAnswerForAllThenOneAfterAnotherAndNeitherAStopNorAFailureEndsTheBatch)
{
    fake.script ("[state]\n" + tabfull::albumState (2) + "[*]\nexit 0\n");
    openAlbum ("Album_A");
    auto& b = openAlbum ("Album_B");
    auto& c = openAlbum ("Album_C");
    // The albums are loaded by now, so the slow script touches just the batch. The 400 ms in the
    // first render leave time to see the others waiting and to stop one, before that render fails.
    fake.script ("[render if " + path ("Album_A")
                 + "]\nsleep 400\nout {\"event\":\"error\",\"msg\":\"disk full\"}\nexit 1\n"
                   "[render]\nsleep 300\n[state]\n"
                 + tabfull::albumState (2) + "[*]\nexit 0\n");
    fake.callLog().deleteFile();

    ASSERT_TRUE ((bool) shell->shared.makeAll) << "the menu entry is live";
    shell->shared.makeAll();
    auto* box = question();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getDescription(), U ("열린 탭 모두 만들기") + ". " + MakeAll::question (3));
    EXPECT_EQ (box->getNumButtons(), 4);
    EXPECT_TRUE (renders().isEmpty()) << "nothing starts before the answer";
    box->triggerButtonClick (U ("기존 파일 보관"));

    ASSERT_TRUE (test::runUntil ([&] { return b.jobList().isQueued() && c.jobList().isQueued(); }));
    EXPECT_EQ (shell->activeTab()->getStatusBar().statusText(),
               "3" + U ("개 탭 작업을 대기열에 넣음 — 작업 창에서 진행 확인"));
    EXPECT_TRUE (shell->tab (0)->jobList().isRunning()) << "the first tab runs, the others wait their turn";
    b.jobList().stopJob(); // the user stops the second while it waits
    EXPECT_FALSE (b.jobList().isQueued());

    // Both conditions are needed: no tab may be busy for a moment between two jobs, and the second
    // render is logged while it still runs.
    ASSERT_TRUE (test::runUntil ([&] { return allIdle() && renders().size() == 2; }, 20000));
    test::pump (50);
    EXPECT_EQ (renders(), juce::StringArray ({ "Album_A keep", "Album_C keep" }))
        << "one answer for all; the stopped tab made nothing; the failure did not stop the last";
    EXPECT_EQ (shell->tab (0)->getStatusBar().statusColour(), status::failure)
        << shell->tab (0)->getStatusBar().statusText();
    EXPECT_EQ (b.getStatusBar().statusColour(), status::attention) << b.getStatusBar().statusText();
    EXPECT_EQ (c.getStatusBar().statusColour(), status::finished) << c.getStatusBar().statusText();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (shell->tab (i)->jobList().existingChoice(), "") << "the answer was for this batch only";
}

TEST_F (MakeAllShell, OnlyAnalysedIdleTabsAreCountedAndMade)
{
    fake.script ("[state]\n" + tabfull::albumState (2) + "[*]\nexit 0\n");
    auto& ready = openAlbum ("Ready");
    auto& late = openAlbum ("Late");
    shell->addTab ({}); // empty
    const auto analysing = home.dir.getChildFile ("Analysing");
    analysing.createDirectory();
    // The new tab's analysis sleeps 20 s, longer than the final wait of 10 s, so it stays busy
    // while the batch is asked for and made; the fixture stops it at the end.
    fake.script ("[state if " + analysing.getFullPathName() + "]\nsleep 20000\n[render]\nsleep 200\n[state]\n"
                 + tabfull::albumState (2) + "[*]\nexit 0\n");
    shell->addTab (analysing);
    ASSERT_TRUE (test::runUntil ([&] { return shell->activeTab()->jobList().isRunning(); }));
    fake.callLog().deleteFile();

    shell->makeAllAsk();
    auto* box = question();
    ASSERT_NE (box, nullptr);
    EXPECT_TRUE (box->getDescription().endsWith (MakeAll::question (2)));
    // A tab starts a job of its own while the question is open: it is left out of the batch.
    late.recipeList().analyze (true);
    ASSERT_TRUE (late.jobList().isBusy());
    box->triggerButtonClick (U ("건너뛰기"));
    // allIdle() would be no use here, as the last tab goes on analysing. Just the one render and
    // its tab are waited for.
    ASSERT_TRUE (test::runUntil ([&] { return renders().size() == 1 && !ready.jobList().isBusy(); }, 10000));
    EXPECT_EQ (renders(), juce::StringArray ("Ready skip"));
    // The active tab is the one still analysing: the count is told there although it takes no part
    // in the batch.
    EXPECT_EQ (shell->activeTab()->getStatusBar().statusText(),
               "1" + U ("개 탭 작업을 대기열에 넣음 — 작업 창에서 진행 확인"));
}

TEST_F (MakeAllShell, WithNothingToMakeNoQuestionIsAskedAndCancelStartsNothing)
{
    shell->makeAllAsk(); // one empty tab
    // Without this the next check would pass before a box had time to open.
    test::pump (50);
    EXPECT_EQ (test::openQuestion(), nullptr);
    EXPECT_EQ (shell->activeTab()->getStatusBar().statusText(),
               U ("만들 수 있는 탭이 없음 (분석이 끝난 탭만, 작업 중인 탭은 빼고)"));

    fake.script ("[state]\n" + tabfull::albumState (2) + "[*]\nexit 0\n");
    auto& t = openAlbum ("Album");
    fake.callLog().deleteFile();
    shell->makeAllAsk();
    auto* box = question();
    ASSERT_NE (box, nullptr);
    box->triggerButtonClick (U ("취소"));
    test::pump (200);
    EXPECT_FALSE (t.jobList().isBusy());
    EXPECT_TRUE (renders().isEmpty());
}

TEST_F (MakeAllShell, SkipEndsSayingWhatWasLeftAsItWas)
{
    fake.script ("[state]\n" + tabfull::albumState (2) + "[*]\nexit 0\n");
    auto& t = openAlbum ("Album");
    const auto out = t.document().source().outDir.getFullPathName();
    auto makeAll = [&] (const juce::String& answer)
    {
        shell->makeAllAsk();
        auto* box = question();
        ASSERT_NE (box, nullptr);
        box->triggerButtonClick (answer);
        // Waiting for idle alone could succeed at once, before the answer has started the job.
        ASSERT_TRUE (test::runUntil ([&] { return t.jobList().isBusy(); }));
        ASSERT_TRUE (test::runUntil ([&] { return allIdle(); }, 20000));
    };

    // The render leaves both of its files; the video and the Short (when ticked) make theirs.
    fake.script ("[render]\nout {\"event\":\"skipped\",\"files\":[\"" + out + "/Album_ELVANE.wav\",\"" + out
                 + "/Album_ELVANE.mp3\"]}\nout {\"event\":\"done\"}\n[state]\n" + tabfull::albumState (2)
                 + "[*]\nexit 0\n");
    makeAll (U ("건너뛰기"));
    // One of the two skipped files is named and the other counted, hence "+1".
    EXPECT_EQ (t.getStatusBar().statusText(),
               U ("끝 — ") + out + "  " + juce::String::fromUTF8 ("·") + "  " + U ("결과물이 이미 있어서 건너뜀")
                   + ": Album_ELVANE.wav +1");
    EXPECT_EQ (t.getStatusBar().statusColour(), status::attention);

    // What was skipped belongs to that batch: the next one that skips nothing ends in green.
    fake.script ("[state]\n" + tabfull::albumState (2) + "[*]\nexit 0\n");
    // The [*] entry now answers the render too and reports no skipped files, so a name left from
    // the batch before would show in this text.
    makeAll (U ("덮어쓰기"));
    EXPECT_EQ (t.getStatusBar().statusText(), U ("끝 — ") + out);
    EXPECT_EQ (t.getStatusBar().statusColour(), status::finished);
}
