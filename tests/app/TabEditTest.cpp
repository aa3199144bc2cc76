// The single edit path of a tab: undo steps, redo, the edit file, state loads.
#include "TabHarness.h"
#include "model/ConfigJson.h"
#include "tab/TabChoosers.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
/** A panel-like edit: the section length changes, then markDirty. */
void setSegment (HeadlessHarness& h, double seconds)
{
    // The pointer leads to the object held inside the model's configuration, so the value changes
    // in place and the markDirty that follows is what tells the tab about it. A loaded state with
    // a defaults object is needed first.
    h.tab->model().config.getProperty ("defaults", {}).getDynamicObject()->setProperty ("seg_sec", seconds);
    h.tab->markDirty();
}

// Reads the value back from the live model, so it shows what an undo or redo really restored. A
// missing property would come out as 0, which none of the expected values is.
double segment (HeadlessHarness& h)
{
    return (double) h.tab->model().config.getProperty ("defaults", {}).getProperty ("seg_sec", {});
}
} // namespace

// The harness clock h.now decides which edits merge, so the test never waits. The gap counts from
// the previous edit, not from the first of the step: 31 edits 100 ms apart span 3 s and still make
// one step.
TEST (TabEdit, UndoStepsCoalesceWithinOneSecond)
{
    struct Case
    {
        const char* name;
        int edits;
        double gapMs;
        // The limit itself still merges: edits at 10000, 11000 and 12000 make one step, while a
        // gap of 1500 ms starts a new one. In the last case 60 steps are due and the history stops
        // at 50.
        int steps;
    } cases[] = {
        { "slider dragged 3 s without a pause", 31, 100.0, 1 },
        { "two edits 1.5 s apart", 2, 1500.0, 2 },
        { "edits exactly 1 s apart still merge", 3, 1000.0, 1 },
        { "60 separate edits keep the last 50", 60, 1500.0, 50 },
    };
    for (auto& c : cases)
    {
        // A new harness for each case, so that neither history nor clock carries over into the
        // next count.
        HeadlessHarness h;
        h.bindAndLoad (albumState (3));
        for (int i = 0; i < c.edits; ++i)
        {
            h.now = 10000.0 + i * c.gapMs;
            // The values run 10, 11, 12 and so on, so each edit differs from the one before it,
            // also at i = 20, where it passes the loaded 30. An edit that changes nothing would
            // record no step.
            setSegment (h, 10 + i);
        }
        EXPECT_EQ (h.tab->undoCount(), c.steps) << c.name;
        EXPECT_TRUE (h.tab->hasUnsavedEdits()) << c.name;
    }
}

TEST (TabEdit, UndoRedoWalkBackAndForth)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (3));
    h.now = 1000;
    // The two edits are 1.5 s apart and so make two steps: the history holds the loaded 30 and
    // then 20, while 25 is the current value. Undo therefore shows 20 first and 30 second.
    setSegment (h, 20);
    h.now = 2500;
    setSegment (h, 25);

    h.tab->undo();
    EXPECT_EQ (segment (h), 20.0);
    // The number in brackets is how many undo steps are left after this one.
    EXPECT_EQ (h.tab->getStatusText(), U ("되돌림") + " (1)");
    h.tab->undo();
    EXPECT_EQ (segment (h), 30.0);
    EXPECT_EQ (h.tab->getStatusText(), U ("되돌림") + " (0)");
    h.tab->undo(); // nothing left: no change
    EXPECT_EQ (segment (h), 30.0);
    // Two, not three: the undo on an empty history must not add a redo entry.
    EXPECT_EQ (h.tab->redoCount(), 2);

    h.tab->redo();
    EXPECT_EQ (segment (h), 20.0);
    EXPECT_EQ (h.tab->getStatusText(), U ("다시 함"));
    EXPECT_EQ (h.tab->undoCount(), 1);
    EXPECT_EQ (h.tab->redoCount(), 1);
    EXPECT_TRUE (h.tab->hasUnsavedEdits()); // a restored configuration still has to reach the tool

    // A new edit forgets what was undone.
    h.now = 9000;
    setSegment (h, 12);
    // The edit to 12 starts from the redone 20. It empties the redo list, so the redo below
    // changes nothing, and the undo after it returns to 20 rather than to the dropped 25.
    EXPECT_EQ (h.tab->redoCount(), 0);
    h.tab->redo();
    EXPECT_EQ (segment (h), 12.0);
    h.tab->undo();
    EXPECT_EQ (segment (h), 20.0);
}

