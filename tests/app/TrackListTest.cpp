// Track list gestures on a loaded tab, and the track edits they lead to.
#include "TabHarness.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
// Rows are 44 pixels high and start below a 36-pixel header; the added 22 aims at the middle of a
// row. Row 2 gives y = 36 + 88 + 22 = 146. The default x of 200 is well clear of the checkbox
// column, which spans 16 to 44.
juce::Point<float> rowPoint (int row, float x = 200.0f) { return { x, 36.0f + 44.0f * row + 22.0f }; }

// Press and release at one point with no drag event between them. Pass x = 30 to hit the checkbox
// instead of the row itself.
void click (TrackList& l, int row, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier, float x = 200.0f)
{
    l.mouseDown (mouseAt (l, rowPoint (row, x), mods));
    l.mouseUp (mouseAt (l, rowPoint (row, x), mods));
}

/** Press on a row, drag to a y position in steps, release. */
void dragRow (TrackList& l, int row, float toY)
{
    // The press point is also handed to each later event as its mouse-down position, so the list
    // can measure how far the pointer has travelled.
    const auto from = rowPoint (row);
    l.mouseDown (mouseAt (l, from));
    // Moves at most 8 pixels a step towards toY, in either direction, and the jmin keeps a step
    // from overshooting. From row 1 (y = 102) to 85 it sends 102 and 94, then stops at 86, which
    // is within a pixel of the target.
    for (float y = from.y; std::abs (y - toY) > 1.0f;
         y += (toY > y ? 1.0f : -1.0f) * juce::jmin (8.0f, std::abs (toY - y)))
        l.mouseDrag (mouseAt (l, { from.x, y }, juce::ModifierKeys::leftButtonModifier, from));
    // The loop can end up to a pixel short, so this last drag puts the pointer exactly on toY
    // before the release.
    l.mouseDrag (mouseAt (l, { from.x, toY }, juce::ModifierKeys::leftButtonModifier, from));
    l.mouseUp (mouseAt (l, { from.x, toY }, juce::ModifierKeys::leftButtonModifier, from));
}

// The track order as text, built from the last word of each title with an "s" added for a skipped
// track. Titles count from 1, so an untouched album of three reads "1,2,3", and skipping the
// second gives "1,2s,3".
juce::String order (TabHarness& h)
{
    juce::StringArray s;
    for (int i = 0; i < h.tab->document().model().numTracks(); ++i)
    {
        // A missing "skip" member counts as not skipped, so entries that never had the flag print
        // without the suffix.
        const auto t = h.track (i);
        s.add (t["title"].toString().fromLastOccurrenceOf (" ", false, false)
               + ((bool) t.getProperty ("skip", false) ? "s" : ""));
    }
    return s.joinIntoString (",");
}

// The selected row indices as text. These count from 0, unlike the titles in order(): "2,4" here
// means the tracks titled 3 and 5.
juce::String selection (TrackList& l)
{
    juce::StringArray s;
    for (auto r : l.getSelection())
        s.add (juce::String (r));
    return s.joinIntoString (",");
}
} // namespace

