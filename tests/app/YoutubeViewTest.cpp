// The YouTube view against the scripted tool: fields stored as typed, one request after typing stops,
// the answer shown, failures in red with the last good answer kept; and style presets from the tab.
#include "video/YoutubeView.h"
#include "TabFullFixture.h"
#include "tab/TabPublishing.h"
#include "video/presets/Presets.h"

using namespace elvane;
using namespace elvane::tabfull;

namespace
{
const juce::String answer =
    "[describe]\nout {\"event\":\"done\",\"title\":\"[M3 Elvane] Blue\",\"description\":\"links\\n0:00 "
    "01. Track 1\"}\n";
} // namespace

class YoutubeViewTest : public TabFull
{
protected:
    int describes() const { return fake.commands().indexOf ("describe") < 0 ? 0 : count ("describe"); }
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
        auto v = std::make_unique<YoutubeView> (&t);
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
    EXPECT_EQ (call, "describe ALBUM --out OUT --json OUT/.elvane/.preview_youtube.json --progress json");
    EXPECT_TRUE (out.getChildFile (".elvane/.preview_youtube.json").loadFileAsString().contains ("\"config\""));

    int edits = 0;
    t.onEdited = [&] { ++edits; };
    auto& event = *v->fields[0].editor;
    for (auto* typed : { "M", "M3", "M3\xe7\xa7\x8b" })
    {
        event.setText (juce::String::fromUTF8 (typed), true);
        test::pump (60); // quicker than the wait
        EXPECT_EQ (describes(), 1) << typed;
    }
    EXPECT_TRUE (test::runUntil ([&] { return describes() == 2 && !v->isAsking(); }, 5000));
    test::pump (700);
    EXPECT_EQ (describes(), 2) << "one request for the whole word";
    EXPECT_EQ (t.model().config["youtube"]["event"].toString(), juce::String::fromUTF8 ("M3\xe7\xa7\x8b"));
    EXPECT_EQ (edits, 3);

    t.setYoutubeField ("event", juce::String::fromUTF8 ("M3\xe7\xa7\x8b"));
    EXPECT_EQ (edits, 3) << "the same text is no edit";
    v->fields[3].editor->setText ("  Mix: B\n", true);
    test::pump (20);
    EXPECT_EQ (t.youtubeField ("credits"), "  Mix: B\n") << "not trimmed";
    t.onEdited = nullptr;
}

TEST_F (YoutubeViewTest, AnswersAndFailuresAsTheToolGivesThem)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    fake.script ("[describe]\nout {\"event\":\"error\",\"msg\":\"no analysis yet\"}\nexit 1\n");
    auto v = view (t);
    EXPECT_TRUE (v->title().isEmpty()) << "the title area keeps Making the title…";
    EXPECT_EQ (v->errorText(), U ("미리보기 실패: ") + "no analysis yet");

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
    for (const auto& s : steps)
    {
        v->done (s.code, s.last);
        EXPECT_EQ (v->title(), s.title) << s.code << " " << s.last;
        EXPECT_EQ (v->description(), s.description) << s.code << " " << s.last;
        EXPECT_EQ (v->errorText(), s.error) << s.code << " " << s.last;
    }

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
    auto& t = newTab();
    YoutubeView v (&t);
    test::pump (100);
    EXPECT_EQ (describes(), 0);
    EXPECT_TRUE (v.title().isEmpty());
}

TEST_F (YoutubeViewTest, BothLayoutsKeepEveryControlInside)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    YoutubeView v (&t);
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
    TabPresets() { home.setEnv ("ELVANE_PRESET_DIR", home.folder().getChildFile ("presets").getFullPathName()); }
};

TEST_F (TabPresets, SavedAppliedUndoneAndRefusedWhileTheTabWorks)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    auto* video = new juce::DynamicObject();
    video->setProperty ("template", "cinema");
    video->setProperty ("artist", "Label A");
    t.model().config.getDynamicObject()->setProperty ("video", juce::var (video));
    t.setYoutubeField ("links", "https://shop.example");

    auto& pub = t.publishing();
    pub.savePreset ("Label/A");
    EXPECT_EQ (t.getStatusText(), U ("프리셋 저장: ") + "Label_A — " + U ("☰ 스타일 프리셋에서 다른 앨범에 적용"));
    pub.savePreset (" Label/A ");
    EXPECT_TRUE (t.getStatusText().startsWith (U ("프리셋 덮어씀: ") + "Label_A"));
    pub.savePreset ("  ");
    EXPECT_EQ (presets::names(), juce::StringArray ("Label_A"));

    // Another album: applying is one edit, undone like any other.
    const auto red = home.folder().getChildFile ("Red Album");
    ASSERT_TRUE (red.createDirectory());
    auto& other = open (red, "[state]\n" + albumState (3));
    double now = 0;
    other.document().clock = [&] { return now; };
    other.model().config.getDynamicObject()->setProperty ("video",
                                                          juce::JSON::parse (R"({"template":"pop","artist":"Red"})"));
    other.markDirty();
    const int steps = other.undoCount();
    now += 5000; // a step of its own, not merged into the one before
    other.applyPreset ("Label_A");
    EXPECT_EQ (other.getStatusText(), U ("프리셋 적용: ") + "Label_A");
    EXPECT_EQ (other.model().config["video"]["template"].toString(), "cinema");
    EXPECT_EQ (other.model().config["video"]["artist"].toString(), "Label A");
    EXPECT_EQ (other.youtubeField ("links"), "https://shop.example");
    EXPECT_GT (other.undoCount(), steps);
    other.undo();
    EXPECT_EQ (other.model().config["video"]["template"].toString(), "pop");

    other.applyPreset ("Nobody");
    EXPECT_EQ (other.getStatusText(), U ("프리셋을 읽지 못함: ") + "Nobody");
    EXPECT_EQ (other.getStatusColour(), MainComponent::red);

    // While a job of the tab runs, applying does nothing.
    const auto go = home.folder().getChildFile ("go");
    fake.script ("[analyze]\nwait " + go.getFullPathName() + "\n[state]\n" + albumState (3));
    other.runCli ({ "analyze" }, "analyse", {}, true);
    ASSERT_TRUE (test::runUntil ([&] { return other.jobRunning(); }, 5000));
    other.applyPreset ("Label_A");
    EXPECT_EQ (other.model().config["video"]["template"].toString(), "pop");
    go.create();
    EXPECT_TRUE (test::runUntil ([&] { return idle (other); }, 10000));
}

TEST_F (TabPresets, ASingleFileKeepsItsArtist)
{
    auto& album1 = open (album, "[state]\n" + albumState (2));
    album1.model().config.getDynamicObject()->setProperty ("video", juce::JSON::parse (R"({"artist":"Label A"})"));
    album1.publishing().savePreset ("Look");

    auto& single = open (song, "[state]\n" + singleState);
    single.model().config.getDynamicObject()->setProperty ("video", juce::JSON::parse (R"({"artist":"Solo"})"));
    single.applyPreset ("Look");
    EXPECT_EQ (single.model().config["video"]["artist"].toString(), "Solo");
}
