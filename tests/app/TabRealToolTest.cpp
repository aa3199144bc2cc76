// An album tab against the real companion tool: open, edit, and see the edits in the tool's next state.
#include "TabHarness.h"
#include "video/PreviewPane.h"
#include "video/VideoPanel.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

// Drives an album tab against the executable named by ELVANE_BIN, with generated 20-second sounds
// as the songs. Jobs end on the message loop, so the code pumps it with a time limit before it
// looks at results, and a timeout prints the status text or fails the step. Edits made through the
// tab, its waveform and its track list are followed out to the tool by way of the automatic save
// and read back from a new state or from the saved file. The picture helpers further down let the
// last test judge a preview by average colour and by changed pixels.
TEST (TabRealTool, EditsReachTheToolAndUndoWalksBack)
{
    TabHarness h;
    h.temp.setEnv ("ELVANE_CLI", ELVANE_BIN);
    for (int k = 1; k <= 3; ++k)
        ASSERT_TRUE (writeTestWav (h.album.getChildFile ("0" + juce::String (k) + " Artist " + juce::String (k)
                                                         + " - Song " + juce::String (k) + ".wav"),
                                   20.0,
                                   22050.0));

    h.tab->openTarget (h.album, {}, {}, h.out);
    ASSERT_TRUE (runUntil ([&] { return h.tab->document().isLoaded() && h.idle(); }, 60000))
        << h.tab->getStatusBar().statusText();
    ASSERT_EQ (h.tab->document().model().numTracks(), 3);
    EXPECT_EQ (h.tab->getStatusBar().statusText(),
               "3" + U ("곡 — 후보 칩으로 고르거나 아래 손잡이를 끌어 시작점 지정"));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE (h.track (i)["file"].toString().startsWith ("0" + juce::String (i + 1)));
        EXPECT_FALSE (h.track (i)["title"].toString().isEmpty());
        EXPECT_NEAR (h.tab->document().model().duration (h.track (i)["file"].toString()), 20.0, 0.1);
    }
    EXPECT_EQ (h.tab->document().current(), 0);
    EXPECT_EQ (h.wave().getFile(), h.album.getChildFile (h.track (0)["file"].toString()));
    // These checks depend on the state having an analysis; without one there are no candidates to
    // show. The limit of 19 leaves a second of slack below the 20-second file.
    if ((bool) h.tab->document().model().state["exists"])
    {
        h.wave().setSize (900, 240);
        ASSERT_TRUE (runUntil ([&] { return h.wave().totalLength() > 19.0; }));
        EXPECT_GT (h.wave().chips().size(), 0) << "an analysed track shows its candidates";
    }

    // Replaces the tab's state with what the tool reports, so the checks that follow a reload do
    // not merely read back the tab's own edits.
    auto reload = [&]
    {
        h.tab->jobList().reloadState ({});
        return runUntil ([&] { return h.idle(); }, 20000);
    };
    // Twelve ticks run down the automatic save's countdown. Both conditions are needed: the
    // unsaved flag clears when the edits are handed over, while the apply job is still running.
    auto save = [&]
    {
        h.ticks (12);
        return runUntil ([&] { return h.idle() && !h.tab->document().hasUnsavedEdits(); }, 20000);
    };

    // The two edits lie 2000 apart on the harness clock and must form two undo steps: further
    // down, one redo brings back the start without the skip.
    h.now = 1000;
    h.wave().onStartDragged (12.5);
    h.now = 3000;
    h.tab->document().toggleSkip (2);
    ASSERT_TRUE (save());
    ASSERT_TRUE (reload());
    EXPECT_DOUBLE_EQ ((double) h.track (0)["start"], 12.5);
    EXPECT_FALSE ((bool) h.track (0)["auto"]);
    EXPECT_TRUE ((bool) h.track (2)["skip"]);

    h.tab->document().undo();
    h.tab->document().undo();
    ASSERT_TRUE (save());
    ASSERT_TRUE (reload());
    // Undo has to remove the property, since a stored 0 would still be a start. For the skip, a
    // missing value and false are equally good.
    EXPECT_FALSE (h.track (0).hasProperty ("start"));
    EXPECT_FALSE ((bool) h.track (2).getProperty ("skip", false));

    // Redo replays the older edit first, so the start is 12.5 again while track 2 stays unskipped.
    h.tab->document().redo();
    ASSERT_TRUE (save());
    ASSERT_TRUE (reload());
    EXPECT_DOUBLE_EQ ((double) h.track (0)["start"], 12.5);
    EXPECT_FALSE ((bool) h.track (2).getProperty ("skip", false));
}