// Runs each gesture on a fresh album of six tracks and compares the whole outcome: order, current
// row, undo steps and selection. A gesture that changes nothing in the album must therefore also
// leave no undo step behind.
TEST (TrackList, GesturesGiveTheseConfigurations)
{
    // The modifiers passed to mouseAt are the complete state of the event, so the left button has
    // to be included beside the command key.
    const auto cmd = juce::ModifierKeys (juce::ModifierKeys::commandModifier | juce::ModifierKeys::leftButtonModifier);
    const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::leftButtonModifier);
    // The drop heights are written as header + rows + offset. For row 1, 36 + 44 + 5 = 85 is
    // inside the row and 36 + 88 + 5 = 129 is just past its lower edge; neither moves it. 36 + 132
    // = 168 is the boundary below the third row, so the first row lands at index 2. The wobble
    // case moves only 5 pixels, from 146 to 151, and must count as a click.
    struct Case
    {
        const char* name;
        // A std::function rather than a plain function pointer, because some of the lambdas
        // capture cmd or shift.
        std::function<void (TabHarness&)> gesture;
        // Expected result of order(), with titles counted from 1.
        const char* order;
        // current is a row index from 0. undoSteps counts the steps left by the gesture alone,
        // since the album is freshly loaded.
        int current, undoSteps;
        // Expected result of selection(). It is empty after a plain click: a row that is merely
        // current is not reported as selected.
        const char* selection;
    } cases[] = {
        { "drop a row onto itself",
          [] (TabHarness& h) { dragRow (h.list(), 1, 36 + 44 * 1 + 5); },
          "1,2,3,4,5,6",
          1,
          0,
          "" },
        { "drop a row just below itself",
          [] (TabHarness& h) { dragRow (h.list(), 1, 36 + 44 * 2 + 5); },
          "1,2,3,4,5,6",
          1,
          0,
          "" },
        { "drag the first row below the third",
          [] (TabHarness& h) { dragRow (h.list(), 0, 36 + 44 * 3); },
          "2,3,1,4,5,6",
          2,
          1,
          "" },
        { "drag the last row to the top", [] (TabHarness& h) { dragRow (h.list(), 5, 30); }, "6,1,2,3,4,5", 0, 1, "" },
        { "a small wobble is no drag",
          [] (TabHarness& h) { dragRow (h.list(), 2, 36 + 44 * 2 + 22 + 5); },
          "1,2,3,4,5,6",
          2,
          0,
          "" },
        { "checkbox leaves a track out",
          [] (TabHarness& h) { click (h.list(), 3, juce::ModifierKeys::leftButtonModifier, 30); },
          "1,2,3,4s,5,6",
          0,
          1,
          "" },
        { "checkbox twice takes it back",
          [] (TabHarness& h)
          {
              // x = 30 falls in the checkbox column. The case expects current to stay 0, so
              // ticking a box does not make its row the current one.
              click (h.list(), 3, juce::ModifierKeys::leftButtonModifier, 30);
              // Time passes between the two clicks, and the case expects two undo steps: going
              // back to the first state is an edit of its own and does not cancel the earlier one.
              h.now += 2000;
              click (h.list(), 3, juce::ModifierKeys::leftButtonModifier, 30);
          },
          "1,2,3,4,5,6",
          0,
          2,
          "" },
        { "command-click a second row selects both",
          [cmd] (TabHarness& h)
          {
              click (h.list(), 2);
              // The plain click left row 2 current but unselected; the command-click brings it
              // into the selection together with row 4.
              click (h.list(), 4, cmd);
          },
          "1,2,3,4,5,6",
          4,
          0,
          "2,4" },
        { "command-click again deselects",
          [cmd] (TabHarness& h)
          {
              click (h.list(), 2);
              click (h.list(), 4, cmd);
              // Takes row 2 out of the selection {2, 4}. The clicked row still becomes current, so
              // here the current row is not a selected one.
              click (h.list(), 2, cmd);
          },
          "1,2,3,4,5,6",
          2,
          0,
          "4" },
        { "shift-click selects the range",
          [shift] (TabHarness& h)
          {
              click (h.list(), 4);
              // The range runs from the current row, 4, up to the clicked row, 1, and includes
              // both ends. It is listed in ascending order although it was made upwards.
              click (h.list(), 1, shift);
          },
          "1,2,3,4,5,6",
          1,
          0,
          "1,2,3,4" },
        { "delete removes rows 2 and 5",
          [cmd] (TabHarness& h)
          {
              click (h.list(), 1);
              click (h.list(), 4, cmd);
              // With a selection, the key acts on all of it in a single undo step. Rows 1 and 4
              // hold tracks 2 and 5; afterwards the current row is 1, where the first of them was.
              h.list().keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));
          },
          "1,3,4,6",
          1,
          1,
          "" },
        { "backspace removes the current row",
          [] (TabHarness& h)
          {
              click (h.list(), 5);
              // Nothing is selected here, so the key falls back to the current row. Row 5 was the
              // last of six, so the current row moves up to 4, the new last one.
              h.list().keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
          },
          "1,2,3,4,5",
          4,
          1,
          "" },
        { "shift-click without a current row is a plain click",
          [shift] (TabHarness& h)
          {
              // Without a current row a shift-click has no start for a range, so the click must
              // make row 3 current and select nothing.
              h.list().setCurrent (-1);
              click (h.list(), 3, shift);
          },
          "1,2,3,4,5,6",
          3,
          0,
          "" },
        { "press in the header does nothing",
          [] (TabHarness& h) {
              // y = 10 is above the first row, which starts at 36. A press there must not be
              // turned into a row index, nor begin a drag.
              h.list().mouseDown (mouseAt (h.list(), { 200, 10 }));
          },
          "1,2,3,4,5,6",
          0,
          0,
          "" },
    };
    for (auto& c : cases)
    {
        // A new harness for each case keeps the undo count and the selection of one gesture out of
        // the next.
        TabHarness h;
        h.bindAndLoad (albumState (6));
        h.now = 5000;
        c.gesture (h);
        EXPECT_EQ (order (h), c.order) << c.name;
        EXPECT_EQ (h.tab->document().current(), c.current) << c.name;
        // The list holds its own current row beside the document's, as setCurrent on the list
        // shows, so both are checked to catch them drifting apart.
        EXPECT_EQ (h.list().getCurrent(), c.current) << c.name;
        EXPECT_EQ (h.tab->document().undoCount(), c.undoSteps) << c.name;
        EXPECT_EQ (selection (h.list()), c.selection) << c.name;
        // Holds after cancelled, completed and ignored drags alike; a drag left open would take
        // hold of the next mouse movement.
        EXPECT_FALSE (h.list().isDragging()) << c.name;
    }
}

