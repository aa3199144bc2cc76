// The tab's video side against the scripted tool: the cover and logos copied into the work folder, a
// dropped image, and the cover tile following the state.
#include "TabFullFixture.h"
#include "video/PreviewPane.h"
#include "video/VideoPanel.h"

using namespace elvane;
using namespace elvane::tabfull;

namespace
{
// The panel may sit directly in the tab or on an inspector page, so both places are searched, the
// tab's own children first. A tab without one throws, which fails the test instead of handing out
// a null reference.
VideoPanel& panelOf (MainComponent& t)
{
    for (auto* c : t.getChildren())
        if (auto* p = dynamic_cast<VideoPanel*> (c))
            return *p;
    for (int i = 0; i < t.panels().inspector().getNumPages(); ++i)
        if (auto* p = dynamic_cast<VideoPanel*> (t.panels().inspector().page (i)->component))
            return *p;
    throw std::runtime_error ("no video panel");
}

bool writeImage (const juce::File& f, juce::ImageFileFormat&& format)
{
    juce::Image img (juce::Image::RGB, 16, 16, true);
    // A juce::FileOutputStream appends to a file that exists, so old bytes would stay in front of
    // the image.
    f.deleteFile();
    juce::FileOutputStream out (f);
    return out.openedOk() && format.writeImageToStream (img, out);
}

bool writePng (const juce::File& f) { return writeImage (f, juce::PNGImageFormat()); }

/** The state of a two-track album whose `cover` member is `cover` (a JSON object). */
juce::String stateWithCover (const juce::String& cover)
{
    // Works on the text: the member is put in behind "exists":true, wherever that stands in the
    // state. Without that exact text the state comes back unchanged and has no cover.
    return albumState (2).replace ("\"exists\":true,", "\"exists\":true,\"cover\":" + cover + ",");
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
    // The old cover has another extension than the new one, so writing cover.jpg cannot simply
    // overwrite it; it has to be removed on purpose, or two covers would lie side by side.
    work().getChildFile ("cover.png").replaceWithText ("an older cover");
    const auto photo = home.folder().getChildFile ("Front.JPG");
    ASSERT_TRUE (writeImage (photo, juce::JPEGImageFormat()));
    // Taken after loading, so that only the drop is counted below.
    const int undoBefore = t.document().undoCount();

    t.filesDropped ({ photo.getFullPathName() }, 10, 10);
    // The tile reads the picture in its own time; its caption is settled only when the reading is
    // over.
    ASSERT_TRUE (test::runUntil ([&] { return !panelOf (t).cover.isReading(); }));

    EXPECT_FALSE (work().getChildFile ("cover.png").exists());
    // The copy takes a lower-case extension, Front.JPG becoming cover.jpg, and has the same size
    // as the dropped file.
    EXPECT_EQ (work().getChildFile ("cover.jpg").getSize(), photo.getSize());
    EXPECT_EQ (t.document().model().config["video"]["cover"].toString(),
               work().getChildFile ("cover.jpg").getFullPathName());
    EXPECT_EQ (t.getStatusBar().statusText(), U ("자켓 지정됨 — 다음 영상부터 적용"));
    EXPECT_EQ (panelOf (t).cover.caption().text, U ("직접 고른 이미지"));
    EXPECT_TRUE (t.document().hasUnsavedEdits());
    // The whole drop is one undo step.
    EXPECT_EQ (t.document().undoCount(), undoBefore + 1);
    EXPECT_TRUE (calls().isEmpty()) << "a dropped image opens nothing";
}

TEST_F (TabVideoSide, AnUnreadableCoverIsNamedNotPraised)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    // Two ways to be unreadable: a file that was never an image, and a real PNG that breaks off.
    // Each writer returns whether the file was made, so a failed set-up is not taken for a failed
    // cover.
    struct Case
    {
        const char* name;
        std::function<bool (const juce::File&)> write;
    } cases[] = {
        { "notes.jpg", [] (const juce::File& f) { return f.replaceWithText ("a text file, named like a picture"); } },
        { "cut.png",
          [] (const juce::File& f)
          {
              juce::MemoryOutputStream png;
              juce::Image img (juce::Image::RGB, 64, 64, true);
              juce::PNGImageFormat().writeImageToStream (img, png);
              // Only the first third of the encoded bytes reaches the disk.
              return f.replaceWithData (png.getData(), png.getDataSize() / 3);
          } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto bad = home.folder().getChildFile (c.name);
        ASSERT_TRUE (c.write (bad));
        t.videoSide().setCover (bad);
        auto& tile = panelOf (t).cover;
        ASSERT_TRUE (test::runUntil ([&] { return !tile.isReading(); }));
        // getFileExtension includes the dot, so the first character is dropped: notes.jpg gives
        // "jpg" and the copy is cover.jpg.
        const auto copy = work().getChildFile ("cover." + bad.getFileExtension().substring (1));
        // Named in the configuration all the same: the tool gives its verdict with the next state.
        EXPECT_EQ (t.document().model().config["video"]["cover"].toString(), copy.getFullPathName());
        // The message names the copy in the work folder, not the file that was picked.
        EXPECT_EQ (tile.caption().text, CoverView::unreadable (copy));
        EXPECT_TRUE (tile.caption().warning);
        EXPECT_FALSE (tile.isUsable());
        EXPECT_NE (t.getStatusBar().statusText(), U ("자켓 지정됨 — 다음 영상부터 적용"));
        EXPECT_EQ (t.getStatusBar().statusText(), CoverView::unreadable (copy));
        // Amber, because the cover was set in spite of the problem; a copy that fails is shown in
        // red and sets nothing.
        EXPECT_EQ (t.getStatusBar().statusColour(), MainComponent::amber);
    }
}

TEST_F (TabVideoSide, TheToolsVerdictOnTheCoverIsShownOnTheTile)
{
    const auto front = album.getChildFile ("front.png");
    const auto notes = album.getChildFile ("notes.jpg");
    album.createDirectory();
    ASSERT_TRUE (writePng (front));
    ASSERT_TRUE (notes.replaceWithText ("not a picture"));
    // A print-ready CMYK cover, as ImageMagick writes one.
    const auto cmyk = album.getChildFile ("cmyk.jpg");
    {
        // This test needs ImageMagick's convert on the path and fails at the next line if it
        // cannot be started.
        juce::ChildProcess convert;
        ASSERT_TRUE (convert.start (juce::StringArray {
            "convert", "-size", "64x64", "xc:rgb(230,40,40)", "-colorspace", "CMYK", cmyk.getFullPathName() }));
        convert.waitForProcessToFinish (30000);
        // The exit code is not looked at; the file being there is what counts.
        ASSERT_TRUE (cmyk.existsAsFile());
    }
    const auto problem = juce::String::fromUTF8 ("자켓을 쓸 수 없음: front.png 가 손상됨");
    // Builds the cover member of a state. The last argument is pasted in as it is, so it must be
    // empty or start with a comma. An empty File gives an empty path.
    auto cover = [] (const char* kind, const juce::File& path, const juce::File& preview, const char* problemJson)
    {
        return juce::String ("{\"kind\":\"") + kind + "\",\"path\":\"" + path.getFullPathName() + "\",\"preview\":\""
               + preview.getFullPathName() + "\"" + problemJson + "}";
    };
    // The problem member has three forms below: a text means the tool refuses the cover, an empty
    // text means it accepts it, and no member at all means it gave no verdict, which leaves the
    // judgement to the tile's own decoding.
    const juce::String problemMember = ",\"problem\":\"" + problem + "\"";
    // Warning and image are separate because they can disagree: in "tool says usable" the caption
    // is calm although the tile has no picture to show.
    struct Case
    {
        const char* what;
        juce::String cover, caption;
        bool warning, image;
    } cases[] = {
        { "usable",
          cover ("folder", front, front, ",\"problem\":\"\""),
          U ("앨범 폴더 이미지: ") + "front.png",
          false,
          true },
        // The tool's reason replaces the happy caption, and the tile shows the blank the video will get.
        { "refused by the tool", cover ("folder", front, {}, problemMember.toRawUTF8()), problem, true, false },
        { "refused, hand-picked", cover ("config", front, {}, problemMember.toRawUTF8()), problem, true, false },
        // A tool that gives no verdict: what this side cannot decode is named.
        { "no verdict", cover ("config", notes, notes, ""), CoverView::unreadable (notes), true, false },
        // The tool's word holds over this side's: it may read what the tile cannot.
        { "tool says usable", cover ("config", notes, {}, ",\"problem\":\"\""), U ("직접 고른 이미지"), false, false },
        { "cmyk",
          cover ("folder", cmyk, cmyk, ",\"problem\":\"\""),
          U ("앨범 폴더 이미지: ") + "cmyk.jpg",
          false,
          true },
    };
    // The pictures are drawn in the application's look, whose faces draw the Korean texts.
    juce::LookAndFeel::setDefaultLookAndFeel (&shared->laf);
    // A failed ASSERT returns from the test at once; the destructor still takes the look back, so
    // later tests do not draw with one that may be gone.
    struct ResetLook
    {
        ~ResetLook() { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }
    } resetLook;
    auto& t = open (album, "[state]\n" + albumState (2));
    auto& tile = panelOf (t).cover;
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The script has to be in place before the reload, since the reload is what makes the tool
        // answer with the new state.
        fake.script ("[state]\n" + stateWithCover (c.cover));
        bool reloaded = false;
        t.jobList().reloadState ([&] { reloaded = true; });
        // Both conditions are needed: the reload brings the new cover member, and only after that
        // can the tile finish reading its picture.
        ASSERT_TRUE (test::runUntil ([&] { return reloaded && !tile.isReading(); }));
        EXPECT_EQ (tile.caption().text, c.caption);
        EXPECT_EQ (tile.caption().warning, c.warning);
        // Usable follows the verdict and not the picture, so it is the opposite of the warning
        // even where no image could be decoded.
        EXPECT_EQ (tile.isUsable(), !c.warning);
        EXPECT_EQ (tile.image().isValid(), c.image);
        if (juce::String (c.what) == "cmyk")
        {
            // The source colour has red 230, and some loss in the conversion is allowed. Were the
            // inks read inverted, the missing cyan would turn into full cyan and red would fall to
            // about 0.
            EXPECT_GT (tile.image().getPixelAt (tile.image().getWidth() / 2, tile.image().getHeight() / 2).getRed(),
                       180);
        }
        // The panel needs a size before it can be drawn into a picture. Blanks in the case name
        // become hyphens in the file name, as in cover-no-verdict.
        panelOf (t).setSize (420, VideoPanel::pageHeight);
        saveSnapshot (panelOf (t), juce::String ("cover-") + juce::String (c.what).replaceCharacter (' ', '-'));
    }
}

