// The waveform view: chip rows, the start handle, and what its gestures do to the current track.
#include "TabHarness.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

// Each chip goes into the first row where it fits. Chips at 100 and 159 share a row and chips at
// 100 and 158 do not, so starts must be at least 59 pixels apart. There are three rows, and a chip
// that fits in none goes into the last one and overlaps.
TEST (WaveformView, ChipRows)
{
    struct Case
    {
        const char* name;
        juce::Array<float> xs;
        juce::Array<int> rows;
    } cases[] = {
        { "far apart share the first row", { 100, 200, 300 }, { 0, 0, 0 } },
        { "three close ones stack", { 100, 110, 120 }, { 0, 1, 2 } },
        { "a fourth close one overlaps the third row", { 100, 110, 120, 130 }, { 0, 1, 2, 2 } },
        { "3 pixels of gap is enough", { 100, 159 }, { 0, 0 } },
        { "2 pixels is not", { 100, 158 }, { 0, 1 } },
        { "the first row frees up again", { 100, 110, 170 }, { 0, 1, 0 } },
    };
    for (auto& c : cases)
        EXPECT_EQ (WaveformView::chipRows (c.xs), c.rows) << c.name;
}

// Maps a pointer position to seconds, given the left edge, width and track length. With left edge
// 12, width 200 and length 120, x = 112 gives 100 / 200 * 120 = 60. Positions outside the area are
// held at 0 or the full length, and the result is rounded to two decimals.
TEST (WaveformView, DragValue)
{
    struct Case
    {
        float x;
        double expected;
    } cases[] = { { 12, 0.0 },    { -50, 0.0 },   { 112, 60.0 },
                  { 212, 120.0 }, { 900, 120.0 }, { 12.0f + 100.0f / 3.0f, 20.0 } };
    for (auto& c : cases)
        EXPECT_DOUBLE_EQ (WaveformView::dragValue (c.x, 12.0f, 200.0f, 120.0), c.expected) << c.x;
    EXPECT_DOUBLE_EQ (WaveformView::dragValue (13.0f, 12.0f, 300.0f, 100.0), 0.33) << "two decimals";
}

namespace
{
// A loaded tab with a sized waveform view and real audio on disk, plus helpers that play out mouse
// gestures on the view.
struct WaveFixture
{
    TabHarness h;
    // Refers into the harness, so h has to be declared first: members are initialised in the order
    // of their declaration.
    WaveformView& w = h.wave();

    explicit WaveFixture (juce::var state = albumState (2))
    {
        // The files have to exist before the state is bound, or the view would have no length to
        // read. The wait at the end is needed because positions can be turned into times only once
        // the length is known.
        writeTestWav (h.album.getChildFile ("01 Title 1.wav"), 120.0, 4000.0);
        writeTestWav (h.album.getChildFile ("02 Title 2.wav"), 120.0, 4000.0);
        w.setSize (1000, 260);
        h.bindAndLoad (state);
        runUntil ([this] { return w.totalLength() > 119.0; });
    }

    // Plays a whole gesture: button down at p, a drag to each point of path, and release at the
    // last point reached. An empty path makes it a plain click. The original press point goes
    // along with every event, so the view can tell a drag from a click.
    void press (juce::Point<float> p, std::initializer_list<juce::Point<float>> path = {})
    {
        w.mouseDown (mouseAt (w, p));
        auto last = p;
        for (auto q : path)
            w.mouseDrag (mouseAt (w, last = q, juce::ModifierKeys::leftButtonModifier, p));
        w.mouseUp (mouseAt (w, last, juce::ModifierKeys::leftButtonModifier, p));
    }
    juce::Point<float> handle() const { return w.handleBounds().getCentre(); }
    // Finds a chip by its candidate number, counted from 1, or gives nullptr. Look it up again
    // after a press instead of keeping the pointer, since an edit may lay the chips out anew.
    const WaveformView::Chip* chip (int number) const
    {
        for (auto& c : w.chips())
            if (c.number == number)
                return &c;
        return nullptr;
    }
};
} // namespace