// Emptying the album is the edge case for the current row, as there is no neighbouring track left
// to fall back to.
TEST (TrackList, RemovingEveryTrackLeavesNoCurrentRow)
{
    TabHarness h;
    h.bindAndLoad (albumState (3));
    // Rows 7 and -1 do not exist in an album of three. They are passed along with the real rows to
    // show that indices out of range do no harm to the model.
    h.tab->document().deleteTracks ({ 0, 1, 2, 7, -1 });
    EXPECT_EQ (h.tab->document().model().numTracks(), 0);
    EXPECT_EQ (h.tab->document().current(), -1);
    // selectedTrack() gives 0 even though current() is -1, so a 0 from it does not prove that a
    // track exists. Check numTracks() before using it as an index.
    EXPECT_EQ (h.tab->document().selectedTrack(), 0);
    EXPECT_EQ (h.tab->getStatusBar().statusText(), "5" + U ("곡 삭제함 — ⌘Z 로 되돌리기 (원본 파일은 그대로)"));
}

// The current row has to stay valid whenever the number of tracks changes beneath it: by an edit,
// by undo and redo, and by a newly loaded state.
TEST (TrackList, FollowsTheCurrentRowThroughUndoRedoAndLoads)
{
    TabHarness h;
    h.bindAndLoad (albumState (4));
    h.tab->selectTrack (3);
    h.now = 1000;
    h.tab->document().deleteTracks ({ 3 });
    // Row 3 was the last of four, so with three tracks left the current row is clamped to 2.
    EXPECT_EQ (h.list().getCurrent(), 2);
    h.tab->document().undo();
    // Only asks that list and document agree after the undo; which row becomes current is left
    // open here.
    EXPECT_EQ (h.list().getCurrent(), h.tab->document().current());
    h.tab->document().redo();
    EXPECT_EQ (h.tab->document().current(), 2) << "the current row never points past the end of the list";
    EXPECT_EQ (h.list().getCurrent(), 2);

    // A state with fewer tracks falls back to the first; one that still has the row keeps it.
    h.tab->selectTrack (1);
    // Replaces the state that the next reload will read. Nothing changes in the tab until
    // reloadState runs.
    h.setStateFile (albumState (1));
    h.tab->jobList().reloadState ({});
    // The reload finishes later, and idle() alone might already be true before it has taken
    // effect. The track count shows that the new state has arrived.
    ASSERT_TRUE (runUntil ([&] { return h.idle() && h.tab->document().model().numTracks() == 1; }));
    EXPECT_EQ (h.list().getCurrent(), 0);
    // The waveform has to follow the fallback to row 0 as well, or it would go on showing a track
    // that is no longer listed.
    EXPECT_EQ (h.wave().getFile(), h.album.getChildFile (h.track (0)["file"].toString()));
}

namespace
{
/** The pop-up menu on screen now, or nullptr. */
juce::Component* openMenu()
{
    // JUCE gives no public access to an open pop-up, but its menu window is a desktop component
    // with the name "menu". Checking isShowing() passes over one that exists without being
    // visible.
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* c = desktop.getComponent (i); c != nullptr && c->getName() == "menu" && c->isShowing())
            return c;
    return nullptr;
}
} // namespace

