// The video style panel: configuration → controls → stored configuration, the logo-window memory, the
// intro and outro master switch, and the cover tile.
#include "video/VideoPanel.h"
#include "base/i18n/Lang.h"
#include "support/MessageLoop.h"
#include "support/TempHome.h"
#include "video/CoverView.h"
#include "video/StyleFiles.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// Text that is not valid JSON gives an empty configuration instead of an error, so a typing
// mistake in a case shows up later as defaults.
Model modelOf (const juce::String& json)
{
    Model m;
    m.config = juce::JSON::parse (json);
    return m;
}

// Keeps the JSON form, in which text has quotes. That separates the string "30" from the number
// 30, which a plain conversion to text would not. A missing member and a stored null both come out
// as null.
juce::String compact (const juce::var& v) { return juce::JSON::toString (v, true); }

// Joins the card switches in the order of `cardKeys`, so one string comparison covers them all.
// Cards that were never written appear as null: with only the credits turned off the result is
// "null,null,null,false,null,null".
juce::String cardFlags (const juce::var& config)
{
    juce::StringArray out;
    for (auto [group, name] : VideoPanel::cardKeys())
        out.add (compact (config["video"][group][name]));
    return out.joinIntoString (",");
}

/** The interface in English while it lives. */
struct English
{
    // The member initialiser of `saved` runs before this body, so the previous language is kept
    // before English replaces it.
    English() { currentLang() = Lang::en; }
    ~English() { currentLang() = saved; }
    Lang saved = currentLang();
};

// A fragment without the outer braces, meant to be placed between the braces of a `video` object.
// The adjacent literals are joined into one.
constexpr const char* allCardsOff = R"("intro":{"bumper":false,"title":false},)"
                                    R"("outro":{"tracklist":false,"credits":false,"release":false,"bumper":false})";
} // namespace

// Runs each configuration through the panel and back. Values the panel does not know are shown as
// its defaults and also stored as such, so "retro" comes back as "glass". Resolution and frame
// rate share one control: 1080 with 60 frames is item 2, and 2160 with 50 frames is item 4 and
// returns as 60.
TEST (VideoPanel, LoadsEveryControlAndStoresEveryKey)
{
    struct Case
    {
        const char* name;
        const char* config;
        // selected items: template, font, band, background, aspect, resolution, logo window, master
        int templ, font, band, background, aspect, resolution, window, master;
        const char* shownResolution;
        const char* stored; // members of `video` after a store
    } cases[] = {
        { "no video object",
          R"({"mode":"album"})",
          1,
          1,
          3,
          1,
          1,
          1,
          1,
          1,
          "1080p 30fps",
          R"({"artist":null,"subtitle":null,"template":"glass","style":"spectrum","background":"terrain","layout":"gallery","logo_bg":"glass","tpl_logo_bg":"none","date":null,"font":"outfit","aspect":"16:9","resolution":"1080","fps":30})" },
        { "4K at 50 frames reads as 4K 60",
          R"({"mode":"album","video":{"template":"cinema","font":"serif","style":"wave","background":"none","aspect":"1:1","resolution":"2160","fps":50,"tpl_logo_bg":"reveal","artist":" Band ","date":"2026.12.30"}})",
          3,
          3,
          2,
          5,
          2,
          4,
          2,
          1,
          "4K 60fps (upscaled)",
          R"({"artist":"Band","subtitle":null,"template":"cinema","style":"wave","background":"none","layout":"gallery","logo_bg":"glass","tpl_logo_bg":"reveal","date":"2026.12.30","font":"serif","aspect":"1:1","resolution":"2160","fps":60})" },
        { "1080 at 30, and unknown values read as the defaults",
          R"({"mode":"album","video":{"template":"retro","font":"comic","style":"laser","background":"stars","aspect":"4:3","resolution":"1080","fps":30,"logo_bg":"frosted"}})",
          1,
          1,
          3,
          1,
          1,
          1,
          1,
          1,
          "1080p 30fps",
          R"({"template":"glass","style":"spectrum","background":"terrain","logo_bg":"glass","tpl_logo_bg":"none","font":"outfit","aspect":"16:9","resolution":"1080","fps":30})" },
        { "60 frames at 1080, every other band and font",
          R"({"mode":"album","video":{"font":"system","style":"mirror","background":"blobs","fps":60}})",
          1,
          4,
          6,
          4,
          1,
          2,
          1,
          1,
          "1080p 60fps",
          R"({"font":"system","style":"mirror","background":"blobs","resolution":"1080","fps":60})" },
        { "all six cards off",
          R"({"mode":"album","video":{"template":"hud","logo_bg":"none","tpl_logo_bg":"glass",)"
          R"("intro":{"bumper":false,"title":false},)"
          R"("outro":{"tracklist":false,"credits":false,"release":false,"bumper":false}}})",
          4,
          1,
          3,
          1,
          1,
          1,
          1,
          2,
          "1080p 30fps",
          R"({"template":"hud","logo_bg":"none","tpl_logo_bg":"glass"})" },
    };

    // The text of the resolution item is compared word for word, so the language must be fixed
    // before a panel is built.
    const English english;
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VideoPanel panel;
        int changes = 0;
        // Attached before loading, so that any change reported while the controls are being filled
        // is counted.
        panel.onChange = [&] { ++changes; };
        auto model = modelOf (c.config);
        panel.load (model);
        EXPECT_EQ (changes, 0) << "loading must not look like an edit";
        EXPECT_EQ (panel.templates.getSelectedId(), c.templ);
        EXPECT_EQ (panel.fonts.getSelectedId(), c.font);
        EXPECT_EQ (panel.bands.getSelectedId(), c.band);
        EXPECT_EQ (panel.backgrounds.getSelectedId(), c.background);
        EXPECT_EQ (panel.aspect.getSelectedId(), c.aspect);
        EXPECT_EQ (panel.resolution.getSelectedId(), c.resolution);
        EXPECT_EQ (panel.resolution.getText(), c.shownResolution);
        EXPECT_EQ (panel.logoWindow.getSelectedId(), c.window);
        EXPECT_EQ (panel.cards.getSelectedId(), c.master);

        panel.store (model);
        const auto want = juce::JSON::parse (c.stored);
        // Goes through the expected members only, so a case can list just the keys it is about.
        // Comparing the compact form also checks the type: `fps` must be stored as a number and
        // `resolution` as text.
        for (auto& p : want.getDynamicObject()->getProperties())
            EXPECT_EQ (compact (model.config["video"][p.name]), compact (p.value)) << p.name.toString();
    }
}

