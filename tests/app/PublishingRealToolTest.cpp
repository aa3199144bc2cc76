// A label's whole publishing round against the real companion tool: a preset saved from one album and
// applied to another, the outro's release info drawn as the QR card, and a YouTube title and
// description that carry the links, the chapters and the credits. The views are saved as images when
// ELVANIST_SNAPSHOT_DIR names a folder.
#include "TabFullFixture.h"
#include "TabHarness.h"
#include "model/ConfigJson.h"
#include "tab/TabProject.h"
#include "tab/TabPublishing.h"
#include "video/CardsView.h"
#include "video/EditorWindow.h"
#include "video/PreviewRules.h"
#include "video/YoutubeView.h"
#include "video/presets/Presets.h"

using namespace elvane;
using namespace elvane::test;

namespace
{
// Names run "01 Artist - Song 1.wav", "02 Artist - Song 2.wav" and so on, and the tests below look
// for those song titles in the description. The leading zero is fixed, so the two-digit form holds
// up to nine tracks. The first file that can't be written ends the loop with false.
bool makeAlbum (const juce::File& folder, int tracks)
{
    folder.createDirectory();
    for (int k = 1; k <= tracks; ++k)
        if (!writeTestWav (folder.getChildFile ("0" + juce::String (k) + " Artist - Song " + juce::String (k) + ".wav"),
                           16.0,
                           22050.0))
            return false;
    return true;
}
} // namespace

