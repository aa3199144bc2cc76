// Every screen at the smallest size its window allows, in Korean, Japanese and English: each label's
// and button's text is whole in the font it is drawn with, and the video panel gets its height before
// the preview. The pictures are kept in ELVANIST_SNAPSHOT_DIR when set.
#include "app/ElvanistApp.h"
#include "app/HelpOverlay.h"
#include "app/Shell.h"
#include "tab/TabLayout.h"
#include "ui/InspectorTabs.h"
#include "video/CardsView.h"
#include "video/EditorWindow.h"
#include "video/EditorWindows.h"
#include "video/PreviewPane.h"
#include "video/VideoPanel.h"
#include "video/VideoView.h"
#include "video/YoutubeView.h"

#include "SpineFixtures.h"
#include "TabFullFixture.h"
#include "support/FakeTool.h"
#include "support/MessageLoop.h"
#include "support/TextFit.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// Without the folder variable this does nothing, and the text checks run just the same.
void keep (juce::Component& c, const juce::String& name)
{
    const auto dir = juce::SystemStats::getEnvironmentVariable ("ELVANIST_SNAPSHOT_DIR", {});
    if (dir.isEmpty())
        return;
    const auto image = c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    const auto out = juce::File (dir).getChildFile (name + ".png");
    // A FileOutputStream appends to a file that exists, so a picture from an earlier run has to go
    // first.
    out.deleteFile();
    juce::FileOutputStream stream (out);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

/** The window's smallest size, from its own limits. */
void toMinimum (juce::ResizableWindow& w)
{
    // A failed ASSERT leaves only this helper, not the test that called it. The window then keeps
    // its size and the test goes on with a recorded failure.
    auto* limits = w.getConstrainer();
    ASSERT_NE (limits, nullptr);
    w.setSize (limits->getMinimumWidth(), limits->getMinimumHeight());
}

// A modal component counts only once it is on the desktop, so the wait for a box doesn't end on
// one that has no window yet.
juce::Component* frontModal()
{
    auto* c = juce::Component::getCurrentlyModalComponent();
    return c != nullptr && c->isOnDesktop() ? c : nullptr;
}

void closeModal()
{
    // One box may lie over another, so this repeats until none is modal. The short pump lets the
    // closing finish before the next look.
    while (auto* box = juce::Component::getCurrentlyModalComponent())
    {
        box->exitModalState (0);
        test::pump (20);
    }
}

// The search goes depth first and returns the first match, or null if there is none. The parent
// itself isn't tested, only what lies below it.
template <typename T>
T* findIn (juce::Component& parent)
{
    for (auto* c : parent.getChildren())
    {
        if (auto* t = dynamic_cast<T*> (c))
            return t;
        if (auto* inner = findIn<T> (*c))
            return inner;
    }
    return nullptr;
}
} // namespace

