// The YouTube view against the scripted tool: fields stored as typed, one request after typing stops,
// the answer shown, failures in red with the last good answer kept; and style presets from the tab.
#include "video/YoutubeView.h"
#include "TabFullFixture.h"
#include "base/brand/LookAndFeel.h"
#include "tab/TabPublishing.h"
#include "video/CardsView.h"
#include "video/presets/Presets.h"

using namespace elvane;
using namespace elvane::tabfull;

namespace
{
// A single \n ends a line of the fake's script, while \\n stays an escape inside the JSON text and
// becomes a line break only when the answer is parsed.
const juce::String answer =
    "[describe]\nout {\"event\":\"done\",\"title\":\"[M3 Elvane] Blue\",\"description\":\"links\\n0:00 "
    "01. Track 1\"}\n";
} // namespace

class YoutubeViewTest : public TabFull
{
protected:
    int describes() const { return fake.commands().indexOf ("describe") < 0 ? 0 : count ("describe"); }
    // Counts exact matches among the commands the fake tool has been given, so a test can tell one
    // request from two.
    int count (const juce::String& command) const
    {
        int n = 0;
        for (auto& c : fake.commands())
            n += c == command ? 1 : 0;
        return n;
    }
    /** A view whose first request has been answered. */
    std::unique_ptr<YoutubeView> view (MainComponent& t)
    {
        auto v = std::make_unique<YoutubeView> (&t.port());
        // Exactly one request must have been made, with none running or due, so that the tests can
        // count on from 1.
        EXPECT_TRUE (test::runUntil ([&] { return describes() == 1 && !v->isAsking() && !v->isWaiting(); }, 10000));
        return v;
    }
};

TEST_F (YoutubeViewTest, TypingAsksOnceAfterTheLastKeystrokeAndStoresTheTextAsTyped)
{
    auto& t = open (album, "[state]\n" + albumState (2) + answer);
    fake.script (answer);
    auto v = view (t);
    EXPECT_EQ (v->title(), "[M3 Elvane] Blue");
    EXPECT_EQ (v->description(), "links\n0:00 01. Track 1");
    const auto call = calls()[0];
    // calls() shows the album and output paths as ALBUM and OUT, which keeps the expected line
    // independent of the temporary folder.
    EXPECT_EQ (call, "describe ALBUM --out OUT --json OUT/.elvane/.preview_youtube.json --progress json");
    // The configuration reaches the tool through this side file, so the request can describe edits
    // that are not saved yet.
    EXPECT_TRUE (out.getChildFile (".elvane/.preview_youtube.json").loadFileAsString().contains ("\"config\""));

    int edits = 0;
    t.onEdited = [&] { ++edits; };
    auto& event = *v->fields[0].editor;
    // Each text replaces the whole field and sends its change message, as typing would. The last
    // character takes three bytes in UTF-8, so the text has to go through fromUTF8.
    for (auto* typed : { "M", "M3", "M3\xe7\xa7\x8b" })
    {
        event.setText (juce::String::fromUTF8 (typed), true);
        test::pump (60); // quicker than the wait
        EXPECT_EQ (describes(), 1) << typed;
    }
    EXPECT_TRUE (test::runUntil ([&] { return describes() == 2 && !v->isAsking(); }, 5000));
    // Waiting for the second request only proves that it came; pumping on gives a surplus third
    // one time to show up.
    test::pump (700);
    EXPECT_EQ (describes(), 2) << "one request for the whole word";
    EXPECT_EQ (t.document().model().config["youtube"]["event"].toString(), juce::String::fromUTF8 ("M3\xe7\xa7\x8b"));
    // Each of the three texts is an edit of its own although they share one request: the pause
    // holds back the asking, not the storing.
    EXPECT_EQ (edits, 3);

    t.publishing().setYoutubeField ("event", juce::String::fromUTF8 ("M3\xe7\xa7\x8b"));
    EXPECT_EQ (edits, 3) << "the same text is no edit";
    v->fields[3].editor->setText ("  Mix: B\n", true);
    test::pump (20);
    EXPECT_EQ (t.publishing().youtubeField ("credits"), "  Mix: B\n") << "not trimmed";
    // The callback writes to a local variable of this test, so it must be gone before that
    // variable is.
    t.onEdited = nullptr;
}

