// The video window: its button table, binding to tabs, its still requests and what its buttons do,
// against the scripted fake tool; the shell's window and hooks.
#include "video/VideoView.h"
#include "TabFullFixture.h"
#include "app/Shell.h"
#include "video/VideoButtons.h"

using namespace elvane;
using namespace elvane::tabfull;

// Feeds a table of inputs to VideoButtons::compute and compares each button's visibility and
// enabled state with a string of seven digits, then checks the line that lists finished outputs.
// Being shown and being enabled are worked out separately: in the single file rows hidden buttons
// are still enabled, so a caller has to apply both.
TEST (VideoButtons, TableByKindAndTabType)
{
    // currentLang gives a reference to a setting shared with other code, so the old value is kept
    // here and put back at the end. The test uses only EXPECT checks, because a failing ASSERT
    // would return early and leave English switched on.
    const auto saved = currentLang();
    currentLang() = Lang::en;
    struct Case
    {
        const char* name;
        // Filled by position. In the rows with a tab, the seventh value decides video only, the
        // eighth export, the ninth timestamps and the tenth youtube: the second row has true,
        // true, false, true there, and digits 2, 3, 5 and 6 of its enabled string read 1, 1, 0, 1.
        // Without a tab nothing is enabled, even though the last row has true in tenth place.
        VideoButtons::Input in;
        // visible / enabled of: primary, video only, export, output folder, timestamps, youtube, redraw
        const char* visible;
        // For example, 0001101 in the row without a track turns the primary button off while
        // output folder, timestamps and redraw stay on. The row with a running job has no track
        // either, yet its first digit is 1, because the primary button then stops the job.
        const char* enabled;
        const char* primary;
    } cases[] = {
        { "album, the Elvane video",
          { true, true, false, false, "elvane", true, false, true, true, false },
          "1111111",
          "1011101",
          "Make Elvane video (render + video + thumbnail)" },
        { "album, a card makes the Elvane video",
          { true, true, false, false, "card_tracklist", true, true, true, false, true },
          "1111111",
          "1111011",
          "Make Elvane video (render + video + thumbnail)" },
        { "album, thumbnail: no export",
          { true, true, false, false, "thumb", true, false, false, true, false },
          "1001111",
          "1001101",
          "Make thumbnail" },
        { "album, this track without a track",
          { true, true, false, false, "single", false, false, false, true, false },
          "1011111",
          "0001101",
          "Make this track's video (+ thumbnail)" },
        { "album, vertical track",
          { true, true, false, false, "single_v", true, false, true, false, false },
          "1011111",
          "1011001",
          "Make vertical video of this track" },
        { "album while a job runs: stop, the rest off",
          { true, true, false, true, "shorts", false, false, false, true, false },
          "1011111",
          "1001101",
          "■ Stop job" },
        { "single file: only Redraw",
          { true, true, true, false, "single", true, false, true, false, true },
          "0000001",
          "1011011",
          "Make landscape video (+ thumbnail)" },
        { "single file thumbnail",
          { true, true, true, false, "thumb_single", true, false, false, false, false },
          "0000001",
          "1001001",
          "Make thumbnail" },
        { "no tab",
          { false, false, false, false, "elvane", false, false, false, false, true },
          "1001011",
          "0000000",
          "Make Elvane video (render + video + thumbnail)" },
    };
    for (auto& c : cases)
    {
        const auto b = VideoButtons::compute (c.in);
        // The order here has to match the digit order of the table; a swapped pair would compare
        // one button's flags with another's expectation.
        const VideoButtons::Button* all[] = { &b.primary,    &b.videoOnly, &b.exportAe, &b.outFolder,
                                              &b.timestamps, &b.youtube,   &b.redraw };
        juce::String visible, enabled;
        for (int i = 0; i < 7; ++i)
        {
            visible << (all[i]->visible ? "1" : "0");
            enabled << (all[i]->enabled ? "1" : "0");
        }
        EXPECT_EQ (visible, c.visible) << c.name;
        EXPECT_EQ (enabled, c.enabled) << c.name;
        // One expected label contains a character outside ASCII, so the literal has to be decoded
        // as UTF-8 before the comparison.
        EXPECT_EQ (b.primary.text, juce::String::fromUTF8 (c.primary)) << c.name;
    }

    // An output counts only when its path is not empty: the mp3 key is present but empty and is
    // left out, while the other three are listed.
    EXPECT_EQ (VideoButtons::outputsLine (
                   juce::JSON::parse (R"({"wav":"/o/a.wav","mp3":"","mp4":"/o/a.mp4","thumbnail":"/o/t.jpg"})")),
               juce::String::fromUTF8 ("Outputs: WAV  ·  Elvane video  ·  Thumbnail"));
    // Keys with empty paths give the same text as no state at all, which the next check passes as
    // an empty var.
    EXPECT_EQ (VideoButtons::outputsLine (juce::JSON::parse (R"({"wav":"","shorts":""})")), "No outputs yet");
    EXPECT_EQ (VideoButtons::outputsLine ({}), "No outputs yet");
    currentLang() = saved;
}