TEST (Screens, EveryTextIsWholeAtTheSmallestSizesInEveryLanguage)
{
    // Everything is built anew for each language: home, tool, window and tabs. Nothing stored
    // under one language reaches the next.
    for (const auto lang : { Lang::ko, Lang::ja, Lang::en })
    {
        const juce::String code = langCode (lang);
        SCOPED_TRACE (code);
        test::SpineHome home;
        test::FakeTool fake { home.home };
        // The environment must be set before the window is built, because the language is taken up
        // then. The assertion on currentLang() further down confirms it.
        home.home.setEnv ("ELVANE_LANG", code);
        home.home.setEnv ("ELVANE_NO_NOTIFY", "1");
        home.home.setEnv ("ELVANE_OUT_ROOT", home.dir.getChildFile ("outputs").getFullPathName());
        const auto album = home.dir.getChildFile ("Blue");
        const auto song = home.dir.getChildFile ("Song.flac");
        album.createDirectory();
        // The content doesn't matter, since the fake tool answers for this file from its script.
        song.replaceWithText ("not really audio");
        // A state request that names the song gets the single-file answer, any other state request
        // gets an album of three tracks, and every other command just succeeds.
        fake.script ("[state if " + song.getFullPathName() + "]\n" + tabfull::singleState + "[state]\n"
                     + tabfull::albumState (3) + "[*]\nexit 0\n");

        ElvanistApp::Window window (false);
        auto& shell = *window.shell();
        auto& laf = shell.shared.laf;
        ASSERT_EQ (currentLang(), lang);
        toMinimum (window);

        // The pump lets pending layout settle before the picture and the measuring. Each cut text
        // is added as a failure of its own that doesn't stop the test, so one run lists them all.
        auto check = [&] (juce::Component& root, const juce::String& screen)
        {
            test::pump (50);
            keep (root, screen + "-" + code);
            for (const auto& cut : test::cutTexts (root, laf))
                ADD_FAILURE() << code << " " << screen << ": " << cut.describe();
        };

        check (shell, "start");

        shell.openAlbum (album);
        auto* albumTab = shell.activeTab();
        ASSERT_TRUE (test::runUntil ([&] { return albumTab->document().isLoaded() && !albumTab->jobList().isBusy(); }));
        auto& inspector = albumTab->panels().inspector();
        // The count is fixed so that a page added or removed is noticed here. The loop itself
        // visits whatever pages there are.
        ASSERT_EQ (inspector.getNumPages(), 4);
        for (int i = 0; i < inspector.getNumPages(); ++i)
        {
            inspector.select (i);
            check (shell, "album-page" + juce::String (i + 1));
        }
        // The inspector had the height first: the preview is at its least.
        EXPECT_EQ (findIn<PreviewPane> (*albumTab)->getHeight(), TabLayout::previewLeast);

        // The video window at its smallest, on the album.
        shell.showVideo ("elvane");
        auto* video = shell.videoView();
        ASSERT_NE (video, nullptr);
        // The view is content inside a window of its own, so that window is reached through the
        // view's parents.
        auto* videoWindow = video->findParentComponentOfClass<juce::DocumentWindow>();
        toMinimum (*videoWindow);
        check (*video, "video-window");
        videoWindow->setVisible (false);

        shell.showSettings();
        auto* settings = shell.settingsView();
        ASSERT_NE (settings, nullptr);
        check (*settings, "settings");
        settings->findParentComponentOfClass<juce::DocumentWindow>()->setVisible (false);

        // The questions and the file chooser.
        struct Box
        {
            // Each entry pairs the name used for the picture with the action that opens the box.
            const char* name;
            std::function<void()> open;
        } boxes[] = {
            { "question-makeall", [&] { shell.makeAllAsk(); } },
            { "question-existing",
              [&]
              { albumTab->jobList().onAskExisting (juce::JSON::parse (R"(["Blue_ELVANE.wav","Blue_ELVANE.mp3"])")); } },
            { "question-preset", [&] { albumTab->publishing().savePresetAsk(); } },
            { "chooser", [&] { albumTab->choosers().album(); } },
        };
        // The boxes come one after another, as frontModal() sees only the current one. One left
        // open would be checked in place of the next.
        for (auto& b : boxes)
        {
            b.open();
            ASSERT_TRUE (test::runUntil ([] { return frontModal() != nullptr; }, 5000)) << b.name;
            check (*frontModal(), b.name);
            closeModal();
        }

        // A single file: its panel beside the preview, and its editors in windows of their own.
        shell.addTab ({});
        // The song gets a new tab, so the album's tab stays open and activeTab() now means the
        // single file's.
        shell.openAlbum (song);
        auto* single = shell.activeTab();
        ASSERT_TRUE (test::runUntil ([&] { return single->document().isLoaded() && !single->jobList().isBusy(); }));
        check (shell, "single");
        {
            // Every row of the video panel shows, the cover tile at its full height.
            auto* panel = findIn<VideoPanel> (*single);
            ASSERT_NE (panel, nullptr);
            // Hidden children are skipped, because their bounds needn't lie inside the panel. A
            // visible row reaching past the edge would be cut off in the window.
            for (auto* c : panel->getChildren())
                if (c->isVisible())
                {
                    EXPECT_TRUE (panel->getLocalBounds().contains (c->getBounds())) << c->getBounds().toString();
                }
            EXPECT_GE (panel->cover.getHeight(), 90);
        }
        shell.editors().showCards (&single->port());
        auto* cards = shell.editors().cardsWindow();
        ASSERT_NE (cards, nullptr);
        toMinimum (*cards);
        check (cards->view(), "cards-window");
        shell.editors().showYoutube (&single->port());
        auto* youtube = shell.editors().youtubeWindow();
        ASSERT_NE (youtube, nullptr);
        toMinimum (*youtube);
        check (youtube->view(), "youtube-window");
        // The editor windows were given this tab's port, so they are closed while the tab still
        // exists.
        shell.editors().closeAll();

        // Help: every item's text stays inside its column (Japanese ran past the box).
        shell.showHelp();
        test::pump (50);
        auto* help = findIn<HelpOverlay> (shell);
        ASSERT_NE (help, nullptr);
        keep (shell, "help-" + code);
        // Titles are measured in the font made here, so the check holds only as long as the
        // overlay draws them in the same one.
        const juce::Font bold (13.5f, juce::Font::bold);
        for (const auto& [title, text] : HelpOverlay::items())
        {
            // Half a pixel is allowed for rounding in the text layout.
            EXPECT_LE (HelpOverlay::textLayout (text, (float) help->textWidth()).getWidth(), help->textWidth() + 0.5f)
                << title;
            // Twelve pixels are kept free between title and text: a column of 120 allows a title
            // of at most 108.
            EXPECT_LE (bold.getStringWidthFloat (title), (float) help->titleColumn() - 12.0f) << title;
        }
        EXPECT_TRUE (shell.getLocalBounds().contains (help->box()));
    }
}