TEST_F (YoutubeViewTest, AnswersAndFailuresAsTheToolGivesThem)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    // The tool reports the error as an event and exits with 1; the line shown must carry the
    // event's message, not the exit code.
    fake.script ("[describe]\nout {\"event\":\"error\",\"msg\":\"no analysis yet\"}\nexit 1\n");
    auto v = view (t);
    EXPECT_TRUE (v->title().isEmpty()) << "the title area keeps Making the title…";
    EXPECT_EQ (v->errorText(), U ("미리보기 실패: ") + "no analysis yet");

    // The rows run in order on one view, so each expects what the rows before it left behind.
    const struct
    {
        int code;
        const char* last;
        juce::String title, description, error;
    } steps[] = {
        { 0, R"({"event":"done","title":"T1","description":"D1"})", "T1", "D1", "" },
        { 2, "", "T1", "D1", U ("미리보기 실패: ") + "2" },
        { -2, "", "T1", "D1", U ("미리보기 실패: ") + "2" },
        { 0, R"({"event":"progress","pct":50})", "T1", "D1", U ("미리보기 실패: ") + "0" },
        { 0, R"({"event":"done","title":"T2"})", "T2", "", "" },
    };
    // done() is handed an exit code and a last line directly, without a process. Code 2 without a
    // message shows the number. Code -2 changes nothing, so the error still says 2. Code 0 with a
    // mere progress event is a failure too and shows 0. An answer without a description empties
    // the old one instead of leaving D1 beside the title T2.
    for (const auto& s : steps)
    {
        v->done (s.code, s.last);
        EXPECT_EQ (v->title(), s.title) << s.code << " " << s.last;
        EXPECT_EQ (v->description(), s.description) << s.code << " " << s.last;
        EXPECT_EQ (v->errorText(), s.error) << s.code << " " << s.last;
    }

    // A full answer first, because the last row left the description empty and there would be
    // nothing to tell the two copies apart.
    v->done (0, R"({"event":"done","title":"T3","description":"D3"})");
    v->copyTitle.triggerClick();
    test::pump (20);
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "T3");
    EXPECT_EQ (v->messageText(), U ("제목 복사됨"));
    v->copyDescription.triggerClick();
    test::pump (20);
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "D3");
}

TEST_F (YoutubeViewTest, WithoutAConfigurationNothingIsAsked)
{
    // This tab has opened nothing, so there is no configuration to send; the view must stay empty
    // instead of running the tool.
    auto& t = newTab();
    YoutubeView v (&t.port());
    test::pump (100);
    EXPECT_EQ (describes(), 0);
    EXPECT_TRUE (v.title().isEmpty());
}

TEST_F (YoutubeViewTest, BothLayoutsKeepEveryControlInside)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    YoutubeView v (&t.port());
    // The height comes from heightFor() for the same width, so this also checks that it agrees
    // with the layout: a height too small for a narrow view would push controls out of it.
    for (int width : { 980, 640, 420 })
    {
        v.setSize (width, YoutubeView::heightFor (width));
        expectTidy (v, "width " + juce::String (width));
        EXPECT_GE (v.fields[3].editor->getHeight(), 80) << width;
    }
}

class TabPresets : public TabFull
{
protected:
    // Presets go into the temporary home, so the tests see only those they save themselves.
    // Setting it in the constructor puts it in place before a test body runs.
    TabPresets() { home.setEnv ("ELVANE_PRESET_DIR", home.folder().getChildFile ("presets").getFullPathName()); }
};

