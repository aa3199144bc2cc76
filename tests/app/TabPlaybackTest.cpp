// Preview playback of the whole tab against the scripted tool, and the existing-output question.
#include "TabFullFixture.h"

using namespace elvane;
using namespace elvane::tabfull;

// An album section is widened by the fade on both sides: start 40 with the default 2.5 s fade and
// 30 s length gives 37.5 to 72.5. A start of 1 would begin at -1.5, so it begins at 0 and still
// ends at 1 + 30 + 2.5 = 33.5. In single mode the lead is first_fade_sec and nothing is added at
// the end: 10 - 0.5 = 9.5 and 10 + 45 = 55, although fade_sec is 4.
TEST (TabPlayback, SectionBoundsInBothModes)
{
    struct Case
    {
        const char* config;
        // An explicit start is used as it is; otherwise pick chooses among the candidates,
        // counting from 1 and defaulting to the first. Pick 2 of [40,80] is 80, so the section
        // runs from 80 - 4 = 76 to 80 + 20 + 4 = 104. Pick 3 of a single candidate gives no
        // section.
        const char* track;
        double from, to; // from < 0: nothing to play
    } cases[] = {
        { R"({"defaults":{"fade_sec":2.5,"seg_sec":30}})", R"({"start":1})", 0.0, 33.5 },
        { R"({"defaults":{}})", R"({"candidates":[40,80]})", 37.5, 72.5 },
        { R"({"defaults":{"fade_sec":4,"seg_sec":20}})", R"({"pick":2,"candidates":[40,80]})", 76.0, 104.0 },
        { R"({"mode":"single","defaults":{"first_fade_sec":0.5,"fade_sec":4,"seg_sec":45}})",
          R"({"start":10})",
          9.5,
          55.0 },
        // A single file's highlight is 45 s unless the configuration says otherwise, as the tool's.
        { R"({"mode":"single","defaults":{}})", R"({"candidates":[20]})", 19.5, 65.0 },
        { R"({"defaults":{}})", R"({"pick":3,"candidates":[20]})", -1.0, -1.0 },
    };
    for (auto& c : cases)
    {
        const auto b = TabPlayback::sectionBounds (juce::JSON::parse (c.config), juce::JSON::parse (c.track));
        if (c.from < 0)
        {
            EXPECT_FALSE (b.has_value()) << c.track;
            continue;
        }
        // Stops the test when there are no bounds, since the lines below dereference the optional.
        ASSERT_TRUE (b.has_value()) << c.track;
        EXPECT_DOUBLE_EQ (b->getStart(), c.from) << c.config << " " << c.track;
        EXPECT_DOUBLE_EQ (b->getEnd(), c.to) << c.config << " " << c.track;
    }
    // The number is padded to two digits, as the preview files on disk are named.
    EXPECT_EQ (TabRecipes::previewFileName (3), "preview_03.wav");
    EXPECT_EQ (TabRecipes::previewFileName (12), "preview_12.wav");
}

TEST_F (TabFull, AnotherPlayerTakesTheOutputAndTheDeviceIdlesAfterTheLastStop)
{
    const auto wav = home.folder().getChildFile ("a.wav");
    ASSERT_TRUE (writeWav (wav, 1.0));
    auto& a = newTab();
    auto& b = newTab();
    // Shortens the delay between the last stop and closing the device, so the wait further down is
    // brief. It is set before anything plays.
    shared->idleCloseMs = 30;

    // The last two arguments are the start and end in seconds; a negative end means play to the
    // end of the file.
    a.playback().playFile (wav, 0.2, -1.0);
    EXPECT_TRUE (a.playback().isPlaying());
    EXPECT_TRUE (shared->holdsAudio (&a));

    b.playback().playFile (wav, 0.0, 0.5);
    EXPECT_FALSE (a.playback().isPlaying()) << "the tab that lost the output stops";
    EXPECT_TRUE (b.playback().isPlaying());
    EXPECT_TRUE (shared->holdsAudio (&b));
    // Handing the output from one tab to the other is no idle moment: the first tab has stopped,
    // but no closing of the device is pending.
    EXPECT_FALSE (shared->idleClosePending());

    // The demo player is another owner: it pauses the tab's section, and the section pauses it.
    b.getPlayer().setSource (wav, "0:00 One");
    b.getPlayer().toggle();
    EXPECT_FALSE (b.playback().isPlaying() && !b.getPlayer().isPlaying());
    EXPECT_TRUE (b.getPlayer().isPlaying());
    b.playback().playFile (wav, 0.0, -1.0);
    EXPECT_FALSE (b.getPlayer().isPlaying());

    b.playback().toggle(); // Space while something plays stops it
    EXPECT_FALSE (b.playback().isPlaying());
    // With no owner left the countdown to closing starts. The device is closed when it runs out,
    // not at the stop itself, which is why the test waits before it looks at deviceOpen().
    EXPECT_EQ (shared->currentAudioOwner(), nullptr);
    EXPECT_TRUE (shared->idleClosePending());
    ASSERT_TRUE (test::runUntil ([&] { return !shared->idleClosePending(); }));
    EXPECT_FALSE (shared->deviceOpen());

    const auto broken = home.folder().getChildFile ("broken.wav");
    // Plain text under an audio name: the file exists but cannot be decoded, so nothing starts and
    // the status bar names the file in red.
    broken.replaceWithText ("no audio");
    a.playback().playFile (broken, 0.0, -1.0);
    EXPECT_FALSE (a.playback().isPlaying());
    EXPECT_EQ (a.getStatusBar().statusText(), U ("재생 못 함: ") + "broken.wav");
    EXPECT_EQ (a.getStatusBar().statusColour(), MainComponent::red);
}