// The values are set in a first tab, saved as a preset and applied in a second tab on another
// album. The cards, the still and the description are then all made from that second tab.
TEST (PublishingRealTool, APresetTravelsToAnotherAlbumWhoseCardsAndDescriptionFollow)
{
    TabHarness h;
    h.temp.setEnv ("ELVANE_CLI", ELVANE_BIN);
    // The preset folder lies under the harness's root, so the preset saved here is kept with this
    // test's own files.
    h.temp.setEnv ("ELVANE_PRESET_DIR", h.root.getChildFile ("presets").getFullPathName());
    ASSERT_TRUE (makeAlbum (h.album, 2));
    h.tab->openTarget (h.album, {}, {}, h.out);
    // A loaded document alone isn't enough, since jobs may still be running. The edits below start
    // only when the tab is idle as well.
    ASSERT_TRUE (runUntil ([&] { return h.tab->document().isLoaded() && h.idle(); }, 60000))
        << h.tab->getStatusBar().statusText();

    // This is a pointer into the document's live configuration, so the two properties set on it
    // change what savePreset finds there. It is null if the configuration has no video object,
    // hence the check before use.
    auto* video = h.tab->document().model().config["video"].getDynamicObject();
    ASSERT_NE (video, nullptr) << "the tool gives every configuration its video object";
    video->setProperty ("template", "cinema");
    video->setProperty ("artist", "Label A");
    h.tab->publishing().setYoutubeField ("links", "https://shop.example/blue");
    h.tab->publishing().setYoutubeField ("credits", "Mix: B");
    h.tab->publishing().savePreset ("Label A");
    ASSERT_TRUE (presets::exists ("Label A")) << h.tab->getStatusBar().statusText();

    // Another album in a tab of its own.
    const auto red = h.root.getChildFile ("Red Album");
    const auto redOut = h.root.getChildFile ("red-out");
    ASSERT_TRUE (makeAlbum (red, 3));
    // The second tab uses the same shared state as the first. It is declared after the harness and
    // is therefore destroyed before it.
    MainComponent tab (*h.shared);
    tab.setSize (1280, 820);
    tab.openTarget (red, {}, {}, redOut);
    ASSERT_TRUE (runUntil ([&] { return tab.document().isLoaded() && !tab.jobList().isBusy(); }, 60000))
        << tab.getStatusBar().statusText();
    tab.publishing().applyPreset ("Label A");
    EXPECT_EQ (tab.getStatusBar().statusText(), U ("프리셋 적용: ") + "Label A");
    // This test set the template in the first tab only. The second album is expected to get it
    // from the preset.
    EXPECT_EQ (tab.document().model().config["video"]["template"].toString(), "cinema");

    CardsView cards (&tab.port());
    cards.setLookAndFeel (&h.shared->laf); // the snapshot in the application's typefaces
    cards.setSize (980, CardsView::heightFor (980));
    // The second argument sends the change notification, so the view reacts as it does to typing.
    // The pump that follows runs the message loop to deliver it, and only then is the value read
    // back from the publishing side.
    cards.fields[0].editor->setText ("M3 Hall 1 A-01", true);
    cards.fields[1].editor->setText ("1,000 Yen", true);
    pump (30);
    EXPECT_EQ (tab.publishing().cardValue ("outro", "event").toString(), "M3 Hall 1 A-01");
    tabfull::saveSnapshot (cards, "cards-view-wide");
    // The component refers to the look and feel without owning it, so the link is undone while
    // both still exist.
    cards.setLookAndFeel (nullptr);

    // The QR card, drawn by the tool from the configuration as it is now.
    PreviewRules::Still still;
    still.source = red;
    still.outDir = redOut;
    still.sideFile = tab.document().source().workDir().getChildFile (".preview_inline.json");
    still.png = tab.document().source().workDir().getChildFile ("release.png");
    still.kind = "card_release";
    // The side file holds the configuration for the still, including the event and price typed
    // above. It has to be on disk before the tool starts.
    ASSERT_TRUE (configjson::write (still.sideFile, tab.document().configForPreview()));
    juce::ChildProcess tool;
    // The rules give only the arguments, while ChildProcess takes the executable as the first
    // element. That is why the path is inserted at index 0.
    auto argv = PreviewRules::stillArgs (still);
    argv.insert (0, ELVANE_BIN);
    ASSERT_TRUE (tool.start (argv));
    tool.waitForProcessToFinish (60000);
    EXPECT_EQ (tool.getExitCode(), 0u);
    const auto image = juce::ImageFileFormat::loadFrom (still.png);
    // An image that can't be loaded has a width of 0, so this check also fails when the tool wrote
    // no readable picture.
    EXPECT_EQ (image.getWidth(), 1920) << still.png.getFullPathName();
    if (const char* dir = std::getenv ("ELVANIST_SNAPSHOT_DIR"))
        still.png.copyFileTo (juce::File (dir).getChildFile ("card-release-still.png"));

    // The description carries the preset's links and credits and the album's chapters.
    YoutubeView youtube (&tab.port());
    youtube.setLookAndFeel (&h.shared->laf);
    youtube.setSize (980, 680);
    // The field's text must turn up in the title, so the notification is needed here too: it makes
    // the view ask again with the new value.
    youtube.fields[0].editor->setText ("M3", true);
    // A title may already be there from before the edit. Only when the view is neither asking nor
    // waiting does the title belong to the text just typed.
    ASSERT_TRUE (
        runUntil ([&] { return youtube.title().isNotEmpty() && !youtube.isAsking() && !youtube.isWaiting(); }, 30000))
        << youtube.errorText();
    EXPECT_TRUE (youtube.title().contains ("M3")) << youtube.title();
    EXPECT_TRUE (youtube.description().contains ("https://shop.example/blue")) << youtube.description();
    EXPECT_TRUE (youtube.description().contains ("Mix: B")) << youtube.description();
    // The chapter list begins at the start of the video, so its first time stamp stands for the
    // chapters.
    EXPECT_TRUE (youtube.description().contains ("0:00")) << youtube.description();
    // A triggered click is posted to the message loop rather than handled at once. Without the
    // pump the clipboard would be read before the button acts.
    youtube.copyDescription.triggerClick();
    pump (20);
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), youtube.description());
    tabfull::saveSnapshot (youtube, "youtube-view-wide");
    youtube.setLookAndFeel (nullptr);
}

// Here the views sit in their own windows, which receive the look and feel through their
// constructors, so nothing is set or cleared by hand.
TEST (PublishingRealTool, ASingleFilesWindowsShowItsCardsAndDescription)
{
    TabHarness h;
    h.temp.setEnv ("ELVANE_CLI", ELVANE_BIN);
    const auto song = h.root.getChildFile ("Song.wav");
    ASSERT_TRUE (writeTestWav (song, 16.0, 22050.0));
    h.tab->openTarget (song, {}, {}, h.out);
    ASSERT_TRUE (runUntil ([&] { return h.tab->document().isLoaded() && h.idle(); }, 60000))
        << h.tab->getStatusBar().statusText();

    CardsWindow cards (&h.tab->port(), h.shared->laf);
    EXPECT_EQ (cards.getName(), U ("Elvanist — 인트로·엔딩"));
    // The window is checked before any resize, so this is the width its view gets on opening.
    EXPECT_EQ (cards.view().getWidth(), CardsView::windowLimits.width);
    tabfull::saveSnapshot (cards.view(), "cards-window-single");

    YoutubeWindow youtube (&h.tab->port(), h.shared->laf);
    EXPECT_EQ (youtube.getName(), U ("Elvanist — 유튜브 설명란"));
    auto& view = youtube.view();
    ASSERT_TRUE (runUntil ([&] { return view.title().isNotEmpty() && !view.isAsking(); }, 30000)) << view.errorText();
    tabfull::saveSnapshot (view, "youtube-window-single");
}

