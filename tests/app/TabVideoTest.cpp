// The tab's video side against the scripted tool: the cover and logos copied into the work folder, a
// dropped image, and the cover tile following the state.
#include "TabFullFixture.h"
#include "video/PreviewPane.h"
#include "video/VideoPanel.h"

using namespace elvane;
using namespace elvane::tabfull;

namespace
{
VideoPanel& panelOf (MainComponent& t)
{
    for (auto* c : t.getChildren())
        if (auto* p = dynamic_cast<VideoPanel*> (c))
            return *p;
    for (int i = 0; i < t.getInspector().getNumPages(); ++i)
        if (auto* p = dynamic_cast<VideoPanel*> (t.getInspector().page (i)->component))
            return *p;
    throw std::runtime_error ("no video panel");
}

bool writePng (const juce::File& f)
{
    juce::Image img (juce::Image::RGB, 16, 16, true);
    juce::FileOutputStream out (f);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (img, out);
}
} // namespace

class TabVideoSide : public TabFull
{
protected:
    juce::File work() const { return out.getChildFile (".elvane"); }
};

TEST_F (TabVideoSide, DroppedImageBecomesTheCoverAndReplacesTheOldOne)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    ASSERT_TRUE (work().createDirectory());
    work().getChildFile ("cover.png").replaceWithText ("an older cover");
    const auto photo = home.folder().getChildFile ("Front.JPG");
    photo.replaceWithText ("jpeg");
    const int undoBefore = t.undoCount();

    t.filesDropped ({ photo.getFullPathName() }, 10, 10);

    EXPECT_FALSE (work().getChildFile ("cover.png").exists());
    EXPECT_EQ (work().getChildFile ("cover.jpg").loadFileAsString(), "jpeg");
    EXPECT_EQ (t.model().config["video"]["cover"].toString(), work().getChildFile ("cover.jpg").getFullPathName());
    EXPECT_EQ (t.getStatusText(), U ("자켓 지정됨 — 다음 영상부터 적용"));
    EXPECT_EQ (panelOf (t).cover.caption().text, U ("직접 고른 이미지"));
    EXPECT_TRUE (t.hasUnsavedEdits());
    EXPECT_EQ (t.undoCount(), undoBefore + 1);
    EXPECT_TRUE (calls().isEmpty()) << "a dropped image opens nothing";
}

TEST_F (TabVideoSide, CoverThatCannotBeCopiedLeavesTheConfigurationAlone)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    // The work folder cannot be made: a file stands where it would go.
    out.createDirectory();
    work().deleteRecursively();
    work().replaceWithText ("in the way");
    const auto photo = home.folder().getChildFile ("front.png");
    ASSERT_TRUE (writePng (photo));

    t.setCover (photo);
    EXPECT_EQ (t.getStatusText(), U ("자켓 복사 실패: ") + "front.png");
    EXPECT_EQ (t.getStatusColour(), MainComponent::red);
    EXPECT_FALSE (t.model().config["video"].hasProperty ("cover"));
    EXPECT_FALSE (t.hasUnsavedEdits());
    work().deleteFile();
}

TEST_F (TabVideoSide, WithoutAConfigurationADroppedImageOpensItsFolder)
{
    auto& t = newTab();
    juce::File opened;
    shared->openAlbum = [&] (juce::File f) { opened = f; };
    const auto photo = album.getChildFile ("front.jpg");
    photo.replaceWithText ("jpeg");
    t.filesDropped ({ photo.getFullPathName() }, 10, 10);
    EXPECT_EQ (opened, album);
    shared->openAlbum = nullptr;
}