TEST_F (TabVideoSide, CoverThatCannotBeCopiedLeavesTheConfigurationAlone)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    // The work folder cannot be made: a file stands where it would go.
    out.createDirectory();
    // The folder may exist already, and a file can take its name only once it is gone.
    work().deleteRecursively();
    work().replaceWithText ("in the way");
    const auto photo = home.folder().getChildFile ("front.png");
    ASSERT_TRUE (writePng (photo));

    t.videoSide().setCover (photo);
    EXPECT_EQ (t.getStatusBar().statusText(), U ("자켓 복사 실패: ") + "front.png");
    EXPECT_EQ (t.getStatusBar().statusColour(), MainComponent::red);
    // The copy comes before the edit: when it fails, no cover is named and the tab has nothing to
    // save.
    EXPECT_FALSE (t.document().model().config["video"].hasProperty ("cover"));
    EXPECT_FALSE (t.document().hasUnsavedEdits());
    work().deleteFile();
}

TEST_F (TabVideoSide, WithoutAConfigurationADroppedImageOpensItsFolder)
{
    auto& t = newTab();
    juce::File opened;
    // Stands in for the shell's way of opening an album and only notes which folder was asked for.
    shared->openAlbum = [&] (juce::File f) { opened = f; };
    const auto photo = album.getChildFile ("front.jpg");
    // The text is no picture, and none is needed: the folder is what the drop is about here.
    photo.replaceWithText ("jpeg");
    t.filesDropped ({ photo.getFullPathName() }, 10, 10);
    ASSERT_TRUE (test::runUntil ([&] { return !panelOf (t).cover.isReading(); }));
    // The folder holding the image is opened, not the image itself.
    EXPECT_EQ (opened, album);
    // The callback refers to a local variable and must not outlive this test.
    shared->openAlbum = nullptr;
}

