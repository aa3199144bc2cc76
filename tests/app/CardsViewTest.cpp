// The intro and outro editor: how stored values read, what each control writes, the label logo's
// source, and the images and video copied into the work folder.
#include "video/CardsView.h"
#include "TabFullFixture.h"
#include "tab/TabPublishing.h"
#include "video/CardRules.h"

using namespace elvane;
using namespace elvane::tabfull;

namespace
{
/** The album state with a `video` object spliced into its configuration. */
juce::String albumWithVideo (const juce::String& videoJson)
{
    // Relies on the state's configuration ending in exactly this output object: the final brace
    // closes the configuration, and `video` goes in before it. If the text is not found, replace()
    // returns the state unchanged and the album has no `video`.
    return albumState (2).replace ("\"output\":{\"target\":\"original\"}}",
                                   "\"output\":{\"target\":\"original\"},\"video\":" + videoJson + "}");
}
} // namespace

TEST (CardRules, StoredValuesReadAsTheirItems)
{
    // Seconds between two items take the lower one: 3 stays at item 1 and 12 gives item 3. Values
    // above the last item stay at 5, and negative ones give 1. A number stored as a string is not
    // converted, so "10" also reads as item 1.
    const struct
    {
        juce::var seconds;
        int item;
    } ends[] = { { 0, 1 },  { 3, 1 },   { 5, 2 },  { 12, 3 },   { 15, 4 },
                 { 25, 5 }, { 600, 5 }, { -5, 1 }, { "10", 1 }, { {}, 1 } };
    for (const auto& e : ends)
        EXPECT_EQ (CardRules::endScreenItem (e.seconds), e.item) << juce::JSON::toString (e.seconds);
    EXPECT_EQ (CardRules::endScreenSeconds (4), 15);
    EXPECT_EQ (CardRules::endScreenSeconds (1), 0);

    // Known names survive the way to an item and back. An unknown name, a missing value or a
    // number reads as item 2, so converting it back gives "fade" instead of what was stored.
    const struct
    {
        juce::var value;
        int item;
        const char* back;
    } motions[] = { { "none", 1, "none" }, { "fade", 2, "fade" }, { "ink", 20, "ink" }, { "draw-pen", 4, "draw-pen" },
                    { "spin", 2, "fade" }, { {}, 2, "fade" },     { 3, 2, "fade" } };
    for (const auto& m : motions)
    {
        EXPECT_EQ (CardRules::motionItem (m.value), m.item) << juce::JSON::toString (m.value);
        EXPECT_EQ (CardRules::motionValue (CardRules::motionItem (m.value)), m.back);
    }
    // With item 1 taken by "none", nineteen styles fill items 2 to 20, which matches "ink" being
    // item 20 above.
    EXPECT_EQ (CardRules::motionStyles().size(), 19u);
    EXPECT_EQ (CardRules::itemOf (CardRules::transitions(), "glitch"), 4);
    // An unknown name gives item 1, so a caller gets an item that can be selected and not an error
    // value.
    EXPECT_EQ (CardRules::itemOf (CardRules::transitions(), "wipe"), 1);
    EXPECT_EQ (CardRules::itemOf (CardRules::outroSounds(), "silence"), 3);
}

TEST (CardRules, LabelLogoSourceFollowsTheChoiceThenTheFilesThere)
{
    // The rows show the order of precedence. A known choice wins, even over a motion file and a
    // custom corner logo. Without one, or with an unknown one such as "other", a motion file comes
    // first, then a custom corner logo, then the default. An empty file path counts as no file.
    const struct
    {
        const char* video;
        bool customCorner;
        int source;
    } cases[] = {
        { R"({"intro":{"label_logo":"vtro"},"logo_motion_file":"/w/logo_motion.mov"})", true, CardRules::vantaro },
        { R"({"intro":{"label_logo":"image"}})", false, CardRules::image },
        { R"({"intro":{"label_logo":"motion"}})", false, CardRules::motion },
        { R"({"intro":{"label_logo":"corner"}})", false, CardRules::corner },
        { R"({"logo_motion_file":"/w/logo_motion.webm"})", true, CardRules::motion },
        { R"({"intro":{"label_logo":"other"},"logo_motion_file":""})", true, CardRules::corner },
        { R"({"intro":{}})", false, CardRules::vantaro },
        { "null", false, CardRules::vantaro },
    };
    // The rules read the cards as the document reads them from a configuration holding that `video`.
    auto cardsOf = [] (const juce::String& video)
    { return Cards::read (juce::JSON::parse ("{\"video\":" + video + "}")); };
    for (const auto& c : cases)
        EXPECT_EQ (CardRules::sourceId (cardsOf (c.video), c.customCorner), c.source) << c.video;

    const auto v = cardsOf (R"({"logo_motion_file":"/w/.elvane/logo_motion.webm"})");
    EXPECT_EQ (CardRules::logoSourceText (v, CardRules::motion, 2, false), U ("모션 영상") + " (logo_motion.webm)");
    // Image is chosen but no image is stored, so the text must say that the default logo goes in
    // for now.
    EXPECT_EQ (CardRules::logoSourceText (v, CardRules::image, 2, false),
               U ("이미지를 아직 안 고름 (기본 VTRO 로고로 들어감)"));
    // The motion item matters to the default logo: item 20 adds the style's name, and item 1 gives
    // the wording for no movement.
    EXPECT_EQ (CardRules::logoSourceText (v, CardRules::vantaro, 20, false), U ("기본 VTRO 로고 모션") + " (Ink)");
    EXPECT_EQ (CardRules::logoSourceText (v, CardRules::vantaro, 1, false), U ("기본 VTRO 로고 (움직임 없음)"));
    EXPECT_EQ (CardRules::logoSourceText (v, CardRules::corner, 1, true),
               U ("하단 로고 (움직임 없음)") + "  ·  " + U ("영상 탭 → 하단 로고에서 바꿈"));
}