// Needs a real window, since the place of the menu is compared in screen coordinates.
TEST (TrackList, RowMenuOpensAtThePress)
{
    TabHarness h;
    h.bindAndLoad (albumState (4));
    h.tab->setBounds (0, 0, 1280, 820);
    h.tab->addToDesktop (0);
    h.tab->setVisible (true);
    // Cleans up in its destructor so that it also happens when an ASSERT returns early from the
    // test. It is declared after the harness and so destroyed before it, while the tab it refers
    // to still exists.
    struct OffDesktop
    {
        MainComponent& tab;
        ~OffDesktop()
        {
            // The menu is closed before the tab leaves the desktop, so it does not outlive the
            // window it was opened from.
            juce::PopupMenu::dismissAllActiveMenus();
            tab.removeFromDesktop();
        }
    } off { *h.tab };

    auto& list = h.list();
    // Far to the right on purpose: a menu placed at the left edge of the list would miss the
    // pointer by some 400 pixels and fail the check below.
    const auto press = rowPoint (2, 420.0f);
    list.mouseDown (mouseAt (list, press, juce::ModifierKeys::rightButtonModifier));
    list.mouseUp (mouseAt (list, press, juce::ModifierKeys::rightButtonModifier));
    // The menu appears asynchronously, so the message loop has to run before there is a window to
    // find. ASSERT is needed because openMenu() is dereferenced further down.
    ASSERT_TRUE (runUntil ([] { return openMenu() != nullptr; }, 5000));
    // A right press makes its row current as well, so the menu and the rest of the tab refer to
    // the same track.
    EXPECT_EQ (h.tab->document().current(), 2);

    // The menu's corner is at the pointer, not at the list's left edge 400 pixels away.
    const auto at = list.localPointToGlobal (press.toInt());
    const auto menu = openMenu()->getScreenBounds();
    // A tolerance of 12 pixels leaves room for a small offset between pointer and menu corner,
    // while still telling the pointer from the list edge.
    EXPECT_LE (std::abs (menu.getX() - at.x), 12) << menu.toString() << " for a press at " << at.toString();
    EXPECT_LE (std::abs (menu.getY() - at.y), 12) << menu.toString() << " for a press at " << at.toString();
}

// The button's state depends on the current track, and the end of a job also updates it. Both
// paths must arrive at the same answer.
TEST (TrackList, PlayJoinsStaysOffOnASkippedTrackAfterAJob)
{
    auto state = albumState (3);
    // A juce::var holds its object by reference, so setting the property through this chain of
    // lookups changes `state` itself.
    state["config"]["tracks"][1].getDynamicObject()->setProperty ("skip", true);
    TabHarness h;
    h.bindAndLoad (state);
    // The button is looked up by its caption, so a changed caption ends the test at the ASSERT
    // below instead of dereferencing a null pointer.
    auto* joins = h.button (U ("이음매 듣기"));
    ASSERT_NE (joins, nullptr);
    h.tab->selectTrack (1);
    EXPECT_FALSE (joins->isEnabled()) << "a skipped track has no joins";

    // A job that ends without a reload (here the automatic save of another edit) leaves it off too.
    h.tab->document().toggleSkip (2);
    h.ticks (12);
    // Waits for the one "apply" that the skip edit leads to and for the tab to be idle again;
    // checking earlier would only see the button from before the job ended.
    ASSERT_TRUE (runUntil ([&] { return h.idle() && h.count ("apply") == 1; }));
    // Confirms that track 1 is still current; otherwise the next check would be about another
    // track.
    EXPECT_EQ (h.tab->document().current(), 1);
    EXPECT_FALSE (joins->isEnabled()) << "the end of a job turned it back on";

    h.tab->selectTrack (0);
    // The counter-check: on an unskipped track the button does work, so the checks above are not
    // satisfied by a button that is always off.
    EXPECT_TRUE (joins->isEnabled());
}