TEST_F (TabVideoSide, LogosAreCopiedNamedAndReset)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    auto& panel = panelOf (t);
    const auto mark = home.folder().getChildFile ("mark.png");
    ASSERT_TRUE (writePng (mark));
    EXPECT_FALSE (t.hasCustomLogo());

    struct Step
    {
        const char* what;
        bool background, reset;
        const char* key;
        const char* status;
        const char* cornerLabel;
        bool cornerDefault, backgroundDefault;
    } steps[] = {
        { "corner logo",
          false,
          false,
          "logo",
          "하단 로고 지정됨 — 영상·썸네일에 적용",
          "하단 로고 (직접)",
          true,
          false },
        { "background logo",
          true,
          false,
          "bg_logo",
          "배경 로고 지정됨 — 영상·썸네일 배경에 적용",
          "하단 로고 (직접)",
          true,
          true },
        { "corner reset", false, true, "logo", "하단 로고 기본값으로 (Vantaro)", "하단 로고 (기본)", false, true },
        { "background reset",
          true,
          true,
          "bg_logo",
          "배경 로고 기본값으로 (Vantaro)",
          "하단 로고 (기본)",
          false,
          false },
    };
    for (auto& s : steps)
    {
        const auto copy = work().getChildFile (s.background ? "bg_logo.png" : "logo.png");
        if (s.reset)
            t.resetLogo (s.background);
        else
            t.setLogo (mark, s.background);
        const auto stored = t.model().config["video"][s.key];
        if (s.reset)
        {
            EXPECT_TRUE (stored.isVoid()) << s.what;
            EXPECT_TRUE (copy.existsAsFile()) << s.what << ": the copy stays";
        }
        else
            EXPECT_EQ (stored.toString(), copy.getFullPathName()) << s.what;
        EXPECT_EQ (t.getStatusText(), U (s.status)) << s.what;
        EXPECT_EQ (panel.cornerDefault.isEnabled(), s.cornerDefault) << s.what;
        EXPECT_EQ (panel.backgroundDefault.isEnabled(), s.backgroundDefault) << s.what;
        EXPECT_EQ (t.hasCustomLogo(), s.cornerDefault) << s.what;
    }

    // A logo that cannot be copied is reported and changes nothing.
    t.setLogo (home.folder().getChildFile ("gone.png"), false);
    EXPECT_EQ (t.getStatusText(), U ("로고 복사 실패"));
    EXPECT_EQ (t.getStatusColour(), MainComponent::red);
    EXPECT_TRUE (t.model().config["video"]["logo"].isVoid());
}

TEST_F (TabVideoSide, CoverTileFollowsTheState)
{
    const auto front = album.getChildFile ("front.png");
    album.createDirectory();
    ASSERT_TRUE (writePng (front));
    auto withCover = albumState (2).replace ("\"exists\":true,",
                                             "\"exists\":true,\"cover\":{\"kind\":\"folder\",\"path\":\""
                                                 + front.getFullPathName() + "\",\"preview\":\"\"},");
    auto& t = open (album, "[state]\n" + withCover);
    auto& tile = panelOf (t).cover;
    EXPECT_EQ (tile.caption().text, U ("앨범 폴더 이미지: ") + "front.png");
    EXPECT_FALSE (tile.caption().warning);
    EXPECT_TRUE (tile.image().isValid());

    fake.script ("[state]\n" + albumState (2));
    bool reloaded = false;
    t.reloadState ([&] { reloaded = true; });
    ASSERT_TRUE (test::runUntil ([&] { return reloaded; }));
    EXPECT_EQ (tile.caption().text, U ("없음 — 영상에 빈 칸으로 표시"));
    EXPECT_TRUE (tile.caption().warning);
    EXPECT_FALSE (tile.image().isValid());
}

namespace
{
PreviewPane& paneOf (MainComponent& t) { return *findChild<PreviewPane> (t); }

/** Keeps a tab on the screen while it lives, so its preview draws. */
struct OnScreen
{
    explicit OnScreen (MainComponent& t) : tab (t)
    {
        tab.setBounds (0, 0, 1280, 820);
        tab.addToDesktop (0);
        tab.setVisible (true);
    }
    ~OnScreen() { tab.removeFromDesktop(); }
    MainComponent& tab;
};
} // namespace

TEST_F (TabVideoSide, PreviewAsksForTheSelectedTrackAndWritesTheSideFile)
{
    auto& t = open (album, "[state]\n" + albumState (3));
    auto& pane = paneOf (t);
    const auto png = work().getChildFile ("inline_preview_x.png");
    auto args = [&] (const juce::String& kind)
    {
        return pane.makeCommand (kind, png)
            .joinIntoString (" ")
            .replace (album.getFullPathName(), "ALBUM")
            .replace (out.getFullPathName(), "OUT");
    };
    const juce::String tail = " --json OUT/.elvane/.preview_inline.json --png OUT/.elvane/inline_preview_x.png "
                              "--progress json";
    t.selectTrack (1);
    EXPECT_EQ (args ("elvane"), "still ALBUM --out OUT --kind elvane" + tail + " --track 2");
    EXPECT_EQ (args ("thumb"), "still ALBUM --out OUT --kind thumb" + tail);
    EXPECT_EQ (args ("card_release"), "still ALBUM --out OUT --card release" + tail);

    const auto side = work().getChildFile (".preview_inline.json");
    const auto text = side.loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n")) << "every line ends in CR LF";
    EXPECT_EQ (juce::JSON::toString (juce::JSON::parse (text), true),
               juce::JSON::toString (t.configForPreview(), true));
    EXPECT_EQ (paneOf (t).getKinds().size(), 3u);
}