// Fixture for the window tests. It scripts the fake tool's answers for one album and one single
// file, opens tabs on them, and reads back from the call log which stills a view asked for.
class VideoWindow : public TabFull
{
protected:
    // The conditional section has to stay ahead of the plain one, or the album's state would
    // answer for the song too. The album state also names x.wav as its render, which is what
    // enables the video only button later on.
    VideoWindow()
    {
        // The first section that matches answers: the single file's before any other state.
        fake.script ("[state if " + song.getFullPathName() + "]\n" + singleState + "[state]\n"
                     + albumState (3, {}, album.getChildFile ("x.wav").getFullPathName()));
    }

    // Returns only after the document has loaded and the tab is idle, so a test can bind a view at
    // once without start-up calls still running. The check is an EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    MainComponent& openAlbum()
    {
        auto& t = newTab();
        t.openTarget (album, {}, {}, out);
        EXPECT_TRUE (test::runUntil ([&] { return t.document().isLoaded() && idle (t); }));
        return t;
    }
    MainComponent& openSong()
    {
        auto& t = newTab();
        // The song gets an output folder of its own, apart from the album's, so previews of the
        // two tabs do not land in the same place.
        t.openTarget (song, {}, {}, home.folder().getChildFile ("out-song"));
        EXPECT_TRUE (test::runUntil ([&] { return t.document().isLoaded() && idle (t); }));
        return t;
    }
    // A redraw first waits and then draws, so both flags have to be clear before the log or the
    // preview files are read. The result is false if that takes too long, which is why callers
    // wrap it in ASSERT_TRUE.
    bool settled (VideoView& v)
    {
        return test::runUntil ([&] { return !v.isDrawing() && !v.isWaiting(); }, 10000);
    }
    /** The still calls so far, as the kind-or-card part and what follows the progress arguments. */
    juce::StringArray stills() const
    {
        // Each call is cut down in steps: everything through "--out " goes, then the output path
        // up to the next space, then all from " --json" on. What remains is for example "--kind
        // elvane --track 2". Text after "--progress json" is added back, so an unexpected extra
        // argument would show up in the comparison. The output path must not contain a space.
        juce::StringArray s;
        for (auto& c : calls())
            if (c.startsWith ("still "))
                s.add (c.fromFirstOccurrenceOf ("--out ", false, false)
                           .fromFirstOccurrenceOf (" ", false, false)
                           .upToFirstOccurrenceOf (" --json", false, false)
                       + c.fromFirstOccurrenceOf ("--progress json", false, false));
        return s;
    }
};