TEST (VideoPanel, NamesAreStoredTrimmedOrAsNull)
{
    struct Case
    {
        const char* album;
        const char* subtitle;
        const char* storedAlbum;
        const char* storedSubtitle;
    } cases[] = {
        { " Blue  ", "  M3 2026 ", "\" Blue  \"", "\"M3 2026\"" }, // the album is stored as typed
        { "Blue", "", "\"Blue\"", "null" },
        { "", "    ", "\"\"", "null" },
    };
    for (auto& c : cases)
    {
        VideoPanel panel;
        // Starts with a stored subtitle, so the cases expecting null prove that the old value is
        // overwritten and not merely left out.
        auto model = modelOf (R"({"mode":"album","video":{"subtitle":"old"}})");
        panel.load (model);
        int changes = 0;
        panel.onChange = [&] { ++changes; };
        panel.album.setText (c.album, true);
        panel.subtitle.setText (c.subtitle, true);
        // The field reports typed text through the message loop and not within the call, so the
        // test has to let the loop run before the count can rise.
        EXPECT_TRUE (test::runUntil ([&] { return changes >= 1; }, 5000)) << "typing reports a change";
        panel.store (model);
        EXPECT_EQ (compact (model.config["album"]), c.storedAlbum);
        EXPECT_EQ (compact (model.config["video"]["subtitle"]), c.storedSubtitle) << "[" << c.subtitle << "]";
    }
}