TEST_F (TabPresets, SavedAppliedUndoneAndRefusedWhileTheTabWorks)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    auto* video = new juce::DynamicObject();
    video->setProperty ("template", "cinema");
    video->setProperty ("artist", "Label A");
    // Written straight into the configuration, without an edit of the document. The var shares
    // ownership of the object, so it needs no delete.
    t.document().model().config.getDynamicObject()->setProperty ("video", juce::var (video));
    t.publishing().setYoutubeField ("links", "https://shop.example");

    auto& pub = t.publishing();
    // A slash cannot be part of a file name, so the preset is stored, listed and reported as
    // Label_A.
    pub.savePreset ("Label/A");
    EXPECT_EQ (t.getStatusBar().statusText(),
               U ("프리셋 저장: ") + "Label_A — " + U ("☰ 스타일 프리셋에서 다른 앨범에 적용"));
    // The blanks around the name are dropped before the slash is replaced, so this is Label_A
    // again and the text says overwritten.
    pub.savePreset (" Label/A ");
    EXPECT_TRUE (t.getStatusBar().statusText().startsWith (U ("프리셋 덮어씀: ") + "Label_A"));
    pub.savePreset ("  ");
    // Still one name: the second save replaced the first and the blank name saved nothing.
    EXPECT_EQ (presets::names(), juce::StringArray ("Label_A"));

    // Another album: applying is one edit, undone like any other.
    const auto red = home.folder().getChildFile ("Red Album");
    ASSERT_TRUE (red.createDirectory());
    auto& other = open (red, "[state]\n" + albumState (3));
    // The test moves this clock by hand, because the time between two edits decides whether they
    // share an undo step.
    double now = 0;
    other.document().clock = [&] { return now; };
    other.document().model().config.getDynamicObject()->setProperty (
        "video", juce::JSON::parse (R"({"template":"pop","artist":"Red"})"));
    // The change above went past the document; marking it dirty records it, so that there is a
    // state with "pop" to return to.
    other.document().markDirty();
    const int steps = other.document().undoCount();
    now += 5000; // a step of its own, not merged into the one before
    other.publishing().applyPreset ("Label_A");
    EXPECT_EQ (other.getStatusBar().statusText(), U ("프리셋 적용: ") + "Label_A");
    EXPECT_EQ (other.document().model().config["video"]["template"].toString(), "cinema");
    EXPECT_EQ (other.document().model().config["video"]["artist"].toString(), "Label A");
    EXPECT_EQ (other.publishing().youtubeField ("links"), "https://shop.example");
    EXPECT_GT (other.document().undoCount(), steps);
    // A single undo must bring back "pop". Had the preset merged into the step before it, the same
    // undo would have gone past the state that holds this template.
    other.document().undo();
    EXPECT_EQ (other.document().model().config["video"]["template"].toString(), "pop");

    other.publishing().applyPreset ("Nobody");
    EXPECT_EQ (other.getStatusBar().statusText(), U ("프리셋을 읽지 못함: ") + "Nobody");
    EXPECT_EQ (other.getStatusBar().statusColour(), MainComponent::red);

    // While a job of the tab runs, applying does nothing.
    const auto go = home.folder().getChildFile ("go");
    // The fake's analysis holds until the file go exists, so the job is certain to be running when
    // the preset is applied, however fast the machine is.
    fake.script ("[analyze]\nwait " + go.getFullPathName() + "\n[state]\n" + albumState (3));
    other.jobList().runCli ({ "analyze" }, "analyse", {}, true);
    ASSERT_TRUE (test::runUntil ([&] { return other.jobList().isRunning(); }, 5000));
    other.publishing().applyPreset ("Label_A");
    // The undo above left "pop", so seeing "cinema" here would mean the preset was applied during
    // the job.
    EXPECT_EQ (other.document().model().config["video"]["template"].toString(), "pop");
    // Lets the analysis end; the wait for idle then keeps the job from running on into the
    // teardown.
    go.create();
    EXPECT_TRUE (test::runUntil ([&] { return idle (other); }, 10000));
}

TEST_F (TabPresets, ASingleFileKeepsItsArtist)
{
    // The preset is saved with an artist, and an album takes that over, as the test above shows. A
    // tab opened on a single file must keep its own instead.
    auto& album1 = open (album, "[state]\n" + albumState (2));
    album1.document().model().config.getDynamicObject()->setProperty ("video",
                                                                      juce::JSON::parse (R"({"artist":"Label A"})"));
    album1.publishing().savePreset ("Look");

    auto& single = open (song, "[state]\n" + singleState);
    single.document().model().config.getDynamicObject()->setProperty ("video",
                                                                      juce::JSON::parse (R"({"artist":"Solo"})"));
    single.publishing().applyPreset ("Look");
    EXPECT_EQ (single.document().model().config["video"]["artist"].toString(), "Solo");
}