// Adds the two places the copy tests work with: the work folder inside the output folder, where
// copies are expected, and a separate folder of picked files.
class CardsViewTest : public TabFull
{
protected:
    juce::File work() const { return out.getChildFile (".elvane"); }
    juce::File picture (const juce::String& name)
    {
        const auto f = home.folder().getChildFile ("picked").getChildFile (name);
        f.getParentDirectory().createDirectory();
        // The content names the file, so a copy can be traced to its source after it has been
        // renamed. It is no real image, which is enough for tests that only copy.
        f.replaceWithText ("image " + name);
        return f;
    }
};

TEST_F (CardsViewTest, AFreshConfigurationShowsTheDefaultsAndTheLabelLogoRule)
{
    // The second row has a motion file and a corner logo at once; the motion file must win, as in
    // the rules above.
    const struct
    {
        const char* what;
        juce::String video;
        int labelLogo;
    } cases[] = {
        { "no video object", {}, CardRules::vantaro },
        { "a motion file", R"({"logo_motion_file":"/x/logo_motion.mov","logo":"/x/logo.png"})", CardRules::motion },
        { "a custom corner logo", R"({"logo":"/x/logo.png"})", CardRules::corner },
    };
    for (const auto& c : cases)
    {
        auto& t = open (album, "[state]\n" + (c.video.isEmpty() ? albumState (2) : albumWithVideo (c.video)));
        // The controls are filled when the view is constructed, so the state has to be open before
        // this.
        CardsView view (&t.port());
        for (auto& toggle : view.toggles)
            EXPECT_TRUE (toggle.button->getToggleState()) << c.what << ": " << toggle.card << "." << toggle.key;
        EXPECT_EQ (view.toggles.size(), 8u);
        EXPECT_EQ (view.transition.getText(), U ("자동 (템플릿에 맞춤)")) << c.what;
        EXPECT_EQ (view.sound.getText(), U ("마지막 곡을 길게 페이드")) << c.what;
        EXPECT_EQ (view.endScreen.getText(), U ("없음")) << c.what;
        EXPECT_EQ (view.tint.getText(), U ("원래 색 그대로")) << c.what;
        EXPECT_EQ (view.labelLogo.getSelectedId(), c.labelLogo) << c.what;
        EXPECT_EQ (view.motion.getText(), "Fade") << c.what;
        EXPECT_EQ (view.lockup.getSelectedId(), 1) << c.what;
        // The motion list belongs to the default logo only, so any other source hides it.
        EXPECT_EQ (view.motion.isVisible(), c.labelLogo == CardRules::vantaro) << c.what;
        // Filling the controls must not go through the same path as a user's change, or opening an
        // album would mark it as edited.
        EXPECT_FALSE (t.document().hasUnsavedEdits()) << c.what << ": showing is not editing";
    }
}