// A removed track is recorded as a pattern in config["exclude"], so wildcard characters in a file
// name must be escaped on the way in and turned back when the list of removed files is read.
TEST (TrackList, RemovedNamesAreExactAndComeBackUnderRestore)
{
    auto state = albumState (3);
    auto tracks = state["config"]["tracks"];
    // Contains "*", "[" and "?", which a pattern would otherwise take as wildcards, matching files
    // other than this one.
    tracks[1].getDynamicObject()->setProperty ("file", "a*b[1]?.wav");
    tracks[2].getDynamicObject()->setProperty ("file", "plain.wav");
    TabHarness h;
    h.bindAndLoad (state);

    h.tab->document().deleteTracks ({ 2, 1, 1 }); // a repeated row removes one track only
    EXPECT_EQ (order (h), "1");
    const auto exclude = h.tab->document().model().config["exclude"];
    ASSERT_TRUE (exclude.isArray());
    juce::StringArray patterns;
    for (auto& p : *exclude.getArray())
        patterns.add (p.toString());
    // Seven default patterns come first, then the two removed files. Each special character is put
    // in brackets of its own, so "*" becomes "[*]" and "[" becomes "[[]". A lone "]" has no
    // special meaning and stays as it is.
    EXPECT_EQ (patterns.joinIntoString ("|"),
               "*(inst*|*instrumental*|*_stem*|*stems*|*_old*|*elvane*|*crossfade*|plain.wav|a[*]b[[]1][?].wav");
    // Read back, the names are unescaped and the default patterns are left out.
    EXPECT_EQ (h.tab->document().deletedFiles(), juce::StringArray ({ "plain.wav", "a*b[1]?.wav" }));

    // Takes the plain file name, not the escaped pattern that is stored.
    h.tab->recipeList().restoreDeleted ("a*b[1]?.wav");
    EXPECT_EQ (h.tab->document().deletedFiles(), juce::StringArray ({ "plain.wav" }));
    h.tab->recipeList().restoreDeleted ("*(inst*"); // a default pattern is not a removed file
    // Nine patterns less the one restored above makes 8. Asking for a default pattern took nothing
    // away.
    EXPECT_EQ (h.tab->document().model().config["exclude"].getArray()->size(), 8);
}

// Covers the rename path from both ends, through the inline editors and through the document. The
// first names are kept in orig_title and orig_artist until a reset.
TEST (TrackList, RenameEditorsCommitCancelAndKeepOriginalNames)
{
    TabHarness h;
    h.bindAndLoad (albumState (3));
    auto& l = h.list();
    h.now = 1000;

    // Double-click opens the editors; Escape cancels.
    l.mouseDoubleClick (mouseAt (l, rowPoint (1), juce::ModifierKeys::leftButtonModifier, rowPoint (1), 2));
    ASSERT_EQ (l.editedRow(), 1);
    EXPECT_EQ (l.titleEditor().getText(), "Title 2");
    l.titleEditor().setText ("Thrown away");
    l.titleEditor().keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    // JUCE's TextEditor reports Escape and Return through posted messages, so the row is still
    // being edited until the message loop has run.
    pump (20);
    EXPECT_EQ (l.editedRow(), -1);
    EXPECT_EQ (h.track (1)["title"].toString(), "Title 2");

    // Return commits trimmed names.
    l.beginEdit (1);
    l.titleEditor().setText ("  New Title ");
    l.artistEditor().setText ("New Artist");
    l.titleEditor().keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    pump (20);
    EXPECT_EQ (h.track (1)["title"].toString(), "New Title");
    EXPECT_EQ (h.track (1)["artist"].toString(), "New Artist");
    EXPECT_EQ (h.track (1)["orig_title"].toString(), "Title 2");
    // A rename by hand clears "auto", which marks the entry as edited by the user.
    EXPECT_FALSE ((bool) h.track (1)["auto"]);
    EXPECT_EQ (h.tab->getStatusBar().statusText(), U ("이름 바꿈") + ": New Title");
    // Title and artist are committed together as one undo step, not one for each field.
    EXPECT_EQ (h.tab->document().undoCount(), 1);

    // The same names again: no step. An empty title: refused.
    h.now = 5000;
    h.tab->document().renameTrack (1, "New Title", "New Artist");
    EXPECT_EQ (h.tab->document().undoCount(), 1);
    // An empty title refuses the whole rename. The artist "X" passed with it must not be stored
    // either, as checked below.
    h.tab->document().renameTrack (1, "", "X");
    EXPECT_EQ (h.tab->getStatusBar().statusText(), U ("곡명은 비울 수 없음"));
    EXPECT_EQ (h.track (1)["artist"].toString(), "New Artist");

    // A second rename keeps the first originals, and the reset goes back to them.
    h.tab->document().renameTrack (1, "Third", "");
    // Still "Title 2" and not "New Title": the original is written only when none has been kept
    // yet. An empty artist, on the other hand, is accepted.
    EXPECT_EQ (h.track (1)["orig_title"].toString(), "Title 2");
    EXPECT_EQ (h.track (1)["orig_artist"].toString(), "Artist 2");
    h.tab->document().resetTrackName (1);
    EXPECT_EQ (h.track (1)["title"].toString(), "Title 2");
    EXPECT_EQ (h.track (1)["artist"].toString(), "Artist 2");
    // The reset removes the members instead of leaving copies of the current names, because an
    // orig_title alone makes an entry read as renamed.
    EXPECT_FALSE (h.track (1).hasProperty ("orig_title"));
    EXPECT_FALSE (h.track (1).hasProperty ("orig_artist"));
    EXPECT_EQ (h.tab->getStatusBar().statusText(), U ("파일 이름으로 되돌림") + ": Title 2");
}