TEST (WaveformView, DraggingTheHandleSetsAManualStart)
{
    WaveFixture f;
    ASSERT_FALSE (f.w.handleBounds().isEmpty());
    EXPECT_NEAR (f.handle().x, f.w.xOf (10.0), 0.5);

    f.h.now = 1000;
    const auto to = juce::Point<float> (f.w.xOf (47.123), f.handle().y);
    // Two drag moves are sent but only one undo step is expected, so a gesture has to be recorded
    // as a whole and not once per move.
    f.press (f.handle(), { f.handle() + juce::Point<float> (5, 0), to });
    const auto start = (double) f.h.track (0)["start"];
    EXPECT_NEAR (start, 47.12, 0.1);
    EXPECT_DOUBLE_EQ (start, std::round (start * 100.0) / 100.0) << "two decimals";
    EXPECT_FALSE ((bool) f.h.track (0)["auto"]);
    EXPECT_EQ (f.h.tab->document().undoCount(), 1);
    EXPECT_TRUE (f.w.startIsManual());
    EXPECT_TRUE (f.h.tab->trackViews().back.isEnabled());

    // Beyond the end gives the track length.
    f.h.now = 5000;
    // x = 5000 lies far outside the view, which is 1000 pixels wide, so the start is held at the
    // end of the track.
    f.press (f.handle(), { { 5000.0f, f.handle().y } });
    EXPECT_DOUBLE_EQ ((double) f.h.track (0)["start"], f.w.totalLength());

    // Back to candidate drops the manual start and leaves auto alone.
    f.h.now = 9000;
    f.h.tab->trackViews().back.triggerClick();
    runUntil ([&] { return !f.h.track (0).hasProperty ("start"); }, 1000);
    EXPECT_FALSE (f.h.track (0).hasProperty ("start"));
    EXPECT_FALSE (f.h.tab->trackViews().back.isEnabled());
    // Two drags and the return to the candidate, each its own undo step; the harness clock was
    // moved on before each of them.
    EXPECT_EQ (f.h.tab->document().undoCount(), 3);
}

TEST (WaveformView, AClickOnTheHandleChangesNothing)
{
    WaveFixture f;
    // Press and release without any movement must not write a manual start, even though the handle
    // already stands at a valid time.
    f.press (f.handle());
    EXPECT_FALSE (f.h.track (0).hasProperty ("start"));
    EXPECT_EQ (f.h.tab->document().undoCount(), 0);
    EXPECT_FALSE (f.h.tab->document().hasUnsavedEdits());
}

TEST (WaveformView, PickingAChipReplacesAManualStart)
{
    auto state = albumState (2);
    // getDynamicObject points at the object inside state, so the manual start is in place before
    // the fixture loads it.
    state["config"]["tracks"][0].getDynamicObject()->setProperty ("start", 33.0);
    WaveFixture f (state);
    ASSERT_EQ (f.w.chips().size(), 3);
    ASSERT_NE (f.chip (1), nullptr);

    // Clicking the chip that was in effect before the manual start makes it active again.
    f.press (f.chip (1)->rect.getCentre());
    EXPECT_EQ ((int) f.h.track (0)["pick"], 1);
    // The number has to be stored as an integer, because a double would pass the converted
    // comparison above and still be written differently to JSON.
    EXPECT_TRUE (f.h.track (0)["pick"].isInt());
    EXPECT_FALSE (f.h.track (0).hasProperty ("start"));
    EXPECT_FALSE ((bool) f.h.track (0)["auto"]);
    EXPECT_DOUBLE_EQ (f.w.effectiveStart(), 10.0);

    f.h.now = 5000;
    f.press (f.chip (3)->rect.getCentre());
    EXPECT_EQ ((int) f.h.track (0)["pick"], 3);
    EXPECT_DOUBLE_EQ (f.w.effectiveStart(), 70.0);
    EXPECT_EQ (f.h.tab->document().undoCount(), 2);
}