TEST (VideoPanel, EachTemplateFamilyRemembersItsOwnLogoWindow)
{
    VideoPanel panel;
    int changes = 0;
    panel.onChange = [&] { ++changes; };
    // Glass keeps its window in `logo_bg` and all other templates share `tpl_logo_bg`. Neither is
    // set here, so glass starts with its window shown and the others start with it off.
    auto model = modelOf (R"({"mode":"album","video":{"template":"glass","bg_logo":"/work/bg_logo.png"}})");
    panel.load (model);

    struct Step
    {
        const char* what;
        int templ;  // chosen template (0: leave)
        int window; // chosen logo window (0: leave)
        int shownWindow;
        bool change, reset;
    } steps[] = {
        { "glass shows its own window", 0, 0, 1, true, true },
        { "cinema shows the others' value, off by default", 3, 0, 3, false, false },
        { "choosing glass for cinema enables the buttons", 0, 1, 1, true, true },
        { "hud shares the others' choice", 4, 0, 1, true, true },
        { "glass still has its own", 1, 0, 1, true, true },
        { "turning glass off leaves the others alone", 0, 3, 3, false, false },
        { "pop shows the others' glass", 6, 0, 1, true, true },
    };
    for (auto& s : steps)
    {
        if (s.templ > 0)
            panel.templates.setSelectedId (s.templ, juce::sendNotificationSync);
        if (s.window > 0)
            panel.logoWindow.setSelectedId (s.window, juce::sendNotificationSync);
        EXPECT_EQ (panel.logoWindow.getSelectedId(), s.shownWindow) << s.what;
        EXPECT_EQ (panel.backgroundChange.isEnabled(), s.change) << s.what;
        EXPECT_EQ (panel.backgroundDefault.isEnabled(), s.reset) << s.what;
    }
    // Each step after the first makes one choice, which gives six. Switching the template also
    // moves the window control, and that must not be reported as a second change.
    EXPECT_EQ (changes, 6);
    panel.store (model);
    // Both memories are stored whichever template is selected: pop is chosen now, yet the glass
    // value from the sixth step is written too.
    EXPECT_EQ (model.config["video"]["logo_bg"].toString(), "none");
    EXPECT_EQ (model.config["video"]["tpl_logo_bg"].toString(), "glass");

    // Without a custom background logo "Default" stays off wherever the window is shown.
    auto plain = modelOf (R"({"mode":"album","video":{"template":"cinema","tpl_logo_bg":"reveal"}})");
    // Loading into the used panel replaces both remembered windows, so the glass choice of the
    // previous model does not carry over.
    panel.load (plain);
    EXPECT_EQ (panel.logoWindow.getSelectedId(), 2);
    EXPECT_TRUE (panel.backgroundChange.isEnabled());
    EXPECT_FALSE (panel.backgroundDefault.isEnabled());
}

// One switch stands for six cards, so it cannot show a mixed state. The store therefore writes the
// cards only after the switch was turned; otherwise editing some other field would level an album
// with just its credits off.
TEST (VideoPanel, MasterSwitchSetsAllCardsOnlyWhenTurned)
{
    struct Case
    {
        const char* name;
        const char* video;
        int shown;  // master switch item after load (1 on, 2 off)
        int chosen; // master switch item chosen before the store (0: none; an artist is typed instead)
        const char* flags;
    } cases[] = {
        { "all off, another field edited", allCardsOff, 2, 0, "false,false,false,false,false,false" },
        { "all off, switched on", allCardsOff, 2, 1, "true,true,true,true,true,true" },
        { "only credits off stays so", R"("outro":{"credits":false})", 1, 0, "null,null,null,false,null,null" },
        { "switched off with no card objects yet",
          R"("template":"glass")",
          1,
          2,
          "false,false,false,false,false,false" },
        { "a non-boolean switch counts as on",
          R"("intro":{"bumper":"no","title":false},"outro":{"tracklist":false,"credits":false,"release":false,"bumper":false})",
          1,
          0,
          "\"no\",false,false,false,false,false" },
    };
    for (auto& c : cases)
    {
        VideoPanel panel;
        auto model = modelOf (juce::String (R"({"mode":"album","video":{)") + c.video + "}}");
        panel.load (model);
        // The switch is off only when every card is exactly `false`. Missing cards count as on,
        // and so does the text "no", which is also kept as it is.
        EXPECT_EQ (panel.cards.getSelectedId(), c.shown) << c.name;
        if (c.chosen > 0)
            panel.cards.setSelectedId (c.chosen, juce::sendNotificationSync);
        else
            panel.artist.setText ("Someone", true);
        // Without a turn of the switch the flags come out as they went in. With one, all six are
        // written, even when the configuration had no `intro` or `outro` yet.
        panel.store (model);
        EXPECT_EQ (cardFlags (model.config), c.flags) << c.name;
    }
}