// Swapping exchanges title and artist on each track that has an artist and records the new reading
// direction in name_order.
TEST (TrackList, SwapNames)
{
    struct Case
    {
        // The name_order set before the swap. Empty means the test sets none, and the direction
        // then has to be worked out from the first file name.
        const char* before;
        // Two or three digits followed by a dash ("01 - Song", "123   - Song") are taken as a
        // track number and give title_first. Four digits, a missing dash or a word in front give
        // artist_first.
        const char* firstFile;
        // The name_order after one swap. Where one was set before, this is simply the other one.
        const char* after;
    } cases[] = {
        { "artist_first", "x.wav", "title_first" },  { "title_first", "x.wav", "artist_first" },
        { "", "  01 - Song.wav", "title_first" },    { "", "123   - Song.wav", "title_first" },
        { "", "1234 - Song.wav", "artist_first" },   { "", "01 Song.wav", "artist_first" },
        { "", "Artist - Song.wav", "artist_first" },
    };
    for (auto& c : cases)
    {
        auto state = albumState (3);
        auto tracks = state["config"]["tracks"];
        tracks[0].getDynamicObject()->setProperty ("file", c.firstFile);
        // One track without an artist: swapping it would leave it with an empty title.
        tracks[2].getDynamicObject()->setProperty ("artist", "");
        if (*c.before != 0)
            state["config"]["defaults"].getDynamicObject()->setProperty ("name_order", c.before);
        TabHarness h;
        h.bindAndLoad (state);
        // Taken after loading, so that it holds exactly what the document works with, including
        // anything the load itself may fill in.
        const auto before = oneLine (h.tab->document().model().config["tracks"]);

        h.tab->document().swapNames();
        EXPECT_EQ (h.track (0)["title"].toString(), "Artist 1");
        EXPECT_EQ (h.track (0)["artist"].toString(), "Title 1");
        EXPECT_EQ (h.track (2)["title"].toString(), "Title 3") << "a track without artist keeps its title";
        EXPECT_EQ (h.tab->document().model().config["defaults"]["name_order"].toString(), c.after) << c.firstFile;
        EXPECT_EQ (h.tab->getStatusBar().statusText(), U ("곡명과 아티스트를 뒤집음 — 다시 분석해도 이 방향으로 읽음"));

        h.tab->document().swapNames();
        // Two swaps restore the tracks exactly, but not necessarily the defaults: name_order is
        // now written out even where the test had set none. That is why only the tracks are
        // compared as text.
        EXPECT_EQ (oneLine (h.tab->document().model().config["tracks"]), before);
        EXPECT_EQ (h.tab->document().model().config["defaults"]["name_order"].toString(),
                   juce::String (c.after) == "title_first" ? "artist_first" : "title_first");
    }
}

// With a single track lacking an artist there is nothing to swap, and the command must report that
// without marking the document as changed.
TEST (TrackList, SwapInSingleFileModeNeedsAnArtist)
{
    auto state = albumState (1);
    state["config"].getDynamicObject()->setProperty ("mode", "single");
    state["config"]["tracks"][0].getDynamicObject()->setProperty ("artist", "");
    TabHarness h;
    h.bindAndLoad (state);
    h.tab->document().swapNames();
    EXPECT_EQ (h.tab->getStatusBar().statusText(), U ("바꿀 아티스트가 없음"));
    EXPECT_EQ (h.track (0)["title"].toString(), "Title 1");
    EXPECT_FALSE (h.tab->document().hasUnsavedEdits());
    h.tab->document().deleteTracks ({ 0 }); // no removal in single-file mode
    EXPECT_EQ (h.tab->document().model().numTracks(), 1);
}