TEST_F (TabFull, PlaybackEndsAtTheSectionEndOrTheFileEnd)
{
    const auto wav = home.folder().getChildFile ("long.wav");
    // Long enough that a stop soon after 1.5 s can come from the end time and not from running out
    // of audio.
    ASSERT_TRUE (writeWav (wav, 60.0));
    auto& t = newTab();

    t.playback().playFile (wav, 1.0, 1.5);
    EXPECT_TRUE (shared->deviceOpen());
    ASSERT_TRUE (test::runUntil ([&] { return !t.playback().isPlaying(); }, 20000))
        << "a minute of audio, stopped by the end time";
    EXPECT_EQ (shared->currentAudioOwner(), nullptr);

    // Half a second before the end with no end time, so here the file itself has to end the
    // playback.
    t.playback().playFile (wav, 59.5, -1.0);
    ASSERT_TRUE (test::runUntil ([&] { return !t.playback().isPlaying(); }, 20000)) << "the end of the file stops it";

    // The demo plays to its end and comes back to the start, ready to play again.
    auto& player = t.getPlayer();
    // The player needs a size before the click, because the click position is worked out from the
    // timeline's bounds.
    player.setBounds (0, 0, 900, 44);
    player.setSource (wav, "0:00 One\n0:30 Two");
    // A click on the timeline seeks in proportion to its width: 58.5 / 60 of the way along is 58.5
    // s. The check below allows 0.2 s either way, as a pixel covers a stretch of time.
    player.mouseDown (
        test::mouseAt (player,
                       { (float) player.getTimeline().getX() + (float) player.getTimeline().getWidth() * 58.5f / 60.0f,
                         (float) player.getTimeline().getCentreY() }));
    EXPECT_NEAR (player.getPosition(), 58.5, 0.2);
    player.toggle();
    EXPECT_TRUE (player.isPlaying()) << "more than 0.2 s before the end: plays from there";
    // The button's text going back to its resting label marks the end of the demo; the state and
    // the position are checked after that.
    ASSERT_TRUE (test::runUntil ([&] { return player.getButton().getButtonText() == U ("▶ Elvane 듣기"); }, 20000));
    EXPECT_FALSE (player.isPlaying());
    EXPECT_DOUBLE_EQ (player.getPosition(), 0.0);
}

TEST_F (TabFull, JoinsPlayTheToolsPreviewOfTheActiveTrack)
{
    // Rows 0 and 2 are skipped: row 3 is the second active track.
    auto& t = open (album, "[preview]\n[state]\n" + albumState (4, { 0, 2 }));
    // Of four rows, 1 and 3 are active, so row 3 has the number 2 in both the file name and the
    // --at argument. The file is written here because the scripted preview section has no steps
    // that would produce it.
    ASSERT_TRUE (writeWav (out.getChildFile (".elvane/preview_02.wav"), 0.5));

    t.selectTrack (0);
    t.trackViews().joins.onClick();
    // Leaves time for a job to show up in the call log, so an empty log means that none was
    // started.
    test::pump (50);
    EXPECT_TRUE (fake.calls().isEmpty()) << "a skipped track has no joins";

    t.selectTrack (3);
    t.trackViews().joins.onClick();
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && t.playback().isPlaying(); }));
    EXPECT_EQ (calls(), juce::StringArray ("preview ALBUM --out OUT --progress json --at 2"));

    // Row 1 is the first active track. Its preview_01.wav was not written, so the tool's run ends
    // normally and the playback after it fails, with the name of the file it looked for.
    t.selectTrack (1);
    t.trackViews().joins.onClick();
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && !t.playback().isPlaying(); }));
    EXPECT_EQ (t.getStatusBar().statusText(), U ("재생 못 함: ") + "preview_01.wav")
        << "the first active track's joins";

    // Space while the demo plays stops it; the next Space plays the current section.
    ASSERT_TRUE (writeWav (album.getChildFile ("04.wav"), 20.0));
    t.selectTrack (3);
    t.getPlayer().setSource (out.getChildFile (".elvane/preview_02.wav"), {});
    t.getPlayer().toggle();
    ASSERT_TRUE (t.getPlayer().isPlaying());
    // One toggle stops the demo and starts nothing in its place; it takes a second one to play the
    // section.
    t.playback().toggle();
    EXPECT_FALSE (t.getPlayer().isPlaying());
    EXPECT_FALSE (t.playback().isPlaying());
    t.playback().toggle();
    EXPECT_TRUE (t.playback().isPlaying());
    EXPECT_TRUE (shared->holdsAudio (&t));
}