namespace
{
/** The fake's answer to `describe`: it keeps the side file it was given in `kept`, then answers. */
juce::String describing (const juce::File& kept, const juce::String& title, const juce::String& extra = {})
{
    // The description is the title followed by " text", so a test can tell which of the two was
    // copied. The extra script lines run before the answer goes out; "sleep 300" there delays it.
    return "[describe]\nkeep " + kept.getFullPathName() + "\n" + extra + "out {\"event\":\"done\",\"title\":\"" + title
           + "\",\"description\":\"" + title + " text\"}\n";
}
} // namespace

class YoutubeFollows : public YoutubeViewTest
{
protected:
    // The folder has to exist before the first request, since the fake puts its copies of the side
    // file there.
    YoutubeFollows() { kept.createDirectory(); }

    /** The configurations the describe calls were given, in order. */
    juce::Array<juce::var> asked() const
    {
        juce::Array<juce::var> out;
        // The copies are numbered from 1 without gaps, so the first missing number ends the list.
        // Call 1 is at index 0: asked()[2] is the configuration in 3.json.
        for (int n = 1; kept.getChildFile (juce::String (n) + ".json").existsAsFile(); ++n)
            out.add (juce::JSON::parse (kept.getChildFile (juce::String (n) + ".json"))["config"]);
        return out;
    }

    /** Waits until `calls` describe calls were made and answered, then for longer than the typing pause:
        no further call may follow. */
    void settle (YoutubeView& v, int calls, const char* after)
    {
        // Waits for at least this many calls, not exactly this many, so that a surplus one is
        // reported by the count below and not as a timeout.
        EXPECT_TRUE (test::runUntil ([&] { return asked().size() >= calls && v.isCurrent(); }, 10000)) << after;
        // A request that was still due would start within the typing pause; the 150 ms on top
        // leave it time to reach the fake.
        test::pump (YoutubeView::debounceMs + 150);
        EXPECT_EQ (asked().size(), calls) << after << ": one request for one change";
        EXPECT_TRUE (v.isCurrent()) << after;
    }

    // Both paths are built from the base fixture's home, which exists by then, and are set before
    // the constructor's body creates the folder.
    juce::File kept = home.folder().getChildFile ("kept");
    juce::File go = home.folder().getChildFile ("go");
};