TEST_F (TabVideoSide, LogosAreCopiedNamedAndReset)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    auto& panel = panelOf (t);
    const auto mark = home.folder().getChildFile ("mark.png");
    ASSERT_TRUE (writePng (mark));
    EXPECT_FALSE (t.videoSide().hasCustomLogo());

    // The steps run in order on one tab, and each starts from what the one before left. That is
    // why the background logo is still set after "corner reset", and why its default button stays
    // enabled there.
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
            t.videoSide().resetLogo (s.background);
        else
            t.videoSide().setLogo (mark, s.background);
        // Read after the call, so it shows what the step left in the configuration.
        const auto stored = t.document().model().config["video"][s.key];
        if (s.reset)
        {
            // A reset leaves no value under the key, not an empty text.
            EXPECT_TRUE (stored.isVoid()) << s.what;
            EXPECT_TRUE (copy.existsAsFile()) << s.what << ": the copy stays";
        }
        else
            EXPECT_EQ (stored.toString(), copy.getFullPathName()) << s.what;
        EXPECT_EQ (t.getStatusBar().statusText(), U (s.status)) << s.what;
        // A default button is enabled only while there is a logo of one's own to go back from.
        EXPECT_EQ (panel.cornerDefault.isEnabled(), s.cornerDefault) << s.what;
        EXPECT_EQ (panel.backgroundDefault.isEnabled(), s.backgroundDefault) << s.what;
        // Only the corner logo counts as custom: after "corner reset" the answer is no although a
        // background logo is still set.
        EXPECT_EQ (t.videoSide().hasCustomLogo(), s.cornerDefault) << s.what;
    }

    // A logo that cannot be copied is reported and changes nothing.
    t.videoSide().setLogo (home.folder().getChildFile ("gone.png"), false);
    EXPECT_EQ (t.getStatusBar().statusText(), U ("로고 복사 실패"));
    EXPECT_EQ (t.getStatusBar().statusColour(), MainComponent::red);
    EXPECT_TRUE (t.document().model().config["video"]["logo"].isVoid());
}

