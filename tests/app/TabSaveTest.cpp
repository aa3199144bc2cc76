// Handing edits to the tool: the automatic save, saveThen while busy, failed applies.
#include "TabHarness.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
juce::var appliedConfig (HeadlessHarness& h)
{
    return juce::JSON::parse (h.out.getChildFile (".elvane/tabcore_applied.json")).getProperty ("config", {});
}
} // namespace

TEST (TabSave, AutomaticSaveOnTheTwelfthTickReachesTheTool)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (3));
    h.tab->selectTrack (1);
    h.tab->doc.pickCandidate (3); // as a chip release does
    ASSERT_TRUE (h.tab->hasUnsavedEdits());

    h.ticks (11);
    pump (100);
    EXPECT_EQ (h.count ("apply"), 0) << "not before the twelfth tick";
    h.ticks (1);
    EXPECT_FALSE (h.tab->hasUnsavedEdits());
    ASSERT_TRUE (runUntil ([&] { return h.idle(); }));
    EXPECT_EQ (h.count ("apply"), 1);
    const auto line =
        h.calls().fromFirstOccurrenceOf ("apply ", false, false).upToFirstOccurrenceOf ("\n", false, false);
    EXPECT_EQ (line.trim(),
               (h.album.getFullPathName() + " --out " + h.out.getFullPathName() + " --progress json --json "
                + h.out.getFullPathName() + "/.elvane/.elvanist_app_edit.json"));

    // The tool's next state has the pick, and the reload keeps the row.
    EXPECT_EQ ((int) appliedConfig (h)["tracks"][1]["pick"], 3);
    h.tab->reloadState ({});
    ASSERT_TRUE (runUntil ([&] { return h.idle(); }));
    EXPECT_EQ ((int) h.track (1)["pick"], 3);
    EXPECT_EQ (h.tab->currentRow(), 1);

    // Nothing pending: ticks save nothing more.
    h.ticks (40);
    pump (50);
    EXPECT_EQ (h.count ("apply"), 1);
}

namespace
{
/** Opens an album that has no analysis yet, so the first one starts, and ticks track 2's skip box
    while it runs: the analysis brings candidates the tab has never seen. */
void skipDuringFirstAnalysis (HeadlessHarness& h)
{
    h.temp.setEnv ("TABCORE_ANALYZE_MS", "700");
    h.setAnalysedState (albumState (3));
    h.setStateFile (albumState (3, false));
    h.tab->open (h.album, h.out);
    ASSERT_TRUE (runUntil ([&] { return h.tab->jobRunning() && h.count ("analyze") == 1; }));
    ASSERT_TRUE (h.track (2)["candidates"].isVoid());

    h.tab->toggleSkip (2); // allowed while busy
    h.ticks (30);
    pump (50);
    EXPECT_EQ (h.count ("apply"), 0);
    EXPECT_TRUE (h.tab->hasUnsavedEdits());

    ASSERT_TRUE (runUntil ([&] { return h.idle() && h.count ("state") >= 2; }, 30000));
}

/** Every track has the analysis's candidates and a start. */
void expectAnalysed (const juce::var& config)
{
    for (int i = 0; i < 3; ++i)
    {
        const auto t = config["tracks"][i];
        EXPECT_EQ (t["candidates"].size(), 3) << i;
        EXPECT_DOUBLE_EQ (Model::startOf (t), 10.0) << i;
    }
}
} // namespace

TEST (TabSave, AnEditDuringAJobIsSavedAfterIt)
{
    HeadlessHarness h;
    skipDuringFirstAnalysis (h);

    // The reload that ends the job keeps the pending edit and the tool's analysis both.
    EXPECT_TRUE ((bool) h.track (2)["skip"]);
    EXPECT_FALSE ((bool) h.track (2)["auto"]);
    EXPECT_TRUE ((bool) h.track (1)["auto"]);
    expectAnalysed (h.tab->model().config);
    EXPECT_TRUE (h.tab->hasUnsavedEdits());
    h.tab->selectTrack (1);
    EXPECT_TRUE (h.tab->controls().playSection.enabled);

    h.ticks (12);
    ASSERT_TRUE (runUntil ([&] { return h.idle() && !h.tab->hasUnsavedEdits(); }));
    EXPECT_EQ (h.count ("apply"), 1);
    const auto applied = appliedConfig (h);
    EXPECT_TRUE ((bool) applied["tracks"][2]["skip"]);
    expectAnalysed (applied);

    // The analysis exists now: a reload keeps both and starts no other.
    h.tab->reloadState ({});
    ASSERT_TRUE (runUntil ([&] { return h.idle() && h.count ("state") == 3; }));
    pump (100);
    EXPECT_EQ (h.count ("analyze"), 1);
    EXPECT_TRUE ((bool) h.track (2)["skip"]);
    expectAnalysed (h.tab->model().config);
}