// The intro field belongs to the first track that is not skipped, which need not be row 0. Here
// row 0 is skipped, so row 1 has it.
TEST (TrackList, IntroFieldOnTheFirstActiveTrack)
{
    auto state = albumState (3);
    state["config"]["tracks"][0].getDynamicObject()->setProperty ("skip", true);
    TabHarness h;
    h.bindAndLoad (state);
    auto& field = h.tab->trackViews().introField();
    h.tab->selectTrack (0);
    EXPECT_FALSE (field.isVisible()) << "skipped: not the first active track";
    h.tab->selectTrack (1);
    EXPECT_TRUE (field.isVisible());
    EXPECT_EQ (field.getText(), "");

    field.setText ("4.26");
    h.tab->trackViews().commitIntro();
    // The full value is stored; only the display is rounded, to 4.3. Code that needs the intro
    // length should read the configuration and not the field.
    EXPECT_EQ ((double) h.track (1)["intro_sec"], 4.26);
    EXPECT_FALSE ((bool) h.track (1)["auto"]);
    EXPECT_EQ (field.getText(), "4.3") << "shown with one decimal";
    const int steps = h.tab->document().undoCount();
    h.now += 5000;
    field.setText ("4.26");
    h.tab->trackViews().commitIntro(); // unchanged: no step
    // The text is compared with the stored 4.26, so committing the same value again is recognised
    // as no change.
    EXPECT_EQ (h.tab->document().undoCount(), steps);
    field.setText ("0");
    h.tab->trackViews().commitIntro();
    // Zero means no intro, and the member is removed rather than stored as 0.
    EXPECT_FALSE (h.track (1).hasProperty ("intro_sec"));
}

// While a job is waiting, edits that move, remove or rename tracks are refused, both as gestures
// and as direct calls on the document.
TEST (TrackList, NoReorderingWhileAJobWaits)
{
    TabHarness h;
    h.bindAndLoad (albumState (4));
    // Only the address matters: it stands for some other owner of the shared slot and is never
    // read through.
    const void* other = &h;
    // With the slot taken by another owner, the analysis started next has to wait in the queue and
    // stays there for the whole test.
    ASSERT_TRUE (h.shared->acquire (other, [] {}));
    h.tab->recipeList().analyze (false);
    ASSERT_TRUE (h.tab->jobList().isQueued());

    // The same drag moves the first row below the third when no job is waiting.
    dragRow (h.list(), 0, 36 + 44 * 3);
    EXPECT_EQ (order (h), "1,2,3,4");
    EXPECT_FALSE (h.list().isDragging());
    // Goes past the list and calls the document directly, so the refusal cannot rest on the mouse
    // handling alone.
    h.tab->document().moveTrack (0, 2);
    EXPECT_EQ (order (h), "1,2,3,4");
    h.tab->document().deleteTracks ({ 1 });
    EXPECT_EQ (order (h), "1,2,3,4");
    EXPECT_EQ (h.tab->getStatusBar().statusText(), U ("작업이 끝난 뒤 다시 시도"));
    h.tab->document().renameTrack (1, "Busy", "");
    EXPECT_EQ (h.track (1)["title"].toString(), "Title 2");
    h.tab->document().toggleSkip (1); // skipping is allowed and saved after the job
    EXPECT_EQ (order (h), "1,2s,3,4");

    // The waiting job is dropped before the slot is given back; in the other order it could start
    // while the test is ending.
    h.tab->jobList().stopJob();
    h.shared->release (other);
}