TEST_F (TabVideoSide, CoverTileFollowsTheState)
{
    const auto front = album.getChildFile ("front.png");
    album.createDirectory();
    ASSERT_TRUE (writePng (front));
    // The preview path is left empty and there is no verdict, so the picture has to come from the
    // path member.
    auto withCover = albumState (2).replace ("\"exists\":true,",
                                             "\"exists\":true,\"cover\":{\"kind\":\"folder\",\"path\":\""
                                                 + front.getFullPathName() + "\",\"preview\":\"\"},");
    auto& t = open (album, "[state]\n" + withCover);
    auto& tile = panelOf (t).cover;
    ASSERT_TRUE (test::runUntil ([&] { return !tile.isReading(); }));
    EXPECT_EQ (tile.caption().text, U ("앨범 폴더 이미지: ") + "front.png");
    EXPECT_FALSE (tile.caption().warning);
    EXPECT_TRUE (tile.image().isValid());

    // This state has no cover member at all; the tile must drop the picture it already shows, not
    // merely keep it.
    fake.script ("[state]\n" + albumState (2));
    bool reloaded = false;
    t.jobList().reloadState ([&] { reloaded = true; });
    ASSERT_TRUE (test::runUntil ([&] { return reloaded; }));
    EXPECT_EQ (tile.caption().text, U ("없음 — 영상에 빈 칸으로 표시"));
    EXPECT_TRUE (tile.caption().warning);
    EXPECT_FALSE (tile.image().isValid());
}

namespace
{
// The tab must have a preview pane, as the result of the search is dereferenced unchecked.
PreviewPane& paneOf (MainComponent& t) { return *findChild<PreviewPane> (t); }

/** A call's arguments from the command on, without the tool's prefix. */
juce::StringArray stillArgs (juce::StringArray argv)
{
    // The index of "still" is also the number of arguments before it: with the command at index 2,
    // two go. If it is not found, nothing is removed.
    argv.removeRange (0, argv.indexOf ("still"));
    return argv;
}

/** Keeps a tab on the screen while it lives, so its preview draws. */
struct OnScreen
{
    explicit OnScreen (MainComponent& t) : tab (t)
    {
        tab.setBounds (0, 0, 1280, 820);
        tab.addToDesktop (0);
        tab.setVisible (true);
    }
    // The tab belongs to the fixture and lives on after the test body, so it is taken off the
    // desktop here.
    ~OnScreen() { tab.removeFromDesktop(); }
    MainComponent& tab;
};
} // namespace

TEST_F (TabVideoSide, PreviewAsksForTheSelectedTrackAndWritesTheSideFile)
{
    auto& t = open (album, "[state]\n" + albumState (3));
    auto& pane = paneOf (t);
    // Asks for one still and returns its command line. The call can be read right after redraw,
    // without waiting for the picture. The real folders are replaced by ALBUM and OUT, so the
    // expected lines hold wherever the test runs.
    auto args = [&] (const juce::String& kind)
    {
        pane.still().redraw (kind);
        return stillArgs (pane.still().lastCall())
            .joinIntoString (" ")
            .replace (album.getFullPathName(), "ALBUM")
            .replace (out.getFullPathName(), "OUT");
    };
    // Each kind writes to its own PNG, while the side file is shared by all of them.
    auto tail = [] (const juce::String& kind)
    {
        return " --json OUT/.elvane/.preview_inline.json --png OUT/.elvane/inline_preview_" + kind
               + ".png --progress json";
    };
    // The tab counts tracks from 0 and the tool from 1, so index 1 becomes --track 2. The
    // thumbnail and the card do not depend on a track and name none, and a kind starting with
    // card_ goes out as --card with the rest of its name.
    t.selectTrack (1);
    EXPECT_EQ (args ("elvane"), "still ALBUM --out OUT --kind elvane" + tail ("elvane") + " --track 2");
    EXPECT_EQ (args ("thumb"), "still ALBUM --out OUT --kind thumb" + tail ("thumb"));
    EXPECT_EQ (args ("card_release"), "still ALBUM --out OUT --card release" + tail ("card_release"));

    const auto side = work().getChildFile (".preview_inline.json");
    const auto text = side.loadFileAsString();
    EXPECT_TRUE (text.contains ("\r\n"));
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n")) << "every line ends in CR LF";
    // Parsed and written again in compact form, so that only the content is compared and not the
    // layout of the file.
    EXPECT_EQ (juce::JSON::toString (juce::JSON::parse (text), true),
               juce::JSON::toString (t.document().configForPreview(), true));
    EXPECT_EQ (paneOf (t).getKinds().size(), 3u);
}