TEST_F (VideoWindow, RebindingKeepsAKindBothTabsHaveAndFallsBackOtherwise)
{
    auto& album1 = openAlbum();
    auto& single = openSong();
    VideoView view (*shared);
    view.bind (&album1.port());
    EXPECT_EQ (view.getKinds().size(), 10u);
    EXPECT_EQ (view.currentKind(), "elvane");
    // Both tabs offer "shorts", so it has to survive the change of tab instead of being reset to
    // the single file's first kind.
    view.setKind ("shorts");
    view.bind (&single.port());
    EXPECT_EQ (PreviewRules::keysOf (view.getKinds()), juce::StringArray ({ "single", "shorts", "thumb_single" }));
    EXPECT_EQ (view.currentKind(), "shorts");
    for (auto* b : shownButtons (view))
        EXPECT_EQ (b, &view.redrawButton) << b->getButtonText();

    view.bind (&album1.port());
    view.setKind ("single_v");
    // An unknown key is ignored and leaves the current kind in place.
    view.setKind ("no_such_kind");
    EXPECT_EQ (view.currentKind(), "single_v");
    view.bind (&single.port());
    // "single_v" is an album kind that the single file lacks, so the view falls back to the first
    // of the three single file kinds.
    EXPECT_EQ (view.currentKind(), "single");

    // The bound tab closes: everything turns off and the preview asks for a project.
    view.bind (&album1.port());
    // The album was opened first, so this erases its tab while the view is still bound to it. The
    // album1 reference must not be used from here on.
    tabs.erase (tabs.begin());
    view.refreshButtons();
    EXPECT_EQ (view.boundTab(), nullptr);
    EXPECT_FALSE (view.primary.isEnabled());
    EXPECT_FALSE (view.redrawButton.isEnabled());
    // With no tab the line is empty, unlike a tab without outputs, which would read "No outputs
    // yet".
    EXPECT_TRUE (view.outputsLine().isEmpty());
}

TEST_F (VideoWindow, StillsNameTheCardOrKindAndTheTrackForEveryKind)
{
    auto& t = openAlbum();
    // Tracks are counted from 0 here but from 1 on the tool's command line, so index 1 appears as
    // "--track 2" below.
    t.selectTrack (1);
    // Clears the calls made while the tab was opening, so the first entry in the log is the view's
    // own first still.
    fake.callLog().deleteFile();
    VideoView view (*shared);
    view.bind (&t.port());
    ASSERT_TRUE (settled (view));
    // Waiting after every change gives each kind its own entry in the log. The "card_" prefix is
    // turned into a "--card" argument, the other keys are passed with "--kind".
    for (auto* kind : { "thumb", "card_title", "single_v" })
    {
        view.setKind (kind);
        ASSERT_TRUE (settled (view));
    }
    EXPECT_EQ (stills(),
               juce::StringArray ({ "--kind elvane --track 2",
                                    "--kind thumb --track 2",
                                    "--card title --track 2",
                                    "--kind single_v --track 2" }));
    const auto call = calls()[0];
    EXPECT_TRUE (call.contains ("--json OUT/.elvane/.preview_edit.json --png OUT/.elvane/preview_elvane.png"));
    // Both sides are written out by the same JSON function, so only content is compared and not
    // the file's layout. The still has to be drawn from the edited configuration the tab holds at
    // that moment.
    EXPECT_EQ (juce::JSON::toString (juce::JSON::parse (out.getChildFile (".elvane/.preview_edit.json")), true),
               juce::JSON::toString (t.document().configForPreview(), true));

    // A track change redraws only the per-track kinds; an edit redraws any kind.
    fake.callLog().deleteFile();
    view.tabSelectionChanged();
    EXPECT_TRUE (view.isWaiting());
    ASSERT_TRUE (settled (view));
    view.setKind ("thumb");
    ASSERT_TRUE (settled (view));
    view.tabSelectionChanged();
    EXPECT_FALSE (view.isWaiting());
    view.tabEdited();
    EXPECT_TRUE (view.isWaiting());
    ASSERT_TRUE (settled (view));
    // One still for the track change under "single_v", one for switching to "thumb" and one for
    // the edit. The second track change adds none.
    EXPECT_EQ (stills().size(), 3);
}