TEST (TabRealTool, ASkipTickedDuringTheFirstAnalysisKeepsTheAnalysis)
{
    TabHarness h;
    h.temp.setEnv ("ELVANE_CLI", ELVANE_BIN);
    for (int k = 1; k <= 3; ++k)
        ASSERT_TRUE (writeTestWav (
            h.album.getChildFile ("0" + juce::String (k) + " Song " + juce::String (k) + ".wav"), 20.0, 22050.0));

    // The first state has no analysis; the analysis starts at once and the skip box is ticked while
    // it runs (or while the state that ends it is read), before its results reach the tab.
    h.tab->openTarget (h.album, {}, {}, h.out);
    // Waiting for a busy job list instead of an idle one catches the tab between its first state
    // and the end of the analysis.
    ASSERT_TRUE (runUntil ([&] { return h.tab->document().isLoaded() && h.tab->jobList().isBusy(); }, 60000))
        << h.tab->getStatusBar().statusText();
    ASSERT_FALSE ((bool) h.tab->document().model().state["exists"]);
    ASSERT_EQ (h.tab->document().model().numTracks(), 3);
    // The y is 36 + 44 + 22 = 102: one whole row of 44 is passed and half of the next added, which
    // lands in the middle of the row with index 1.
    const juce::Point<float> skipBox { 20.0f, 36.0f + 44.0f * 1 + 22.0f };
    h.list().mouseDown (mouseAt (h.list(), skipBox));
    h.list().mouseUp (mouseAt (h.list(), skipBox));
    ASSERT_TRUE ((bool) h.track (1)["skip"]);

    ASSERT_TRUE (runUntil ([&] { return h.idle() && (bool) h.tab->document().model().state["exists"]; }, 60000))
        << h.tab->getStatusBar().statusText();
    EXPECT_TRUE ((bool) h.track (1)["skip"]);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_GT (h.track (i)["candidates"].size(), 0) << i;
        EXPECT_GE (Model::startOf (h.track (i)), 0.0) << i;
    }
    h.tab->selectTrack (1);
    ASSERT_NE (h.button (U ("▶ 구간 듣기")), nullptr);
    EXPECT_TRUE (h.button (U ("▶ 구간 듣기"))->isEnabled());

    h.ticks (12);
    ASSERT_TRUE (runUntil ([&] { return h.idle() && !h.tab->document().hasUnsavedEdits(); }, 20000))
        << h.tab->getStatusBar().statusText();
    // Reads the file on disk, not the tab's model: a save that carried the skip but lost the
    // candidates would show up here.
    const auto saved = juce::JSON::parse (h.out.getChildFile (".elvane/config.json"));
    ASSERT_TRUE (saved.isObject());
    EXPECT_TRUE ((bool) saved["tracks"][1]["skip"]);
    for (int i = 0; i < 3; ++i)
        EXPECT_GT (saved["tracks"][i]["candidates"].size(), 0) << i;

    // What the tool reports next has both, and the analysis that it keeps.
    h.tab->jobList().reloadState ({});
    ASSERT_TRUE (runUntil ([&] { return h.idle(); }, 20000));
    EXPECT_TRUE ((bool) h.tab->document().model().state["exists"]);
    EXPECT_TRUE ((bool) h.track (1)["skip"]);
    EXPECT_GT (h.track (0)["candidates"].size(), 0);
}

namespace
{
// Searches depth first, starting with the component itself, and returns the first match or null.
// The component tree keeps ownership, so the pointer is good only while the tab lives.
template <typename T>
T* findChild (juce::Component& c)
{
    if (auto* t = dynamic_cast<T*> (&c))
        return t;
    for (auto* child : c.getChildren())
        if (auto* t = findChild<T> (*child))
            return t;
    return nullptr;
}

/** How much redder than green the picture is on average. */
double redOverGreen (const juce::Image& image)
{
    // Samples one pixel in eight each way, so a 1920 x 1080 picture gives 240 x 135 = 32400
    // samples. An empty picture gives 0 instead of a division by zero.
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.getHeight(); y += 8)
        for (int x = 0; x < image.getWidth(); x += 8, ++n)
        {
            const auto c = image.getPixelAt (x, y);
            sum += (double) c.getRed() - (double) c.getGreen();
        }
    return n > 0 ? sum / n : 0;
}