TEST_F (CardsViewTest, ControlsWriteTheirKeysAndOnlyRealChangesMarkTheTab)
{
    auto& t = open (album, "[state]\n" + albumWithVideo (R"({"outro":{"end_screen_sec":12}})"));
    CardsView view (&t.port());
    // The stored 12 is shown as the lower item, ten seconds.
    EXPECT_EQ (view.endScreen.getText(), U ("10초"));

    // One control writes two keys: both cards get the same transition. The synchronous
    // notification runs the handler before the next line reads the values.
    view.transition.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ (t.publishing().cardValue ("intro", "transition").toString(), "glitch");
    EXPECT_EQ (t.publishing().cardValue ("outro", "transition").toString(), "glitch");
    view.endScreen.setSelectedId (4, juce::sendNotificationSync);
    EXPECT_EQ ((int) t.publishing().cardValue ("outro", "end_screen_sec"), 15);
    // Addressed by position: index 6 has to stay the outro's `qr` toggle for the next check to
    // hold.
    view.toggles[6].button->setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE ((bool) t.publishing().cardValue ("outro", "qr"));
    view.fields[0].editor->setText (" M3 A-01 ", true);
    // A text editor posts its change message instead of calling the handler directly, so the
    // message loop has to run before the value is there.
    test::pump (20);
    EXPECT_EQ (t.publishing().cardValue ("outro", "event").toString(), " M3 A-01 ") << "stored exactly as typed";

    int edits = 0;
    t.onEdited = [&] { ++edits; };
    // Both values equal what the controls stored above, so neither call may count. Changing 15 to
    // 20 below must count exactly once.
    t.publishing().setCardValue ("outro", "event", " M3 A-01 ");
    t.publishing().setCardValue ("outro", "end_screen_sec", 15);
    EXPECT_EQ (edits, 0) << "the same value again is no edit";
    t.publishing().setCardValue ("outro", "end_screen_sec", 20);
    EXPECT_EQ (edits, 1);
    // The callback refers to the local counter, so it is taken off before the controls below cause
    // further edits and before the counter goes away.
    t.onEdited = nullptr;

    // Switching the source swaps the controls: motion and lockup belong to the default logo and
    // disappear, and the choose button takes over. No image is stored yet, hence the text about
    // the default.
    view.labelLogo.setSelectedId (CardRules::image, juce::sendNotificationSync);
    EXPECT_EQ (t.publishing().cardValue ("intro", "label_logo").toString(), "image");
    EXPECT_FALSE (view.motion.isVisible());
    EXPECT_FALSE (view.lockup.isVisible());
    EXPECT_TRUE (view.chooseButton.isVisible());
    EXPECT_EQ (view.logoSourceText(), U ("이미지를 아직 안 고름 (기본 VTRO 로고로 들어감)"));
}

TEST_F (CardsViewTest, WithoutAVideoObjectTheSettersDoNothing)
{
    auto& t = open (album, "[state]\n" + albumState (2));
    // The setter must neither create the missing object nor mark the tab, so both the
    // configuration and the edit state are checked.
    t.publishing().setCardValue ("intro", "bumper", false);
    EXPECT_FALSE (t.document().model().config.hasProperty ("video"));
    EXPECT_FALSE (t.document().hasUnsavedEdits());
}

TEST_F (CardsViewTest, CollabLogosAreNumberedUpToThreeAndStartAgainAfterClearing)
{
    auto& t = open (album, "[state]\n" + albumWithVideo ("{}"));
    auto& pub = t.publishing();
    // Each copy takes the next number and keeps the picked extension in lower case, so a.PNG
    // becomes collab_logo_1.png.
    const char* picks[] = { "a.PNG", "b.jpg", "c.webp" };
    const char* copies[] = { "collab_logo_1.png", "collab_logo_2.jpg", "collab_logo_3.webp" };
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE (pub.addCollabLogo (picture (picks[i])));
        EXPECT_EQ (t.publishing().collabLogoCount(), i + 1);
        // The list holds the full paths of the copies, in the order they were added, and not the
        // paths that were picked.
        EXPECT_EQ (t.publishing().cardValue ("intro", "collab_logos")[i].toString(),
                   work().getChildFile (copies[i]).getFullPathName());
    }
    EXPECT_FALSE (pub.addCollabLogo (picture ("d.png")));
    // The limit is checked before any choosing starts, so the callback must not run and the status
    // bar gives the reason.
    t.publishing().chooseCollabLogo ([] { FAIL() << "no chooser for a fourth"; });
    EXPECT_EQ (t.getStatusBar().statusText(), U ("협업 로고는 3개까지"));
    EXPECT_EQ (t.publishing().collabLogoCount(), 3);

    t.publishing().clearCollabLogos();
    EXPECT_EQ (t.publishing().collabLogoCount(), 0);
    EXPECT_TRUE (work().getChildFile ("collab_logo_2.jpg").existsAsFile()) << "the copies stay";
    ASSERT_TRUE (pub.addCollabLogo (picture ("e.png")));
    // Clearing empties the list, so numbering starts again at 1. The old collab_logo_1.png is
    // still there and must be overwritten: the content is now that of e.png.
    EXPECT_EQ (work().getChildFile ("collab_logo_1.png").loadFileAsString(), "image e.png");
}