TEST (VideoPanel, SingleTrackTabHidesTheCardRowAndNeverWritesCards)
{
    VideoPanel panel;
    auto model = modelOf (juce::String (R"({"mode":"single","video":{)") + allCardsOff + "}}");
    panel.load (model);
    EXPECT_FALSE (panel.cards.isVisible());
    EXPECT_FALSE (panel.editCards.isVisible());
    // The cards are all off in the configuration, so turning the switch on would show in the
    // stored flags if single-track mode let it through.
    panel.cards.setSelectedId (1, juce::sendNotificationSync); // not reachable by a user, still not written
    panel.store (model);
    EXPECT_EQ (cardFlags (model.config), "false,false,false,false,false,false");

    auto bare = modelOf (R"({"mode":"single"})");
    panel.load (bare);
    panel.store (bare);
    // The same for a configuration without cards: not even empty groups may be added.
    EXPECT_FALSE (bare.config["video"].hasProperty ("intro"));
    EXPECT_FALSE (bare.config["video"].hasProperty ("outro"));

    // The same panel bound to an album again shows the row.
    auto albumModel = modelOf (R"({"mode":"album"})");
    // Visibility follows the mode of the model loaded last, so one panel can serve both kinds in
    // turn.
    panel.load (albumModel);
    EXPECT_TRUE (panel.cards.isVisible());
    EXPECT_TRUE (VideoPanel (true).isSingle());
}

TEST (VideoPanel, LogoLabelsAndDefaultButtonsFollowTheCustomLogos)
{
    VideoPanel panel;
    // Only the corner logo is custom here, so only its "Default" button has something to undo. The
    // background logo is null, which counts as not set.
    auto model = modelOf (R"({"mode":"album","video":{"logo":"/w/logo.png","bg_logo":null}})");
    panel.load (model);
    EXPECT_TRUE (panel.cornerDefault.isEnabled());
    EXPECT_FALSE (panel.backgroundDefault.isEnabled());
    // Storing never touches the logos or the cover: only their own operations write them.
    model.config["video"].getDynamicObject()->setProperty ("cover", "/w/cover.png");
    panel.store (model);
    EXPECT_EQ (model.config["video"]["logo"].toString(), "/w/logo.png");
    EXPECT_EQ (model.config["video"]["cover"].toString(), "/w/cover.png");
}

TEST (CoverView, CaptionsSayWhereTheCoverComesFrom)
{
    struct Case
    {
        const char* kind;
        const char* english;
        bool warning;
    } cases[] = {
        { "config", "Hand-picked image", false },
        { "folder", "Album folder image: front.jpg", false },
        { "embedded", "Using the artwork embedded in the first track", false },
        { "missing", "The chosen file is missing: front.jpg", true },
        { "", "None — shown as a blank tile in the video", true },
        { "something", "None — shown as a blank tile in the video", true },
    };
    // The expected captions are the English ones, whatever language the tests run in.
    const English english;
    for (auto& c : cases)
    {
        // The file does not have to exist: the caption depends on the kind alone and takes just
        // the name from the path. An unknown kind is treated like no cover at all and also warns.
        const auto caption = CoverView::captionFor (c.kind, juce::File ("/albums/Blue/front.jpg"));
        EXPECT_EQ (caption.text, juce::String::fromUTF8 (c.english)) << c.kind;
        EXPECT_EQ (caption.warning, c.warning) << c.kind;
    }
}