TEST_F (TabFull, KeepExistingHoldsForTheChainAndTheNextChainAsksAgain)
{
    juce::String files;
    for (int i = 1; i <= 7; ++i)
        files << (i > 1 ? "," : "") << "\"/o/Blue Album/out_" << i << ".wav\"";
    // The "if ask" sections answer a call made with --if-exists ask: they report existing files
    // and exit with 3, which opens the question. The plain sections serve the calls with another
    // choice. Video has an "if ask" section too, so a choice that was not carried along the chain
    // would bring up a second question.
    auto& t = open (album,
                    "[render if ask]\nout {\"event\":\"exists\",\"files\":[" + files
                        + "]}\nexit 3\n"
                          "[render]\n[video if ask]\nout {\"event\":\"exists\",\"files\":[\"/o/v.mp4\"]}\nexit "
                          "3\n[video]\n[state]\n"
                        + albumState (2));

    t.recipeList().render (true);
    ASSERT_TRUE (test::runUntil ([&] { return test::openQuestion() != nullptr; }));
    EXPECT_EQ (t.getStatusBar().statusText(), U ("렌더") + U (" — 이미 있는 결과물을 어떻게 할지 고르기"));
    EXPECT_EQ (test::openQuestion()->getNumButtons(), 3);
    test::openQuestion()->triggerButtonClick (U ("기존 파일 보관"));

    // Four calls: the render that asked, the same render again with the answer, the video with
    // that answer from the start, and the state read at the end.
    ASSERT_TRUE (test::runUntil ([&] { return idle (t) && calls().size() == 4; }));
    EXPECT_EQ (calls(),
               juce::StringArray ({ "render ALBUM --out OUT --progress json --if-exists ask",
                                    "render ALBUM --out OUT --progress json --if-exists keep",
                                    "video ALBUM --out OUT --progress json --if-exists keep",
                                    "state ALBUM --out OUT" }));
    EXPECT_EQ (t.getStatusBar().statusText(), U ("끝 — ") + out.getFullPathName());
    EXPECT_EQ (test::openQuestion(), nullptr);

    // The next chain starts from "ask" again; cancelling ends it with nothing more run.
    fake.callLog().deleteFile();
    t.recipeList().render (false);
    ASSERT_TRUE (test::runUntil ([&] { return test::openQuestion() != nullptr; }));
    test::openQuestion()->triggerButtonClick (U ("취소"));
    ASSERT_TRUE (test::runUntil ([&] { return test::openQuestion() == nullptr && idle (t); }));
    // Gives a wrongly continued chain time to make another call before the log is compared.
    test::pump (50);
    EXPECT_EQ (calls(), juce::StringArray ("render ALBUM --out OUT --progress json --if-exists ask"));
    EXPECT_EQ (t.getStatusBar().statusText(), U ("렌더") + U (" 취소함 — 기존 결과물 그대로"));
    EXPECT_EQ (t.getStatusBar().statusColour(), MainComponent::amber);
    // The choice is empty again after a chain, which is what makes the next one start from "ask".
    EXPECT_TRUE (t.jobList().existingChoice().isEmpty());
}

// File names are listed without their folders, one to a line after two spaces, for both kinds of
// path separator. Seven files give five names and an ellipsis line; an empty list or a value that
// is no array gives an empty text.
TEST (TabExisting, ListsTheFirstFiveNames)
{
    struct Case
    {
        const char* files;
        const char* list;
    } cases[] = {
        { R"(["/o/a.wav","/o/b.mp3","/o/c.mp4","/o/d.png","/o/e.mp4","/o/f.wav","/o/g.wav"])",
          "\n  a.wav\n  b.mp3\n  c.mp4\n  d.png\n  e.mp4\n  …" },
        { R"(["/o/x/Demo Elvane.wav"])", "\n  Demo Elvane.wav" },
        { R"(["C:\\out\\a.wav","plain.mp3"])", "\n  a.wav\n  plain.mp3" },
        { R"([])", "" },
        { R"("not a list")", "" },
    };
    for (auto& c : cases)
        EXPECT_EQ (TabJobs::existingList (juce::JSON::parse (juce::String::fromUTF8 (c.files))),
                   juce::String::fromUTF8 (c.list))
            << c.files;
}