TEST_F (TabVideoSide, SingleFilePreviewNamesNoTrack)
{
    auto& t = open (song, "[state]\n" + singleState);
    auto& pane = paneOf (t);
    EXPECT_EQ (PreviewRules::keysOf (pane.getKinds()), juce::StringArray ({ "single", "shorts", "thumb_single" }));
    pane.still().redraw ("single");
    // The expected kinds differ from an album's, and with one song there is no track to choose, so
    // the call must leave the option out.
    const auto args = stillArgs (pane.still().lastCall());
    EXPECT_TRUE (args.contains ("--kind"));
    EXPECT_FALSE (args.contains ("--track"));
}

TEST_F (TabVideoSide, OnScreenPreviewFollowsEditsPagesAndTracks)
{
    auto& t = open (album, "[state]\n" + albumState (3));
    // The preview draws only while its tab is on the screen; without this no still would be asked
    // for.
    const OnScreen shown (t);
    auto& pane = paneOf (t);
    // Shortens each logged still to what varies. "still ALBUM --out OUT --kind elvane --json ...
    // --progress json --track 1" becomes "--kind elvane --track 1"; other calls are left out.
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
    // A redraw may be held back for a moment before it starts, so the pane is at rest only when it
    // neither draws nor waits.
    auto settle = [&] { return test::runUntil ([&] { return !pane.isDrawing() && !pane.isWaiting(); }); };
    ASSERT_TRUE (settle());
    // Opening the tab drew stills of its own; the log starts afresh so that each list below holds
    // only what its step caused.
    fake.callLog().deleteFile();

    // Switching to "Intro & outro" asks for the label logo card at once; back on "Audio", the video.
    t.panels().inspector().select (2);
    // Checked without letting time pass: a change of page must not go through the delay that
    // typing does.
    EXPECT_TRUE (pane.isDrawing());
    ASSERT_TRUE (settle());
    t.panels().inspector().select (0);
    ASSERT_TRUE (settle());
    EXPECT_EQ (stills(), juce::StringArray ({ "--card bumper", "--kind elvane --track 1" }));

    // Typing into the subtitle field: one still, after the typing stops.
    fake.callLog().deleteFile();
    auto& panel = panelOf (t);
    for (auto* text : { "S", "Sp", "Spr", "Spri" })
    {
        panel.subtitle.setText (text, true);
        // Shorter than the pause that ends the typing, so each new text puts the still off again.
        test::pump (80);
    }
    ASSERT_TRUE (settle());
    // Leaves time for a second still to turn up, which would make the list below too long.
    test::pump (100);
    EXPECT_EQ (stills(), juce::StringArray ({ "--kind elvane --track 1" }));
    EXPECT_TRUE (t.document().configForPreview()["config"]["video"]["subtitle"] == "Spri");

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
    // Loading the state is a job too and has to be over before the video job starts.
    ASSERT_TRUE (test::runUntil ([&] { return !t.jobList().isBusy(); }));
    test::pump (300); // the tab's own timer sees nothing left to do and stops
    t.jobList().runCli ({ "video" }, "Video", {}, true);
    // The second report is 3 of 4, and 0.75 has an exact binary form, so comparing with == is
    // sound.
    ASSERT_TRUE (test::runUntil ([&] { return t.jobList().progress() == 0.75; }));
    // The job's progress and the bar's are separate values; the bar gets up to a second to catch
    // up.
    EXPECT_TRUE (test::runUntil ([&] { return t.getStatusBar().shownProgress() == 0.75; }, 1000))
        << "the bar shows " << t.getStatusBar().shownProgress();
    // Lets the tool finish, so that no job is left running when the test ends.
    gate.create();
    ASSERT_TRUE (test::runUntil ([&] { return !t.jobList().isBusy(); }));
}