// One view is followed through every kind of change. The number given to settle() is the total
// since the start, so each step adds exactly one, and the configuration of call n is at asked()[n
// - 1].
TEST_F (YoutubeFollows, EveryChangeOfWhatTheDescriptionIsMadeFromAsksAgain)
{
    // A new album: the view is made from the first state, while the analysis still runs; the album's
    // name from the tags arrives only with the state after it.
    auto unanalysed = albumState (2).replace ("\"exists\":true", "\"exists\":false");
    fake.script ("[state]\n" + unanalysed + "[analyze]\nwait " + go.getFullPathName() + "\n"
                 + describing (kept, "[Elvane] Artist - Blue Album"));
    auto& t = newTab();
    t.setAutoSaveOnTimer (false);
    t.openTarget (album, {}, {}, out);
    // Loaded and still running at once is the state wanted here: the configuration is there, but
    // the analysis is held back until go exists.
    ASSERT_TRUE (test::runUntil ([&] { return t.document().isLoaded() && t.jobList().isRunning(); }, 10000));
    YoutubeView v (&t.port());
    settle (v, 1, "the first request");
    EXPECT_EQ (v.title(), "[Elvane] Artist - Blue Album");

    const auto tagged = albumState (2).replace ("\"mode\":\"album\"", "\"mode\":\"album\",\"album\":\"Tagged\"");
    // The new script has to be in place before go lets the analysis end, because the state read
    // after it must already be the one with the album's name.
    fake.script ("[state]\n" + tagged + describing (kept, "[Elvane] Artist - Tagged"));
    go.create();
    ASSERT_TRUE (test::runUntil ([&] { return idle (t); }, 10000));
    settle (v, 2, "the analysis");
    EXPECT_EQ (asked()[1]["album"].toString(), "Tagged");
    EXPECT_EQ (v.title(), "[Elvane] Artist - Tagged");

    // An edit, its undo and its redo.
    double now = 0;
    // Each reading of the clock is 5000 later than the one before, so no two changes are close
    // enough to merge.
    t.document().clock = [&] { return now += 5000; }; // every change an undo step of its own
    t.document().toggleSkip (1);
    settle (v, 3, "an edit");
    EXPECT_TRUE ((bool) asked()[2]["tracks"][1]["skip"]);
    t.document().undo();
    settle (v, 4, "undo");
    // Undo must send the configuration as it was before the edit, not just ask again with the one
    // sent last.
    EXPECT_FALSE ((bool) asked()[3]["tracks"][1]["skip"]);
    t.document().redo();
    settle (v, 5, "redo");
    EXPECT_TRUE ((bool) asked()[4]["tracks"][1]["skip"]);

    // A preset: the fields show its texts, and the description is asked with them; undone, neither keeps them.
    home.setEnv ("ELVANE_PRESET_DIR", home.folder().getChildFile ("presets").getFullPathName());
    // Saved directly, without a tab, and with nothing but two YouTube texts. They belong to
    // fields[1] and fields[4].
    ASSERT_TRUE (
        presets::save ("Label", juce::JSON::parse (R"({"youtube":{"links":"https://shop.example","tags":"#x"}})")));
    t.publishing().applyPreset ("Label");
    // Checked before any waiting: the fields have to follow the configuration at once, whereas the
    // request comes only after the pause.
    EXPECT_EQ (v.fields[1].editor->getText(), "https://shop.example");
    EXPECT_EQ (v.fields[4].editor->getText(), "#x");
    settle (v, 6, "a preset");
    EXPECT_EQ (asked()[5]["youtube"]["links"].toString(), "https://shop.example");
    t.document().undo();
    // The undo has to reach the editor too. If the field kept the preset's link, the screen would
    // differ from the configuration that is asked with.
    EXPECT_EQ (v.fields[1].editor->getText(), "");
    settle (v, 7, "the preset undone");
    EXPECT_EQ (asked()[6]["youtube"]["links"].toString(), "");

    // A project's configuration restored: what the tool holds after it is what is asked.
    const auto restored = albumState (2).replace ("\"mode\":\"album\"", "\"mode\":\"album\",\"album\":\"Restored\"");
    fake.script ("[state]\n" + restored + describing (kept, "[Elvane] Artist - Restored"));
    // Cuts the configuration out of the state's text: what stands between "config": and ,"exists".
    // This works only while "exists" comes straight after the configuration in albumState().
    t.recipeList().restoreProject (juce::JSON::parse (restored.fromFirstOccurrenceOf ("\"config\":", false, false)
                                                          .upToFirstOccurrenceOf (",\"exists\"", false, false)),
                                   t.projectSide().packageFile());
    ASSERT_TRUE (test::runUntil ([&] { return idle (t); }, 10000));
    settle (v, 8, "a restore");
    EXPECT_EQ (asked()[7]["album"].toString(), "Restored");
    EXPECT_EQ (v.title(), "[Elvane] Artist - Restored");

    // A job's new state with the same configuration (a render that moved the chapters) asks again too.
    fake.script ("[state]\n" + restored + describing (kept, "[Elvane] Artist - Restored, new chapters"));
    t.jobList().reloadState ({});
    ASSERT_TRUE (test::runUntil ([&] { return idle (t); }, 10000));
    settle (v, 9, "a reload after a job");
    EXPECT_EQ (v.description(), "[Elvane] Artist - Restored, new chapters text");

    // Nothing changed, nothing asked.
    t.document().markDirty();
    // The total stays at 9, so the first wait is over at once and the pause after it is the real
    // check: no tenth request may come.
    settle (v, 9, "an edit that changed nothing");
}

TEST_F (YoutubeFollows, ACopyWaitsForTheAnswerThatIsDue)
{
    auto& t = open (album, "[state]\n" + albumState (2) + describing (kept, "T1"));
    t.setAutoSaveOnTimer (false);
    YoutubeView v (&t.port());
    settle (v, 1, "the first request");

    // Right after an edit the text shown is older than the configuration: the copy waits for the new one.
    fake.script (describing (kept, "T2", "sleep 300\n"));
    t.publishing().setYoutubeField ("about", "Booth A-01");
    // A known text in the clipboard shows whether the click copied anything before the new answer
    // was there.
    juce::SystemClipboard::copyTextToClipboard ("before");
    v.copyDescription.triggerClick();
    test::pump (20);
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "before") << "the old text went into the clipboard";
    EXPECT_EQ (v.messageText(), U ("설명란을 새로 만드는 중 — 다 되면 복사함"));
    // Only 20 ms have passed since the click, so the copy must have started the request itself.
    EXPECT_TRUE (v.isAsking()) << "asked at once, not after the typing pause";
    ASSERT_TRUE (test::runUntil ([&] { return juce::SystemClipboard::getTextFromClipboard() == "T2 text"; }, 10000));
    EXPECT_EQ (v.messageText(), U ("설명란 복사됨 — 유튜브 설명란에 붙여 넣으면 됨"));
    // One request for the first view and one for the edit: the request the copy brought forward
    // takes the place of the one that was due after the pause.
    EXPECT_EQ (asked().size(), 2);

    // Current again: the copy is at once.
    v.copyTitle.triggerClick();
    test::pump (20);
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "T2");

    // When the new answer fails, nothing is copied and the line says so.
    fake.script ("[describe]\nout {\"event\":\"error\",\"msg\":\"no tracks\"}\nexit 1\n");
    t.publishing().setYoutubeField ("about", "Booth A-02");
    v.copyDescription.triggerClick();
    test::pump (20);
    // Both have to end: the request, and the copy that hangs on it. A copy left waiting would go
    // off with some later answer.
    ASSERT_TRUE (test::runUntil ([&] { return !v.isAsking() && !v.isCopyWaiting(); }, 10000));
    // The title copied before is still there. "T2 text" would mean that the outdated description
    // was copied after the failure.
    EXPECT_EQ (juce::SystemClipboard::getTextFromClipboard(), "T2");
    // One line tells both that nothing was copied and why.
    EXPECT_EQ (v.errorText(), U ("복사 안 함") + " — " + U ("미리보기 실패: ") + "no tracks");
    EXPECT_EQ (v.description(), "T2 text") << "the last good answer stays on screen";
}

TEST_F (YoutubeViewTest, ATitlePastYoutubesLimitIsWarnedOfCountingCharacters)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    fake.script (answer);
    auto v = view (t);
    const juce::String autumn = juce::String::fromUTF8 ("\xe7\xa7\x8b"); // three bytes in UTF-8
    // A title of 100 characters passes and one of 101 is warned of. The last two rows settle what
    // is counted: 100 of the three-byte characters are 300 bytes and must still pass.
    const struct
    {
        juce::String title;
        bool warned;
    } cases[] = {
        { juce::String::repeatedString ("a", 100), false },
        { juce::String::repeatedString ("a", 101), true },
        { juce::String::repeatedString (autumn, 100), false },
        { juce::String::repeatedString (autumn, 101), true },
    };
    for (const auto& c : cases)
    {
        // toString() puts the title in quotes and escapes it, so it can be set into the JSON line
        // as it is.
        v->done (0, "{\"event\":\"done\",\"title\":" + juce::JSON::toString (c.title) + ",\"description\":\"d\"}");
        EXPECT_EQ (v->titleWarning().isNotEmpty(), c.warned) << c.title.length();
        if (c.warned)
        {
            // The warning names the real length in characters; a count of bytes would give 303 for
            // the second long title.
            EXPECT_TRUE (v->titleWarning().contains ("101"));
        }
    }
}