TEST_F (VideoWindow, ButtonsMakeTheKindsJobStopItAndCopyTheTimes)
{
    auto& t = openAlbum();
    VideoView view (*shared);
    view.bind (&t.port(), "card_tracklist");
    ASSERT_TRUE (settled (view));
    EXPECT_EQ (view.primary.getButtonText(), U ("Elvane 영상 만들기 (렌더 + 영상 + 썸네일)"));
    EXPECT_TRUE (view.videoOnly.isVisible());
    EXPECT_TRUE (view.videoOnly.isEnabled()) << "the state names a rendered WAV";

    // Copying the chapter times: the state's text on the clipboard, and a message until the kind changes.
    view.timestamps.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return view.messageText().isNotEmpty(); }));
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "0:00 01. Track 1\n0:30 02. Track 2");
    EXPECT_EQ (view.messageText(), U ("타임스탬프 복사됨 — 유튜브 설명란에 붙여넣으면 챕터로 나뉨"));
    view.setKind ("card_title");
    EXPECT_FALSE (view.messageText().isEmpty()) << "the shell choosing a kind keeps the message";
    // Clicks the second chip as a user would. Unlike setKind called from code, a click on a chip
    // clears the message.
    view.mouseUp (test::mouseAt (view, view.chipLayout().chips[1].getCentre().toFloat()));
    EXPECT_EQ (view.currentKind(), "shorts");
    EXPECT_TRUE (view.messageText().isEmpty());

    // A card's primary button makes the whole Elvane video; while it runs, the button stops it.
    fake.script ("[render]\npid\nsleep 20000\n[state if " + song.getFullPathName() + "]\n" + singleState + "[state]\n"
                 + albumState (3));
    view.setKind ("card_release");
    fake.callLog().deleteFile();
    view.primary.triggerClick();
    // Waits for the command to reach the log as well as for the job to be marked running, so that
    // the stop below meets a render that has really started.
    ASSERT_TRUE (test::runUntil ([&] { return t.jobList().isRunning() && fake.commands().contains ("render"); }));
    view.refreshButtons();
    EXPECT_EQ (view.primary.getButtonText(), U ("■ 작업 중지"));
    EXPECT_TRUE (view.primary.isEnabled());
    EXPECT_FALSE (view.exportAe.isEnabled());
    EXPECT_FALSE (view.videoOnly.isEnabled());
    view.primary.triggerClick();
    ASSERT_TRUE (test::runUntil ([&] { return !t.jobList().isBusy(); }));
    view.refreshButtons();
    EXPECT_EQ (view.primary.getButtonText(), U ("Elvane 영상 만들기 (렌더 + 영상 + 썸네일)"));
    EXPECT_FALSE (view.youtube.isEnabled()) << "no description view yet";
}

// Goes through the real shell: the view is created on first use, follows the selected tab, and
// hears edits only from the tab it is bound to.
TEST_F (VideoWindow, ShellOpensItOnTheSelectedTabAndForwardsOnlyThatTabsHooks)
{
    Shell shell (false);
    auto* a = shell.addTab (album);
    ASSERT_TRUE (test::runUntil ([&] { return a->document().isLoaded() && idle (*a); }));
    auto* b = shell.addTab (song);
    ASSERT_TRUE (test::runUntil ([&] { return b->document().isLoaded() && idle (*b); }));
    EXPECT_EQ (shell.videoView(), nullptr);

    // The song was added last, so the album is selected explicitly; showVideo binds to the
    // selected tab.
    shell.select (shell.indexOf (a));
    shell.showVideo ("thumb");
    auto* view = shell.videoView();
    ASSERT_NE (view, nullptr);
    auto* window = view->findParentComponentOfClass<juce::DocumentWindow>();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), U ("Elvanist — 영상"));
    EXPECT_TRUE (window->isVisible());
    EXPECT_EQ (view->boundTab(), &a->port());
    EXPECT_EQ (view->currentKind(), "thumb");
    EXPECT_EQ (view->getWidth(), VideoView::width);
    ASSERT_TRUE (settled (*view));

    // Hooks of the other tab don't reach it; the bound tab's edits do, also while the window is hidden.
    window->setVisible (false);
    // The hooks are called directly, as a tab would call them after an edit. The unbound tab goes
    // first, while the view is settled, so any waiting could only come from its hook.
    b->onEdited();
    EXPECT_FALSE (view->isWaiting());
    a->onEdited();
    EXPECT_TRUE (view->isWaiting());
    ASSERT_TRUE (settled (*view));

    // Selecting the single file's tab binds the window to it; its own "Open larger" shows the kind.
    shell.select (shell.indexOf (b));
    EXPECT_EQ (view->boundTab(), &b->port());
    EXPECT_EQ (view->currentKind(), "single"); // "thumb" is not among a single file's kinds
    ASSERT_TRUE (settled (*view));
    // The hook both switches the kind and brings back the window that was hidden above.
    b->onShowVideo ("shorts");
    EXPECT_EQ (view->currentKind(), "shorts");
    EXPECT_TRUE (window->isVisible());
    ASSERT_TRUE (settled (*view));
}