TEST (CoverView, TakesExactlyOneImageAndFallsBackToTheToolsCopy)
{
    struct Case
    {
        juce::StringArray files;
        bool accepted;
    } cases[] = {
        { { "/a/cover.webp" }, true }, { { "/a/Cover.JPG" }, true },  { { "/a/x.png", "/a/y.png" }, false },
        { { "/a/notes.txt" }, false }, { { "relative.png" }, false }, { {}, false },
    };
    // A drop is taken when it is one single absolute path with an image extension, in capitals or
    // not. The files here do not exist, so the decision rests on the names alone.
    for (auto& c : cases)
        EXPECT_EQ (CoverView::acceptsFiles (c.files), c.accepted) << c.files.joinIntoString (" ");

    test::TempHome home;
    const auto png = home.folder().getChildFile ("extracted.png");
    {
        // The block closes the stream at its end, so the picture is completely on disk before the
        // view reads it.
        juce::Image img (juce::Image::RGB, 8, 8, true);
        juce::FileOutputStream out (png);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (img, out));
    }
    const auto webp = home.folder().getChildFile ("front.webp");
    // Plain text under an image name: it passes the check by extension and then fails to decode,
    // which is what brings the second file into play.
    webp.replaceWithText ("not decodable here");

    CoverView view;
    int dropped = 0;
    view.onFile = [&] (const juce::File&) { ++dropped; };
    view.set ("config", webp, png);
    // The picture is read in the background, so it can only be checked once reading has ended.
    ASSERT_TRUE (test::runUntil ([&] { return !view.isReading(); }));
    EXPECT_TRUE (view.image().isValid()) << "an image that can't be read here shows the tool's copy";
    // Every state load sets the cover again: an unchanged one keeps its picture instead of flickering.
    view.set ("config", webp, png);
    // Checked without waiting: setting the same files again must not even start a new read.
    EXPECT_FALSE (view.isReading());
    EXPECT_TRUE (view.image().isValid());
    // With no files the old picture must go, or the previous album's cover would stay in the tile.
    view.set ("", {}, {});
    EXPECT_FALSE (view.image().isValid());
    view.fileDragEnter ({ webp.getFullPathName() }, 1, 1);
    EXPECT_TRUE (view.isHovered());
    // Two files are refused as a whole and none of them is picked, but the drag is over all the
    // same, so the highlight must go.
    view.filesDropped ({ webp.getFullPathName(), png.getFullPathName() }, 1, 1);
    EXPECT_FALSE (view.isHovered());
    EXPECT_EQ (dropped, 0);
    view.filesDropped ({ webp.getFullPathName() }, 1, 1);
    EXPECT_EQ (dropped, 1);
}

TEST (StyleFiles, CoverCopyLeavesOneCoverAndLosesNothingOnBadInput)
{
    test::TempHome home;
    const auto work = home.folder().getChildFile ("out/.elvane");
    const auto photo = home.folder().getChildFile ("PHOTO.JPG");
    photo.replaceWithText ("jpeg bytes");
    ASSERT_TRUE (work.createDirectory());
    // Two leftovers with other extensions: copying a .jpg does not overwrite them, so they have to
    // be removed, or it would be unclear which file is the cover.
    work.getChildFile ("cover.png").replaceWithText ("old png");
    work.getChildFile ("cover.webp").replaceWithText ("old webp");

    // The copy is always called cover, with the extension of the source in lower case, so
    // PHOTO.JPG becomes cover.jpg.
    const auto copy = StyleFiles::copyCover (work, photo);
    EXPECT_EQ (copy, work.getChildFile ("cover.jpg"));
    EXPECT_EQ (copy.loadFileAsString(), "jpeg bytes");
    EXPECT_FALSE (work.getChildFile ("cover.png").exists());
    EXPECT_FALSE (work.getChildFile ("cover.webp").exists());

    // Picking the work folder's own cover again keeps it.
    EXPECT_EQ (StyleFiles::copyCover (work, copy), copy);
    EXPECT_EQ (copy.loadFileAsString(), "jpeg bytes");

    // A file that is not a cover image, or is gone, changes nothing.
    const auto text = home.folder().getChildFile ("notes.txt");
    text.replaceWithText ("x");
    // An empty `File` signals that nothing was copied. The check has to come before the old cover
    // is removed, or a wrong pick would cost the album its cover.
    EXPECT_EQ (StyleFiles::copyCover (work, text), juce::File());
    EXPECT_EQ (StyleFiles::copyCover (work, home.folder().getChildFile ("gone.png")), juce::File());
    EXPECT_TRUE (copy.existsAsFile());

    const auto logo = home.folder().getChildFile ("mark.png");
    logo.replaceWithText ("png");
    // The flag selects the target: true for the background logo, false for the corner logo. They
    // have separate names, so one never replaces the other.
    EXPECT_EQ (StyleFiles::copyLogo (work, logo, true), work.getChildFile ("bg_logo.png"));
    EXPECT_EQ (StyleFiles::copyLogo (work, logo, false), work.getChildFile ("logo.png"));
}