TEST_F (TabVideoSide, SingleFilePreviewNamesNoTrack)
{
    auto& t = open (song, "[state]\n" + singleState);
    auto& pane = paneOf (t);
    EXPECT_EQ (PreviewRules::keysOf (pane.getKinds()), juce::StringArray ({ "single", "shorts", "thumb_single" }));
    const auto args = pane.makeCommand ("single", work().getChildFile ("p.png"));
    EXPECT_TRUE (args.contains ("--kind"));
    EXPECT_FALSE (args.contains ("--track"));
}

TEST_F (TabVideoSide, OnScreenPreviewFollowsEditsPagesAndTracks)
{
    auto& t = open (album, "[state]\n" + albumState (3));
    const OnScreen shown (t);
    auto& pane = paneOf (t);
    auto stills = [&]
    {
        juce::StringArray s;
        for (auto& c : calls())
            if (c.startsWith ("still "))
                s.add (
                    c.fromFirstOccurrenceOf ("--out OUT ", false, false).upToFirstOccurrenceOf (" --json", false, false)
                    + c.fromFirstOccurrenceOf ("--progress json", false, false));
        return s;
    };
    auto settle = [&] { return test::runUntil ([&] { return !pane.isDrawing() && !pane.isWaiting(); }); };
    ASSERT_TRUE (settle());
    fake.callLog().deleteFile();

    // Switching to "Intro & outro" asks for the label logo card at once; back on "Audio", the video.
    t.getInspector().select (2);
    EXPECT_TRUE (pane.isDrawing());
    ASSERT_TRUE (settle());
    t.getInspector().select (0);
    ASSERT_TRUE (settle());
    EXPECT_EQ (stills(), juce::StringArray ({ "--card bumper", "--kind elvane --track 1" }));

    // Typing into the subtitle field: one still, after the typing stops.
    fake.callLog().deleteFile();
    auto& panel = panelOf (t);
    for (auto* text : { "S", "Sp", "Spr", "Spri" })
    {
        panel.subtitle.setText (text, true);
        test::pump (80);
    }
    ASSERT_TRUE (settle());
    test::pump (100);
    EXPECT_EQ (stills(), juce::StringArray ({ "--kind elvane --track 1" }));
    EXPECT_TRUE (t.configForPreview()["config"]["video"]["subtitle"] == "Spri");

    // Another track: the still names it.
    fake.callLog().deleteFile();
    t.selectTrack (2);
    ASSERT_TRUE (settle());
    EXPECT_EQ (stills(), juce::StringArray ({ "--kind elvane --track 3" }));
}

TEST_F (TabVideoSide, AJobWithNothingElseGoingOnMovesTheProgressBar)
{
    // Saved and silent: no edit waits and nothing plays, so only the job itself keeps the bar moving.
    const auto gate = home.folder().getChildFile ("go");
    auto& t = open (album,
                    "[state]\n" + albumState (2)
                        + "[video]\nout {\"event\":\"progress\",\"i\":1,\"n\":4,\"msg\":\"frames\"}\n"
                        + "sleep 300\nout {\"event\":\"progress\",\"i\":3,\"n\":4,\"msg\":\"frames\"}\nwait "
                        + gate.getFullPathName() + "\n");
    ASSERT_TRUE (test::runUntil ([&] { return !t.isBusy(); }));
    test::pump (300); // the tab's own timer sees nothing left to do and stops
    t.runCli ({ "video" }, "Video", {}, true);
    ASSERT_TRUE (test::runUntil ([&] { return t.getProgress() == 0.75; }));
    EXPECT_TRUE (test::runUntil ([&] { return t.getStatusBar().shownProgress() == 0.75; }, 1000))
        << "the bar shows " << t.getStatusBar().shownProgress();
    gate.create();
    ASSERT_TRUE (test::runUntil ([&] { return !t.isBusy(); }));
}