TEST (TabEdit, UndoRestoresTrackEditsAndTheTrackList)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (4));
    // Rows count from 0, so row 3 is the last of four. Selecting it before deleting it puts the
    // current row at risk of pointing past the end.
    h.tab->selectTrack (3);
    h.now = 1000;
    h.tab->deleteTracks ({ 3 });
    ASSERT_EQ (h.tab->model().numTracks(), 3);
    h.tab->undo();
    EXPECT_EQ (h.tab->model().numTracks(), 4);
    // Bringing the row back is not enough: the configuration must not keep an exclude array
    // either, or list and configuration would disagree.
    EXPECT_FALSE (h.tab->model().config.getProperty ("exclude", {}).isArray());
    h.tab->redo();
    EXPECT_EQ (h.tab->model().numTracks(), 3);
    // The current row never points past the end of the list.
    EXPECT_LT (h.tab->currentRow(), 3);
}

TEST (TabEdit, EditFileBytes)
{
    // This only picks an unused name and creates nothing, so the write below also has to create
    // the folder and the .elvane folder inside it.
    const auto dir =
        juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("tabcore_edit", "", false);
    const auto f = dir.getChildFile (".elvane/.elvanist_app_edit.json");
    // In the raw string \n is two characters, which the parser turns into a real line feed inside
    // the file name. Writing must escape it again, or the line end check below would find a bare
    // LF.
    auto config =
        juce::JSON::parse (R"({"tracks":[{"file":"a\nb.wav","start":12.345,"title":"곡"}],"defaults":{"seg_sec":30}})");
    config.getDynamicObject()->setProperty ("third", 1.0 / 3.0);
    // In binary this sum is 0.30000000000000004, so it comes out as 0.3 only if the writer rounds
    // to 15 decimals.
    config.getDynamicObject()->setProperty ("sum", 0.1 + 0.2);
    // The object is reference counted: the var made in the write call takes it over and frees it.
    auto* w = new juce::DynamicObject();
    w->setProperty ("config", config);

    ASSERT_TRUE (configjson::write (f, juce::var (w)));
    juce::MemoryBlock bytes;
    ASSERT_TRUE (f.loadFileAsData (bytes));
    const auto text = bytes.toString();
    EXPECT_FALSE (text.startsWith (juce::String (juce::CharPointer_UTF8 ("\xef\xbb\xbf"))));
    EXPECT_TRUE (text.contains ("\r\n")); // several lines
    // With the CR LF pairs taken out, a CR or LF that is left must have stood alone.
    EXPECT_FALSE (text.replace ("\r\n", "").containsAnyOf ("\r\n")) << "every line ends in CR LF";
    EXPECT_TRUE (text.contains ("0.333333333333333")) << text;
    EXPECT_FALSE (text.contains ("0.3333333333333333")) << "at most 15 decimals";
    // The character after 0.3 is part of the check, so a longer number such as 0.30000000000000004
    // fails. Both a comma and a line end are accepted, whatever the place of the key in its
    // object.
    EXPECT_TRUE (text.contains ("\"sum\": 0.3\r\n") || text.contains ("\"sum\": 0.3,")) << text;

    const auto back = juce::JSON::parse (text);
    ASSERT_TRUE (back.isObject());
    EXPECT_EQ (back.getDynamicObject()->getProperties().size(), 1);
    // Only the tracks are compared, since third and sum were rounded on the way out.
    EXPECT_EQ (oneLine (back["config"]["tracks"]), oneLine (config["tracks"]));
    dir.deleteRecursively();
}

TEST (TabEdit, StateLoadKeepsTheSelectedRow)
{
    struct Case
    {
        // A row that no longer exists falls back to the first one, not to the nearest: row 3 with
        // two tracks left gives 0, not 1.
        int selected, tracksAfter, expected;
    } cases[] = { { 2, 4, 2 }, { 3, 2, 0 }, { 0, 1, 0 } };
    for (auto& c : cases)
    {
        HeadlessHarness h;
        h.bindAndLoad (albumState (4));
        h.tab->selectTrack (c.selected);
        h.tab->doc.loadState (oneLine (albumState (c.tracksAfter)));
        EXPECT_EQ (h.tab->currentRow(), c.expected) << c.selected << " of " << c.tracksAfter;
        EXPECT_EQ (h.tab->getStatusText(),
                   juce::String (c.tracksAfter) + U ("곡 — 후보 칩으로 고르거나 아래 손잡이를 끌어 시작점 지정"));
    }
}