/** Fewer changed pixels than this are no line of text. */
constexpr int minTextPixels = 500;

/** How many pixels of two pictures differ; every pixel of the larger when their sizes differ. */
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    // Returning here also keeps the loops below, which run over the size of the first picture,
    // from reading outside the second.
    if (a.getBounds() != b.getBounds())
        return juce::jmax (a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight());
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly), pb (b, juce::Image::BitmapData::readOnly);
    int n = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            n += pa.getPixelColour (x, y) != pb.getPixelColour (x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST (TabRealTool, ADroppedCoverAndATypedSubtitleReachTheInlinePreview)
{
    TabHarness h;
    h.temp.setEnv ("ELVANE_CLI", ELVANE_BIN);
    for (int k = 1; k <= 2; ++k)
        ASSERT_TRUE (
            writeTestWav (h.album.getChildFile ("0" + juce::String (k) + " Artist - Song " + juce::String (k) + ".wav"),
                          20.0,
                          22050.0));
    h.tab->openTarget (h.album, {}, {}, h.out);
    ASSERT_TRUE (runUntil ([&] { return h.tab->document().isLoaded() && h.idle(); }, 60000))
        << h.tab->getStatusBar().statusText();
    h.tab->addToDesktop (0);
    h.tab->setVisible (true);
    auto* pane = findChild<PreviewPane> (*h.tab);
    auto* panel = findChild<VideoPanel> (*h.tab);
    ASSERT_NE (pane, nullptr);
    ASSERT_NE (panel, nullptr);
    // Gives a null image on a timeout, so the validity check after each call covers both a preview
    // that never settled and one that has no picture.
    auto still = [&]
    {
        const bool drawn = runUntil ([&] { return !pane->isWaiting() && !pane->isDrawing() && h.idle(); }, 30000);
        return drawn ? pane->image() : juce::Image();
    };
    const auto before = still();
    ASSERT_TRUE (before.isValid()) << pane->errorText();
    EXPECT_EQ (before.getWidth(), 1920);

    // A red cover, named as cameras name their files: the tool's still takes its colours from it.
    juce::Image red (juce::Image::RGB, 600, 600, false);
    red.clear (red.getBounds(), juce::Colour (0xffd01010));
    const auto photo = h.temp.folder().getChildFile ("PHOTO.JPG");
    {
        // The inner block closes the stream, which flushes the JPEG to disk before the drop hands
        // its path to the tab.
        juce::FileOutputStream out (photo);
        ASSERT_TRUE (juce::JPEGImageFormat().writeImageToStream (red, out));
    }
    h.tab->filesDropped ({ photo.getFullPathName() }, 10, 10);
    // Lets the drop take effect first; otherwise still() could find the pane at rest and return
    // the old picture.
    test::pump (50);
    const auto covered = still();
    ASSERT_TRUE (covered.isValid()) << pane->errorText();
    // A picture filled with the cover's colour would score about 208 - 16 = 192, so a margin of 5
    // asks for a slight tint only.
    EXPECT_GT (redOverGreen (covered), redOverGreen (before) + 5.0);
    EXPECT_TRUE (h.out.getChildFile (".elvane/cover.jpg").existsAsFile());

    panel->subtitle.setText ("Live at Dawn", true);
    test::pump (50); // the editor reports its change from the message loop
    EXPECT_TRUE (pane->isWaiting()) << "typing waits before it redraws";
    const auto typed = still();
    ASSERT_TRUE (typed.isValid()) << pane->errorText();
    // The subtitle is drawn into the still: a line of text, some thousand pixels of a 1080p picture.
    const int changed = differingPixels (typed, covered);
    RecordProperty ("subtitlePixels", changed);
    EXPECT_GT (changed, minTextPixels) << "the typed subtitle did not change the still";
    EXPECT_TRUE (pane->errorText().isEmpty()) << pane->errorText();
    EXPECT_TRUE (juce::JSON::parse (h.out.getChildFile (".elvane/.preview_inline.json"))["config"]["video"]["subtitle"]
                 == "Live at Dawn");
    h.tab->removeFromDesktop();
}