TEST (TabSave, UndoAfterAnEditDuringTheAnalysisKeepsTheAnalysis)
{
    HeadlessHarness h;
    skipDuringFirstAnalysis (h);
    ASSERT_EQ (h.tab->undoCount(), 1);

    h.tab->undo();
    EXPECT_FALSE ((bool) h.track (2).getProperty ("skip", false));
    expectAnalysed (h.tab->model().config);
    h.tab->redo();
    EXPECT_TRUE ((bool) h.track (2)["skip"]);
    expectAnalysed (h.tab->model().config);

    h.tab->undo();
    h.ticks (12);
    ASSERT_TRUE (runUntil ([&] { return h.idle() && !h.tab->hasUnsavedEdits(); }));
    EXPECT_FALSE ((bool) appliedConfig (h)["tracks"][2].getProperty ("skip", false));
    expectAnalysed (appliedConfig (h));
}

TEST (TabSave, UndoAfterAReanalysisUndoesTheEditAndKeepsTheNewCandidates)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (3));
    h.tab->toggleSkip (0);
    h.ticks (12);
    ASSERT_TRUE (runUntil ([&] { return h.idle() && !h.tab->hasUnsavedEdits(); }));

    // The analysis starts from the skip the tool has received and finds new candidates.
    auto analysed = albumState (3);
    for (int i = 0; i < 3; ++i)
        analysed["config"]["tracks"][i].getDynamicObject()->setProperty ("candidates",
                                                                         juce::Array<juce::var> { 5.0, 25.0, 55.0 });
    analysed["config"]["tracks"][0].getDynamicObject()->setProperty ("skip", true);
    analysed["config"]["tracks"][0].getDynamicObject()->setProperty ("auto", false);
    h.setAnalysedState (analysed);
    h.tab->analyze (true);
    ASSERT_TRUE (runUntil ([&] { return h.idle() && h.count ("state") >= 2; }));
    EXPECT_FALSE (h.tab->hasUnsavedEdits());
    EXPECT_TRUE ((bool) h.track (0)["skip"]);

    h.tab->undo();
    EXPECT_FALSE ((bool) h.track (0).getProperty ("skip", false));
    EXPECT_TRUE ((bool) h.track (0)["auto"]);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ (Model::startOf (h.track (i)), 5.0) << i;
}

TEST (TabSave, SaveThenRefusesWhileQueued)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (2));
    const void* other = &h;
    ASSERT_TRUE (h.shared->acquire (other, [] {})); // another tab holds the heavy slot
    h.tab->analyze (false);
    ASSERT_TRUE (h.tab->isQueued());

    h.tab->toggleSkip (0);
    bool ran = false;
    h.tab->saveThen ([&] { ran = true; });
    EXPECT_FALSE (ran);
    EXPECT_EQ (h.tab->getStatusText(), h.tab->getCurrentLabel() + U (" 중이라 저장 불가 — 끝난 뒤 다시 시도"));
    EXPECT_EQ (h.tab->getStatusColour(), status::attention);
    EXPECT_TRUE (h.tab->hasUnsavedEdits());

    // The automatic save waits quietly instead.
    const auto status = h.tab->getStatusText();
    h.ticks (20);
    EXPECT_EQ (h.tab->getStatusText(), status);
    EXPECT_EQ (h.count ("apply"), 0);

    // Undo and redo are no-ops while queued.
    EXPECT_EQ (h.tab->undoCount(), 1);
    h.tab->undo();
    EXPECT_TRUE ((bool) h.track (0)["skip"]);
    h.tab->stopJob();
    h.shared->release (other);
}

TEST (TabSave, SaveThenRunsTheContinuationAfterTheApply)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (2));
    bool ran = false;
    h.tab->saveThen ([&] { ran = true; }); // nothing pending: at once
    EXPECT_TRUE (ran);
    EXPECT_EQ (h.count ("apply"), 0);

    ran = false;
    h.tab->toggleSkip (1);
    h.tab->saveThen ([&] { ran = true; });
    EXPECT_FALSE (ran);
    ASSERT_TRUE (runUntil ([&] { return ran; }));
    EXPECT_EQ (h.count ("apply"), 1);
    const auto bytes = h.tab->editFile().loadFileAsString();
    EXPECT_TRUE (bytes.startsWith ("{\r\n"));
    EXPECT_TRUE ((bool) juce::JSON::parse (bytes)["config"]["tracks"][1]["skip"]);
}