// The round is: load three tracks, drop one, save to a package, delete the output folder and open
// the package in a new tab. The description must then follow the saved project, with two tracks
// and the album's own name.
TEST (PublishingRealTool, AReopenedPackageWhoseWorkFolderIsGoneDescribesItsOwnAlbum)
{
    TabHarness h;
    h.temp.setEnv ("ELVANE_CLI", ELVANE_BIN);
    ASSERT_TRUE (makeAlbum (h.album, 3));
    h.tab->openTarget (h.album, {}, {}, h.out);
    ASSERT_TRUE (runUntil ([&] { return h.tab->document().isLoaded() && h.idle(); }, 60000))
        << h.tab->getStatusBar().statusText();
    h.tab->document().deleteTracks ({ 1 }); // "Song 2" leaves the album
    const auto package = h.root.getChildFile ("Blue.elvpack");
    // The replacement answers at once with the package path, so the save goes on without a file
    // chooser.
    h.tab->projectSide().chooseTarget = [&] (const juce::File&, std::function<void (const juce::File&)> chosen)
    { chosen (package); };
    // Three states are kept apart: -1 until the callback has run, then 0 for a failed save or 1
    // for a good one. With a plain bool the wait couldn't tell a failure from a save still under
    // way.
    int saved = -1;
    h.tab->projectSide().saveProject (false, [&] (bool ok) { saved = ok ? 1 : 0; });
    ASSERT_TRUE (runUntil ([&] { return saved >= 0 && !h.tab->projectSide().isSaving() && h.idle(); }, 60000));
    ASSERT_EQ (saved, 1) << h.tab->getStatusBar().statusText();
    // The tab goes before its output folder does, so no open document still relies on the files
    // being deleted.
    h.tab.reset();
    ASSERT_TRUE (h.out.deleteRecursively());

    // Reopened: the description view is made from the first state, as the shell makes it, before the
    // project's configuration has reached the tool.
    MainComponent tab (*h.shared);
    // Declared after the tab, the view is destroyed first, while the port it was given still
    // exists.
    std::unique_ptr<YoutubeView> youtube;
    tab.onStateLoaded = [&]
    {
        // The callback can come again for later states. The check keeps the view made at the first
        // one, which is the case under test.
        if (youtube == nullptr)
            youtube = std::make_unique<YoutubeView> (&tab.port());
    };
    ASSERT_TRUE (tab.projectSide().openProjectFile (package));
    ASSERT_TRUE (runUntil (
        [&]
        {
            // The view can be current for the early state, before the project has been applied.
            // Waiting for the status text as well puts the end of the wait after the project was
            // loaded.
            return tab.document().isLoaded() && !tab.jobList().isBusy() && youtube != nullptr && youtube->isCurrent()
                   && tab.getStatusBar().statusText().startsWith (U ("프로젝트를 불러옴"));
        },
        90000))
        << tab.getStatusBar().statusText();
    // A change from the project's configuration may still be held back by the view's debounce.
    // After this pause such a request has had time to start, and the next wait sees it through.
    pump (YoutubeView::debounceMs + 200);
    ASSERT_TRUE (runUntil ([&] { return youtube->isCurrent(); }, 30000)) << youtube->errorText();
    EXPECT_EQ (tab.document().model().numTracks(), 2);
    EXPECT_FALSE (youtube->title().contains ("audio")) << youtube->title();
    EXPECT_TRUE (youtube->title().contains ("Blue")) << youtube->title();
    // "Song 2" was deleted before the save and "Song 3" was kept, so the pair shows that the
    // edited track list came back and not the folder's original three files.
    EXPECT_FALSE (youtube->description().contains ("Song 2")) << youtube->description();
    EXPECT_TRUE (youtube->description().contains ("Song 3")) << youtube->description();
}
