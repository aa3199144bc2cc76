// The tab's video side against the scripted tool: the cover and logos copied into the work folder, a
// dropped image, and the cover tile following the state.
#include "TabFullFixture.h"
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