TEST (TabSave, AFailedApplyKeepsTheEditsPending)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (2));
    h.temp.setEnv ("TABCORE_APPLY_EXIT", "1");
    h.tab->toggleSkip (0);
    bool ran = false;
    h.tab->saveThen ([&] { ran = true; });
    ASSERT_TRUE (runUntil ([&] { return h.idle(); }));
    EXPECT_FALSE (ran);
    EXPECT_TRUE (h.tab->hasUnsavedEdits());
    EXPECT_EQ (h.tab->getStatusText(), U ("저장") + U (" 실패: ") + "apply refused");

    // The retry comes through the automatic save, once the tool accepts again.
    h.temp.setEnv ("TABCORE_APPLY_EXIT", {});
    h.ticks (11);
    pump (50);
    EXPECT_EQ (h.count ("apply"), 1);
    h.ticks (1);
    ASSERT_TRUE (runUntil ([&] { return h.idle() && !h.tab->hasUnsavedEdits(); }));
    EXPECT_EQ (h.count ("apply"), 2);
    EXPECT_TRUE ((bool) appliedConfig (h)["tracks"][0]["skip"]);
}

TEST (TabSave, OpeningWithoutAnalysisStartsOne)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (2, false));
    ASSERT_TRUE (runUntil ([&] { return h.count ("analyze") == 1 && h.idle(); }));
    EXPECT_TRUE (h.calls().contains ("analyze " + h.album.getFullPathName() + " --out " + h.out.getFullPathName()));
    EXPECT_FALSE (h.calls().contains ("--force-analyze"));
}

TEST (TabSave, PendingConfigurationIsRestoredThroughTheTool)
{
    HeadlessHarness h;
    auto wanted = albumState (2)["config"];
    wanted["tracks"][0].getDynamicObject()->setProperty ("title", "From the project");
    h.setStateFile (albumState (2));
    h.tab->open (h.album, h.out, wanted, h.root.getChildFile ("Blue.elvpack"));
    ASSERT_TRUE (runUntil ([&] { return h.tab->getStatusColour() == status::finished && h.idle(); }));
    EXPECT_EQ (h.count ("state"), 2);
    EXPECT_EQ (h.count ("apply"), 1);
    EXPECT_EQ (h.track (0)["title"].toString(), "From the project");
    EXPECT_EQ (h.tab->getStatusText(), U ("프로젝트를 불러옴") + ": Blue.elvpack");
    EXPECT_FALSE (h.tab->hasUnsavedProject());

    // The same configuration again: nothing to restore.
    h.tab->open (h.album, h.out, wanted, h.root.getChildFile ("Blue.elvpack"));
    ASSERT_TRUE (runUntil ([&] { return h.count ("state") == 3 && h.idle(); }));
    pump (100);
    EXPECT_EQ (h.count ("apply"), 1);
}

TEST (TabSave, AProjectReplacesPendingEdits)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (2));
    h.tab->toggleSkip (0); // pending, not yet handed over
    auto project = albumState (2)["config"];
    project["tracks"][1].getDynamicObject()->setProperty ("title", "Project title");
    h.tab->restoreConfigObject (project);
    ASSERT_TRUE (runUntil ([&] { return h.count ("state") == 2 && h.idle(); }));
    EXPECT_EQ (h.track (1)["title"].toString(), "Project title");
    EXPECT_FALSE ((bool) h.track (0).getProperty ("skip", false));
    EXPECT_FALSE (h.tab->hasUnsavedEdits());
}

TEST (TabSave, AnEditFileThatCannotBeWrittenWaitsAWholeCountdown)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (2));
    // A file stands where the work folder should be, so the edit file cannot be written.
    const auto work = h.out.getChildFile (".elvane");
    ASSERT_TRUE (work.deleteRecursively());
    ASSERT_TRUE (work.replaceWithText ("in the way"));
    h.tab->toggleSkip (0);
    h.ticks (12);
    EXPECT_EQ (h.tab->getStatusText(), U ("저장") + U (" 실패: ") + h.tab->editFile().getFullPathName());
    EXPECT_EQ (h.tab->getStatusColour(), status::failure);
    EXPECT_TRUE (h.tab->hasUnsavedEdits());

    // The folder can be made again, but the next try waits a whole countdown, as after a change.
    ASSERT_TRUE (work.deleteFile());
    h.ticks (1);
    pump (100);
    EXPECT_EQ (h.count ("apply"), 0) << "retried on the very next tick";
    h.ticks (10);
    pump (50);
    EXPECT_EQ (h.count ("apply"), 0);
    h.ticks (1);
    ASSERT_TRUE (runUntil ([&] { return h.idle() && !h.tab->hasUnsavedEdits(); }));
    EXPECT_EQ (h.count ("apply"), 1);
}