TEST (TabEdit, StateLoadSetsModeBaselineAndLeavesHistoryAlone)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (2));
    h.now = 1000;
    setSegment (h, 20);
    ASSERT_EQ (h.tab->undoCount(), 1);
    // The save runs in the background, hence the wait. It clears the unsaved mark but must keep
    // the undo step, which is counted again after the load.
    h.tab->saveThen ({});
    ASSERT_TRUE (runUntil ([&] { return !h.tab->hasUnsavedEdits() && h.idle(); }));

    auto single = albumState (1);
    single["config"].getDynamicObject()->setProperty ("mode", "single");
    h.tab->doc.loadState (oneLine (single));
    EXPECT_EQ (h.tab->getMode(), TabMode::single);
    EXPECT_FALSE (h.tab->hasUnsavedEdits());
    EXPECT_EQ (h.tab->undoCount(), 1);
    EXPECT_EQ (h.tab->getStatusText(), U ("후보 칩이나 아래 손잡이로 숏츠 시작점 선택 · 영상 미리보기는 왼쪽 아래"));
    EXPECT_EQ (h.tab->selectedTrack(), 1);
    EXPECT_EQ (h.tab->selectedTitle(), "Title 1");

    // The loaded configuration is the baseline: an unchanged markDirty records nothing.
    h.now = 5000;
    // The clock is 4 s past the last edit, so a count that stays at 1 cannot come from merging.
    h.tab->markDirty();
    EXPECT_EQ (h.tab->undoCount(), 1);

    // A broken last line leaves the tab without a configuration.
    h.tab->doc.loadState ("not json {");
    EXPECT_FALSE (h.tab->isLoaded());
    EXPECT_TRUE (h.tab->model().state.isVoid());
    // Without a configuration the result is void, not a wrapper around nothing, so a caller can
    // tell the two apart.
    EXPECT_TRUE (h.tab->configForPreview().isVoid());
}

TEST (TabEdit, ConfigForPreviewIsTheOneKeyWrapper)
{
    HeadlessHarness h;
    h.bindAndLoad (albumState (2));
    const auto w = h.tab->configForPreview();
    ASSERT_TRUE (w.isObject());
    EXPECT_EQ (w.getDynamicObject()->getProperties().size(), 1);
    // Compared as text because two vars holding objects are equal only when they hold the same
    // object, and here the content matters.
    EXPECT_EQ (oneLine (w["config"]), oneLine (h.tab->model().config));
}

TEST (TabEdit, AnEditRightAfterAnUndoOrRedoIsAStepOfItsOwn)
{
    // Edits 20 → 25, then an undo (back to 20) or an undo and a redo (25 again), then within a second
    // an edit to 12: undoing that edit returns to what the undo or redo showed, not further back.
    struct Case
    {
        // The edit at 3600 is 600 ms after the previous edit and 200 ms after the undo, so by time
        // alone it would merge.
        const char* name;
        bool redo;
        double expected;
    } cases[] = { { "after an undo", false, 20.0 }, { "after a redo", true, 25.0 } };
    for (auto& c : cases)
    {
        HeadlessHarness h;
        h.bindAndLoad (albumState (2));
        h.now = 1000;
        setSegment (h, 20);
        h.now = 3000;
        setSegment (h, 25);
        h.now = 3400;
        h.tab->undo();
        if (c.redo)
            h.tab->redo();
        h.now = 3600;
        setSegment (h, 12);
        h.now = 3700;
        h.tab->undo();
        EXPECT_EQ (segment (h), c.expected) << c.name;
        h.tab->undo();
        // One step further back. After a plain undo the history was 30, 20, so this gives 30;
        // after the redo it was 30, 20, 25, so this gives 20.
        EXPECT_EQ (segment (h), c.redo ? 20.0 : 30.0) << c.name;
    }
}

TEST (TabEdit, TextsNameTheKeysOfThisDesktop)
{
    // The removal's status and the several-folders chooser name the keys, which are Ctrl here.
    for (auto lang : { Lang::ko, Lang::ja, Lang::en })
    {
        // The language is set before the harness is built, so that the texts the tab composes are
        // in it from the start.
        currentLang() = lang;
        HeadlessHarness h;
        h.bindAndLoad (albumState (3));
        h.tab->deleteTracks ({ 0 });
        const auto removed = h.tab->getStatusText();
        EXPECT_TRUE (removed.contains ("Ctrl+Z")) << removed;
        // fromUTF8 is needed because a juce::String made straight from a char literal expects
        // plain ASCII.
        EXPECT_FALSE (removed.contains (juce::String::fromUTF8 ("⌘"))) << removed;
        const auto title = TabChoosers::severalAlbumsTitle();
        EXPECT_TRUE (title.contains ("Ctrl")) << title;
        EXPECT_FALSE (title.contains (juce::String::fromUTF8 ("⌘"))) << title;
    }
}