namespace
{
bool writeLogo (const juce::File& f, juce::Colour colour)
{
    f.getParentDirectory().createDirectory();
    // FileOutputStream appends to a file that exists, so an older picture has to go first.
    f.deleteFile();
    juce::Image img (juce::Image::ARGB, 4, 4, true);
    img.clear (img.getBounds(), colour);
    juce::FileOutputStream out (f);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (img, out);
}
} // namespace

TEST_F (TabPresets, UndoingAPresetBringsBackTheTabsOwnLogoFiles)
{
    const auto mine = home.folder().getChildFile ("mine.png"), labels = home.folder().getChildFile ("label.png");
    // Two colours give two files with different bytes; the comparisons below could not tell the
    // logos apart otherwise.
    ASSERT_TRUE (writeLogo (mine, juce::Colours::red) && writeLogo (labels, juce::Colours::blue));
    // The preset names its logo by path. toString() quotes and escapes that path for the JSON
    // text.
    ASSERT_TRUE (presets::save ("Label",
                                juce::JSON::parse (R"({"video":{"template":"pop","logo":)"
                                                   + juce::JSON::toString (labels.getFullPathName()) + "}}")));

    auto& t = open (album, "[state]\n" + albumState (2));
    double now = 0;
    t.document().clock = [&] { return now += 5000; };
    t.videoSide().setLogo (mine, false);
    // The configuration holds a path only. The bytes are read as well, since the same path could
    // come to hold another picture.
    const juce::File own (t.document().model().config["video"]["logo"].toString());
    ASSERT_TRUE (own.existsAsFile());
    const auto ownBytes = own.loadFileAsString();

    t.publishing().applyPreset ("Label");
    const juce::File applied (t.document().model().config["video"]["logo"].toString());
    // Applying must use a file of its own. Undo brings back the path in the configuration, not the
    // contents of a file, so writing over the tab's logo would leave the label's picture there
    // after the undo.
    EXPECT_NE (applied, own);
    EXPECT_EQ (applied.loadFileAsString(), labels.loadFileAsString());
    EXPECT_EQ (own.loadFileAsString(), ownBytes) << "the preset wrote over the tab's own logo";

    t.document().undo();
    EXPECT_EQ (t.document().model().config["video"]["logo"].toString(), own.getFullPathName());
    EXPECT_EQ (own.loadFileAsString(), ownBytes);
    EXPECT_TRUE (t.videoSide().hasCustomLogo());
    t.document().redo();
    // Redo has to lead to the very file that was applied, not to a new copy.
    EXPECT_EQ (t.document().model().config["video"]["logo"].toString(), applied.getFullPathName());
}