TEST_F (CardsViewTest, NewAssetsReplaceTheOldCopiesTheirTableNames)
{
    auto& t = open (album, "[state]\n" + albumWithVideo ("{}"));
    auto& pub = t.publishing();
    ASSERT_TRUE (work().createDirectory());
    // Leftovers under other extensions. Without removing them, a new copy with a different
    // extension would sit beside the old one.
    for (auto* old : { "logo_motion.mov", "label_logo.png", "label_logo.webp", "card_bg.png", "card_bg.jpg" })
        work().getChildFile (old).replaceWithText ("old");

    ASSERT_TRUE (pub.setLogoMotion (picture ("Spin.WEBM")));
    EXPECT_FALSE (work().getChildFile ("logo_motion.mov").exists());
    EXPECT_EQ (t.publishing().logoMotionName(), "logo_motion.webm");
    ASSERT_TRUE (pub.setLabelLogoImage (picture ("mark.jpeg")));
    EXPECT_FALSE (work().getChildFile ("label_logo.png").exists());
    EXPECT_FALSE (work().getChildFile ("label_logo.webp").exists());
    EXPECT_EQ (t.publishing().labelLogoImageName(), "label_logo.jpeg");
    ASSERT_TRUE (pub.setCardBg (picture ("wall.png")));
    // The background differs from the two logos above: a copy with another extension is left where
    // it is.
    EXPECT_TRUE (work().getChildFile ("card_bg.jpg").exists()) << "only the target name itself goes";
    EXPECT_TRUE (t.publishing().hasCardBg());
    t.publishing().clearCardBg();
    EXPECT_FALSE (t.publishing().hasCardBg());

    // An image was stored as well, yet the view selects motion: storing a label logo image does
    // not by itself record a choice, so the motion file decides.
    CardsView view (&t.port());
    EXPECT_EQ (view.labelLogo.getSelectedId(), CardRules::motion) << "a motion file and no choice: motion";
    EXPECT_EQ (view.logoSourceText(), U ("모션 영상") + " (logo_motion.webm)");

    // The source does not exist, so the copy fails. The call returns false, reports in red and
    // leaves the configuration alone.
    EXPECT_FALSE (pub.setLogoMotion (home.folder().getChildFile ("gone.mov")));
    EXPECT_EQ (t.getStatusBar().statusText(), U ("영상 복사 실패"));
    EXPECT_EQ (t.getStatusBar().statusColour(), MainComponent::red);
    EXPECT_EQ (t.publishing().logoMotionName(), "logo_motion.webm") << "a failed copy keeps the previous value";
}

TEST_F (CardsViewTest, BothLayoutsKeepEveryControlInside)
{
    auto& t = open (album, "[state]\n" + albumWithVideo ("{}"));
    CardsView view (&t.port());
    for (int width : { 980, 700, 420 })
    {
        // The height depends on the width, so it has to be asked for with the same width the view
        // is given.
        view.setSize (width, CardsView::heightFor (width));
        expectTidy (view, "width " + juce::String (width));
        EXPECT_GE (view.fields.back().editor->getHeight(), 60) << width;
    }
}

TEST_F (CardsViewTest, AFieldWhoseTextWillBeCutOnTheCardIsMarked)
{
    auto& t = open (album, "[state]\n" + albumWithVideo (R"({"outro":{"event":"M3 Hall 1 A-01"}})"));
    CardsView view (&t.port());
    view.setLookAndFeel (&shared->laf);
    // Cuts are found by measuring text in the view's faces. The look and feel was set after
    // construction, so they have to be measured again here.
    view.refreshCuts();
    EXPECT_TRUE (view.cutFields().isEmpty());
    auto& event = *view.fields[0].editor;
    // Kept so that the end of the test can check that the mark is really taken away again.
    const auto normal = event.findColour (juce::TextEditor::outlineColourId);

    // 150 characters, too long even for the wide column that applies while there is no QR code.
    event.setText (juce::String::repeatedString ("Hall ", 30), true);
    test::pump (20);
    EXPECT_EQ (view.cutFields(), juce::StringArray ("event"));
    EXPECT_EQ (event.findColour (juce::TextEditor::outlineColourId), brand::colours::notice);
    EXPECT_EQ (event.getTooltip(), U ("노란 칸은 카드에서 잘릴 수 있음"));

    // A link typed for the description brings the QR code, which narrows the columns: the shop is cut there.
    auto& shop = *view.fields[4].editor;
    shop.setText ("Label Records Online Shop and Festival Booth Number Twelve in Hall Three", true);
    test::pump (20);
    EXPECT_FALSE (view.cutFields().contains ("shop"));
    t.publishing().setYoutubeField ("links", "https://shop.example/blue");
    // Neither a pump nor refreshCuts() comes before this: a change of the link must make the view
    // measure again at once, although the shop text itself is the same.
    EXPECT_TRUE (view.cutFields().contains ("shop"));

    event.setText ("M3", true);
    shop.setText ("Shop", true);
    test::pump (20);
    EXPECT_TRUE (view.cutFields().isEmpty());
    EXPECT_EQ (event.findColour (juce::TextEditor::outlineColourId), normal);
    view.setLookAndFeel (nullptr);
}