TEST (WaveformView, HoverTooltips)
{
    WaveFixture f;
    auto* c1 = f.chip (1);
    ASSERT_NE (c1, nullptr);
    // The empty modifier keys mean that no button is held, so this is a hover and not a drag.
    f.w.mouseMove (mouseAt (f.w, c1->rect.getCentre(), {}));
    EXPECT_EQ (f.w.hoveredChip(), 1);
    EXPECT_EQ (f.w.getTooltip(),
               "c1 (" + U ("가장 추천") + juce::String (juce::CharPointer_UTF8 (") \xc2\xb7 0:10 ~ 0:40 "))
                   + U ("구간 · 누르면 이 후보로"));
    // The dashed marker inside the wave area counts as the chip.
    f.w.mouseMove (mouseAt (f.w, { f.chip (2)->rect.getCentreX() + 4.0f, f.w.waveBounds().getCentreY() }, {}));
    EXPECT_EQ (f.w.hoveredChip(), 2);
    EXPECT_TRUE (
        f.w.getTooltip().startsWith ("c2 " + juce::String (juce::CharPointer_UTF8 ("\xc2\xb7")) + " 0:40 ~ 1:10"));
    f.w.mouseExit (mouseAt (f.w, { 0, 0 }, {}));
    EXPECT_EQ (f.w.hoveredChip(), 0);
    // The whole key goes through the table: the language in effect may be any of the three.
    EXPECT_EQ (f.w.getTooltip(),
               U ("파형 클릭 = 거기서부터 듣기 · 아래 손잡이 끌기 = 시작점 · 위 칩 = 후보 고르기 (c1이 가장 추천)"));
}

TEST (WaveformView, PickBeyondTheCandidatesShowsNoStart)
{
    auto state = albumState (2);
    // The album state has three candidates per track, so 5 points at none of them. The start is
    // then negative, which stands for no start, and the handle has no bounds to grab.
    state["config"]["tracks"][0].getDynamicObject()->setProperty ("pick", 5);
    WaveFixture f (state);
    EXPECT_LT (f.w.effectiveStart(), 0.0);
    EXPECT_TRUE (f.w.handleBounds().isEmpty());
    // Presses just below the wave, where the handle would otherwise sit, and expects no edit.
    f.press ({ f.w.xOf (60.0), f.w.waveBounds().getBottom() + 10.0f });
    EXPECT_EQ (f.h.tab->document().undoCount(), 0);
}

TEST (WaveformView, ClickInTheWavePlaysFromThere)
{
    WaveFixture f;
    double played = -1.0;
    f.w.onPlayFrom = [&] (double t) { played = t; };
    f.press ({ f.w.xOf (90.0), f.w.waveBounds().getCentreY() });
    // The view is 1000 pixels wide for 120 seconds, so one pixel covers at least 0.12 seconds and
    // the tolerance has to be wider than that.
    EXPECT_NEAR (played, 90.0, 0.2);
}

TEST (WaveformView, MissingFileKeepsReading)
{
    TabHarness h;
    auto& w = h.wave();
    w.setSize (800, 240);
    EXPECT_EQ (w.getFile(), juce::File());
    h.bindAndLoad (albumState (1)); // no audio file on disk
    // The file is set from the state even when it is not on disk; only the length stays at 0.
    EXPECT_NE (w.getFile(), juce::File());
    pump (50);
    EXPECT_EQ (w.totalLength(), 0.0);
    bool called = false;
    w.onPlayFrom = [&] (double) { called = true; };
    // With a length of 0 no position stands for a time, so a click in the wave must not start
    // playback.
    w.mouseDown (mouseAt (w, { 400, 150 }));
    w.mouseUp (mouseAt (w, { 400, 150 }));
    EXPECT_FALSE (called);
}