TEST_F (TabPresets, ResultsAndRefusalsStayUntilTheUserActs)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    auto& pub = t.publishing();
    pub.savePreset ("Label");
    const auto saved = t.getStatusBar().statusText();
    EXPECT_TRUE (saved.startsWith (U ("프리셋 저장: ") + "Label"));

    // What was typed is no name: said, and not taken for the older "Preset saved".
    for (const juce::String typed : { "", "   ", ".", " .. " })
    {
        pub.savePreset (typed);
        // The saved message from before is a result that holds its place, so the refusal must be
        // able to replace it and not wait behind it.
        EXPECT_EQ (t.getStatusBar().statusText(), U ("저장 안 함 — 프리셋 이름은 비우거나 . 또는 .. 으로 할 수 없음"))
            << "'" << typed << "'";
    }
    EXPECT_EQ (presets::names(), juce::StringArray ("Label"));

    // Routine texts and hints that come after a result wait behind it.
    for (const auto& act : { std::function<void()> ([&] { pub.savePreset ("Label 2"); }),
                             std::function<void()> ([&] { t.publishing().applyPreset ("Label"); }),
                             std::function<void()> ([&] { pub.deletePreset ("Label 2"); }) })
    {
        act();
        const auto result = t.getStatusBar().statusText();
        t.getStatusBar().setStatus (U ("저장 완료"), MainComponent::grey);
        t.getStatusBar().setHint ("a hint under the pointer");
        EXPECT_EQ (t.getStatusBar().statusText(), result);
        EXPECT_TRUE (t.getStatusBar().holdsResult()) << result;
        // Gives up the held result, so that the next action starts without one and has to set its
        // own.
        t.getStatusBar().releaseResult();
    }
}

TEST_F (TabPresets, TheNameQuestionTypesIntoItsNameInEveryLanguage)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    // currentLang() gives access to the setting itself, which the whole program shares, so the old
    // value is put back at the end.
    const auto saved = currentLang();
    for (const auto lang : { Lang::ko, Lang::ja, Lang::en })
    {
        currentLang() = lang;
        t.publishing().savePresetAsk();
        auto* q = test::openQuestion();
        ASSERT_NE (q, nullptr);
        auto* name = q->getTextEditor ("name");
        ASSERT_NE (name, nullptr);
        // The focus is taken through the message loop, so it needs a moment before it can be
        // checked.
        test::pump (50);
        EXPECT_TRUE (name->hasKeyboardFocus (false)) << langCode (lang);

        // With a window manager the window is mapped after the grab above and gets the keyboard later,
        // through its own focus order: that must lead to the name as well.
        juce::Component::unfocusAllComponents();
        // The grab goes to the window, not to the editor, so JUCE picks the component through the
        // window's focus order. That has to end at the name and not at a button.
        q->grabKeyboardFocus();
        EXPECT_TRUE (name->hasKeyboardFocus (false)) << langCode (lang) << ": the keyboard went to "
                                                     << describe (juce::Component::getCurrentlyFocusedComponent());

        // A name for each language, so that a preset saved in an earlier round cannot satisfy the
        // check below.
        name->setText (juce::String ("Label ") + langCode (lang));
        // Ends the question with 1, the result that saves. The answer is delivered through the
        // message loop, so it has to be pumped before the preset exists.
        q->exitModalState (1);
        test::pump (50);
        EXPECT_TRUE (presets::exists (juce::String ("Label ") + langCode (lang)));
    }
    currentLang() = saved;
}