// Losing focus commits a rename, but the two editors count as one unit: only leaving both of them
// ends the edit.
TEST (TrackList, FocusMovingBetweenTheEditorsDoesNotCommit)
{
    TabHarness h;
    h.bindAndLoad (albumState (2));
    juce::Component window;
    juce::TextEditor elsewhere;
    window.setBounds (0, 0, 900, 400);
    // Placed to the right of the list, which ends at x = 700, so this editor is clearly outside
    // the row being edited.
    elsewhere.setBounds (750, 10, 100, 30);
    window.addAndMakeVisible (elsewhere);
    // Takes the list out of the tab and into this window. The harness still owns it; the window
    // only shows it.
    window.addAndMakeVisible (h.list());
    h.list().setBounds (0, 0, 700, 300);
    window.addToDesktop (0);
    window.setVisible (true);
    window.toFront (true);
    // Keyboard focus depends on the desktop the test runs on. Where the window never gets it, the
    // test is skipped, as a failure would say nothing about the list.
    if (!runUntil ([&] { return window.getPeer() != nullptr && window.getPeer()->isFocused(); }, 10000))
        GTEST_SKIP() << "no keyboard focus on this display";

    auto& l = h.list();
    l.beginEdit (0);
    ASSERT_TRUE (runUntil ([&] { return l.titleEditor().hasKeyboardFocus (false); }, 10000));
    l.titleEditor().setText ("Moved");
    l.artistEditor().grabKeyboardFocus();
    // Gives a commit caused by the focus change time to happen, since the checks below are about
    // it not happening.
    pump (50);
    EXPECT_EQ (l.editedRow(), 0) << "still editing after moving to the artist field";
    EXPECT_EQ (h.track (0)["title"].toString(), "Title 1");

    elsewhere.grabKeyboardFocus();
    // Focus has left both editors, so the edit ends and the new title is stored without a Return
    // key.
    ASSERT_TRUE (runUntil ([&] { return l.editedRow() < 0; }, 10000));
    EXPECT_EQ (h.track (0)["title"].toString(), "Moved");
    window.removeFromDesktop();
}

// Checks exact positions at a few widths, then the general rules over a sweep of widths, including
// ones too narrow for all columns.
TEST (TrackList, ColumnsStayInOrderAtEveryWidth)
{
    const auto c = TrackList::columnsFor (800);
    EXPECT_EQ (c.check, juce::Range<int> (16, 44));
    EXPECT_EQ (c.number, juce::Range<int> (44, 76));
    EXPECT_EQ (c.fade, juce::Range<int> (732, 784));
    EXPECT_EQ (c.start, juce::Range<int> (672, 724));
    // The space runs from the end of the number column, 76, to the end of the bar, 656: 580
    // pixels, a quarter of which is 145. At width 600 it is 380 and gives 95.
    EXPECT_EQ (c.bar.getLength(), 145) << "a quarter of the names-and-bar space";
    EXPECT_EQ (c.bar.getEnd(), 656);
    EXPECT_EQ (c.artist.getEnd() + 16, c.bar.getStart());
    EXPECT_EQ (c.title.getEnd() + 12, c.artist.getStart());
    EXPECT_EQ (TrackList::columnsFor (600).bar.getLength(), 95);
    // Here the space is 356 - 76 = 280. At exactly 360 a quarter is also 90, so the bar does not
    // jump where the rule changes.
    EXPECT_EQ (TrackList::columnsFor (500).bar.getLength(), 90) << "under 360 pixels: a fixed 90";
    EXPECT_EQ (TrackList::columnsFor (2000).bar.getLength(), 200) << "at most 200";

    for (int w = 0; w <= 1400; w += 7)
    {
        const auto k = TrackList::columnsFor (w);
        // Listed from left to right; the comparison of pairs below relies on this order.
        const juce::Range<int> spans[] = { k.check, k.number, k.title, k.artist, k.bar, k.start, k.fade };
        for (size_t i = 0; i < std::size (spans); ++i)
        {
            EXPECT_GE (spans[i].getLength(), 0) << w;
            // A column with no room left is empty, and its position then carries no meaning.
            if (spans[i].isEmpty())
                continue;
            EXPECT_GE (spans[i].getStart(), 16) << w;
            // Up to a width of 32 the limit is 16. Together with the start of at least 16 this
            // means that every column has to be empty there.
            EXPECT_LE (spans[i].getEnd(), juce::jmax (16, w - 16)) << w;
            // Compares with all later columns and not just the next one, since an empty column in
            // between would hide an overlap.
            for (size_t j = i + 1; j < std::size (spans); ++j)
                if (!spans[j].isEmpty())
                {
                    EXPECT_LE (spans[i].getEnd(), spans[j].getStart()) << "width " << w << " columns " << i << "," << j;
                }
        }
    }
}