TEST_F (YoutubeViewTest, TheWarningsInEveryLanguageAsImages)
{
    // Gives the configuration an empty "video" object by replacing text. It takes effect only
    // while albumState() ends its configuration with exactly this output part; otherwise replace()
    // changes nothing.
    auto& t = open (album,
                    "[state]\n"
                        + albumState (2).replace ("\"output\":{\"target\":\"original\"}}",
                                                  "\"output\":{\"target\":\"original\"},\"video\":{}}"));
    fake.script (answer);
    const auto saved = currentLang();
    // 21 characters and 17 times "Blue " make 106, which is over the limit of 100 and brings up
    // the warning.
    const auto longTitle = "[M3 Elvane] Artist - " + juce::String::repeatedString ("Blue ", 17);
    for (const auto lang : { Lang::ko, Lang::ja, Lang::en })
    {
        // The look of the language, as the application sets it at start-up.
        currentLang() = lang;
        // Declared outside the two blocks below, so that it outlives the views that draw with it.
        brand::LookAndFeel look;
        look.setJapanese (lang == Lang::ja);
        juce::LookAndFeel::setDefaultLookAndFeel (&look);
        {
            YoutubeView v (&t.port());
            v.setLookAndFeel (&look);
            v.setSize (980, YoutubeView::heightFor (980));
            // Lets the real answer arrive first; coming later, it would replace the long title set
            // by hand below.
            ASSERT_TRUE (test::runUntil ([&] { return v.isCurrent(); }, 10000));
            v.done (0,
                    "{\"event\":\"done\",\"title\":" + juce::JSON::toString (longTitle)
                        + ",\"description\":\"links\\n\\n0:00 01. Track 1\\n0:30 02. Track 2\"}");
            EXPECT_TRUE (v.titleWarning().isNotEmpty());
            expectTidy (v, "youtube " + juce::String (langCode (lang)));
            saveSnapshot (v, juce::String ("youtube-title-warning-") + langCode (lang));
            v.setSize (420, YoutubeView::heightFor (420));
            saveSnapshot (v, juce::String ("youtube-title-warning-narrow-") + langCode (lang));
            // JUCE expects that no component still refers to a look when the look is destroyed, so
            // each view lets go of it before its block ends.
            v.setLookAndFeel (nullptr);
        }
        {
            CardsView cards (&t.port());
            cards.setLookAndFeel (&look);
            cards.refreshCuts();
            cards.setSize (980, CardsView::heightFor (980));
            // Far more text than a card holds: 150 characters here and a whole sentence in
            // fields[6]. These two are the ones cutFields() must report.
            cards.fields[0].editor->setText (juce::String::repeatedString ("Hall ", 30), true);
            cards.fields[6].editor->setText (
                "OUT ON THE LAST DAY OF THE AUTUMN FAIR IN THE BIG HALL OF THE CITY, ALL DAY", true);
            test::pump (30);
            EXPECT_EQ (cards.cutFields().size(), 2);
            saveSnapshot (cards, juce::String ("cards-cut-warning-") + langCode (lang));
            // The same texts at a narrow width, where the warnings have the least room.
            cards.setSize (420, CardsView::heightFor (420));
            saveSnapshot (cards, juce::String ("cards-cut-warning-narrow-") + langCode (lang));
            cards.setLookAndFeel (nullptr);
        }
        // The default must not point to this round's look once the round is over and the look is
        // gone.
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    }
    currentLang() = saved;
}
