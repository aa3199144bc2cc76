// Style presets on disk: names that stay inside the preset folder, what a preset carries and what it
// never does, and presets crafted by someone else that must not reach files outside their folder.
#include "video/presets/Presets.h"
#include "model/ConfigJson.h"
#include "tests/support/TempHome.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// Writes a blank but valid PNG. The old file is deleted first because FileOutputStream appends to
// an existing file, which would leave the former image at the front.
bool writePng (const juce::File& f, int size = 8)
{
    f.getParentDirectory().createDirectory();
    f.deleteFile();
    juce::Image img (juce::Image::ARGB, size, size, true);
    juce::FileOutputStream out (f);
    return out.openedOk() && juce::PNGImageFormat().writeImageToStream (img, out);
}

juce::var parse (const char* json) { return juce::JSON::parse (juce::String::fromUTF8 (json)); }

/** A tab's configuration with a full look, album data and YouTube texts. */
juce::var tabConfig (const juce::String& logo = {}, const juce::String& bgLogo = {})
{
    // Mixes what a preset carries with what belongs to one album. Subtitle, date, cover, intro,
    // outro, card background and the about text have to stay behind when this is saved.
    auto c = parse (R"({"mode":"album","album":"Blue","video":{"template":"cinema","tpl_logo_bg":"reveal",
        "font":"serif","background":"ripple","style":"bars","logo_bg":"glass","artist":"Label A",
        "resolution":"2160","fps":60,"aspect":"1:1","subtitle":"Sub","date":"2026.12","cover":"/x/cover.png",
        "intro":{"bumper":false},"outro":{"price":"500"},"card_bg":"/x/card_bg.png"},
        "youtube":{"event":"M3","links":"https://a.example","about":"About this album","credits":"Mix: B","tags":"#x"}})");
    // The logo keys exist only when a path is given. Setting them through the dynamic object
    // changes the configuration in place, since a var refers to its object rather than holding a
    // copy.
    if (logo.isNotEmpty())
        c["video"].getDynamicObject()->setProperty ("logo", logo);
    if (bgLogo.isNotEmpty())
        c["video"].getDynamicObject()->setProperty ("bg_logo", bgLogo);
    return c;
}

// Whole configurations are compared as text, because two juce::var objects are equal only if they
// are the same object, not if their contents match.
juce::String text (const juce::var& v) { return configjson::snapshot (v); }
} // namespace

class Presets : public ::testing::Test
{
protected:
    // Members are initialised before this body runs, so store already has its path. From here on
    // the preset functions work inside the temporary home.
    Presets() { home.setEnv ("ELVANE_PRESET_DIR", store.getFullPathName()); }

    /** Every file under the temporary home, as relative paths: what an operation touched. */
    juce::StringArray tree() const
    {
        juce::StringArray out;
        for (const auto& f : home.folder().findChildFiles (juce::File::findFilesAndDirectories, true))
            out.add (f.getRelativePathFrom (home.folder()));
        // The order of a directory listing isn't guaranteed, so sorting makes two snapshots
        // comparable.
        out.sort (false);
        return out;
    }

    /** A preset written by hand, as someone else may have made it. */
    juce::File craft (const juce::String& name, const juce::String& document)
    {
        // Goes round presets::save, so the name is used uncleaned and the document may be
        // anything.
        const auto folder = store.getChildFile (name);
        folder.createDirectory();
        folder.getChildFile ("preset.json").replaceWithText (document);
        return folder;
    }

    // Has to be declared before store and work, whose initialisers ask it for its folder.
    test::TempHome home;
    juce::File store = home.folder().getChildFile ("presets");
    // The folder that apply copies logos into. It isn't created here, so a test can tell whether
    // apply made it.
    juce::File work = home.folder().getChildFile ("out/.elvane");
};

TEST_F (Presets, SafeNamesAreTrimmedCleanedAndCut)
{
    // Each forbidden character becomes one underscore, blanks at the ends go, and 70 characters
    // are cut to 60. After that only an empty name, one dot and two dots are refused; three dots
    // are an ordinary folder name.
    const struct
    {
        juce::String typed, safe;
        bool valid;
    } cases[] = {
        { "a/b:c", "a_b_c", true },
        { "\\/:*?\"<>|", "_________", true },
        { "  Label 1  ", "Label 1", true },
        { juce::String::repeatedString ("x", 70), juce::String::repeatedString ("x", 60), true },
        { juce::String::fromUTF8 ("秋 レーベル"), juce::String::fromUTF8 ("秋 レーベル"), true },
        { "...", "...", true },
        { "~", "~", true },
        { "", "", false },
        { "   ", "", false },
        { ".", ".", false },
        { " .. ", "..", false },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (presets::safeName (c.typed), c.safe) << c.typed;
        EXPECT_EQ (presets::isValid (presets::safeName (c.typed)), c.valid) << c.typed;
    }
}

TEST_F (Presets, EveryNameStaysDirectlyInsideThePresetFolder)
{
    // A marker in the home folder: "~" must never stand for it, ".." never for the folder above.
    const auto marker = home.folder().getChildFile ("keep-me.txt");
    marker.replaceWithText ("mine");
    // Created before the snapshot, so that a save followed by a remove brings the tree back to
    // exactly the same listing.
    store.createDirectory();
    const auto before = tree();

    // These names clean up to nothing, one dot or two dots. All four operations must refuse them,
    // since such a path would be the preset folder itself or its parent.
    for (const juce::String ignored : { "", "   ", ".", "..", " . " })
    {
        EXPECT_FALSE (presets::save (ignored, tabConfig())) << "'" << ignored << "'";
        EXPECT_FALSE (presets::exists (ignored));
        EXPECT_FALSE (presets::remove (ignored));
        juce::var config = tabConfig();
        EXPECT_FALSE (presets::apply (ignored, config, work, false));
        EXPECT_EQ (tree(), before) << "'" << ignored << "' touched a file";
    }

    // These look like paths but are valid once cleaned. With its slash replaced, ../x is a single
    // folder name, so each save must add exactly one folder directly under the store.
    for (const juce::String odd : { "~", "~root", "a/../..", "../x" })
    {
        ASSERT_TRUE (presets::save (odd, tabConfig())) << odd;
        juce::Array<juce::File> inside = store.findChildFiles (juce::File::findDirectories, false);
        ASSERT_EQ (inside.size(), 1) << odd;
        EXPECT_EQ (inside[0].getFileName(), presets::safeName (odd));
        EXPECT_TRUE (presets::exists (odd));
        EXPECT_EQ (presets::names(), juce::StringArray (presets::safeName (odd))) << odd;
        // exists cleans the name it is given, but remove takes it literally, as listed. For ~ and
        // ~root the cleaned name is the same, so this check would delete the preset and make the
        // removal below fail.
        if (presets::safeName (odd) != odd)
        {
            EXPECT_FALSE (presets::remove (odd)) << odd << ": a typed name is no listed one";
        }
        EXPECT_TRUE (presets::remove (presets::safeName (odd)));
        EXPECT_TRUE (marker.existsAsFile()) << odd;
        EXPECT_EQ (tree(), before) << odd;
    }
}

TEST_F (Presets, NamesAreThePresetFoldersInNaturalOrder)
{
    // Natural order compares numbers by value and ignores case: label 1 comes first, and 10
    // follows 2b.
    for (auto* n : { "Label 10", "Label 2", "label 1", "Label 2b" })
        craft (n, "{}");
    // Neither a folder without a document, nor a loose file, nor a document one level deeper makes
    // another entry in the list.
    store.getChildFile ("no document").createDirectory();
    store.getChildFile ("loose.json").replaceWithText ("{}");
    craft ("Label 2", "{}").getChildFile ("nested").getChildFile ("preset.json").create();
    EXPECT_EQ (presets::names().joinIntoString ("|"), "label 1|Label 2|Label 2b|Label 10");
    store.deleteRecursively();
    EXPECT_TRUE (presets::names().isEmpty()) << "a missing preset folder lists nothing";
}

TEST_F (Presets, APresetCarriesTheLookAndReusableTextsOnly)
{
    const auto logo = home.folder().getChildFile ("mine/logo-src.png");
    const auto bg = home.folder().getChildFile ("mine/window.png");
    ASSERT_TRUE (writePng (logo) && writePng (bg));
    ASSERT_TRUE (presets::save ("Label", tabConfig (logo.getFullPathName(), bg.getFullPathName())));

    const auto folder = store.getChildFile ("Label");
    const auto doc = juce::JSON::parse (folder.getChildFile ("preset.json"));
    // The source paths have turned into the fixed names logo.png and bg_logo.png, relative to the
    // preset's folder, so the preset doesn't depend on where the images came from.
    EXPECT_EQ (
        text (doc),
        text (parse (R"({"video":{"template":"cinema","tpl_logo_bg":"reveal","font":"serif","background":"ripple",
                 "style":"bars","logo_bg":"glass","artist":"Label A","resolution":"2160","fps":60,"aspect":"1:1",
                 "logo":"logo.png","bg_logo":"bg_logo.png"},
                 "youtube":{"event":"M3","links":"https://a.example","credits":"Mix: B","tags":"#x"}})")));
    // Checked on the raw text, since parsing drops the line ends.
    EXPECT_TRUE (folder.getChildFile ("preset.json").loadFileAsString().contains ("\r\n"));
    EXPECT_EQ (folder.getChildFile ("logo.png").getSize(), logo.getSize());

    // Another album: its own names, date, cover, cards and introduction stay; the look and texts arrive.
    auto other = parse (R"({"album":"Red","video":{"template":"glass","artist":"Other","subtitle":"Keep",
        "date":"2027","cover":"/y/cover.jpg","intro":{"title":false},"card_bg":"/y/bg.png"},
        "youtube":{"about":"Red about","event":"old"}})");
    ASSERT_TRUE (presets::apply ("Label", other, work, false));
    const auto v = other["video"];
    EXPECT_EQ (v["template"].toString(), "cinema");
    EXPECT_EQ (v["artist"].toString(), "Label A");
    EXPECT_EQ ((int) v["fps"], 60);
    EXPECT_EQ (v["subtitle"].toString(), "Keep");
    EXPECT_EQ (v["date"].toString(), "2027");
    EXPECT_EQ (v["cover"].toString(), "/y/cover.jpg");
    EXPECT_EQ (v["card_bg"].toString(), "/y/bg.png");
    EXPECT_FALSE ((bool) v["intro"]["title"]);
    // The copies have names of their own: the tab's own logo files stay as they are, for an undo.
    const juce::File copied (v["logo"].toString()), copiedBg (v["bg_logo"].toString());
    // The preset's relative names must come back as full paths to copies in the work folder, not
    // as paths into the preset, which may be replaced or removed later.
    EXPECT_EQ (copied.getParentDirectory(), work);
    EXPECT_EQ (copiedBg.getParentDirectory(), work);
    EXPECT_NE (copied.getFileName(), "logo.png");
    EXPECT_NE (copiedBg.getFileName(), "bg_logo.png");
    EXPECT_NE (copied, copiedBg);
    EXPECT_EQ (copied.getSize(), logo.getSize());
    EXPECT_EQ (other["album"].toString(), "Red");
    EXPECT_EQ (other["youtube"]["about"].toString(), "Red about");
    EXPECT_EQ (other["youtube"]["event"].toString(), "M3");
}

TEST_F (Presets, ArtistIsKeptOnlyWhenAsked)
{
    auto noArtist = tabConfig();
    // Makes a preset that says nothing about the artist, the one situation in which the keep
    // argument matters here.
    noArtist["video"].getDynamicObject()->removeProperty ("artist");
    ASSERT_TRUE (presets::save ("Anonymous", noArtist));
    const struct
    {
        bool keep;
        juce::var expected;
    } cases[] = { { true, "Own artist" }, { false, juce::var() } };
    for (const auto& c : cases)
    {
        auto config = parse (R"({"video":{"artist":"Own artist"}})");
        ASSERT_TRUE (presets::apply ("Anonymous", config, work, c.keep));
        // The key has to be there in both cases. Without keep, the artist is present with a void
        // value rather than missing.
        EXPECT_TRUE (config["video"].hasProperty ("artist")) << "keep " << c.keep;
        EXPECT_EQ (config["video"]["artist"], c.expected) << "keep " << c.keep;
    }
}

TEST_F (Presets, ApplyingOverMembersThatAreNoObjectsReplacesThem)
{
    ASSERT_TRUE (presets::save ("Label", tabConfig()));
    // Covers an array, a string, null and an absent member. In each case apply has to put a real
    // object there before it can set anything in it.
    for (const char* text : { R"({"video":[],"youtube":[1,2]})", R"({"video":"x","youtube":null})", "{}" })
    {
        auto config = parse (text);
        ASSERT_TRUE (presets::apply ("Label", config, work, false)) << text;
        ASSERT_NE (config["video"].getDynamicObject(), nullptr) << text;
        EXPECT_EQ (config["video"]["template"], tabConfig()["video"]["template"]) << text;
        EXPECT_NE (config["youtube"].getDynamicObject(), nullptr) << text;
    }
}

TEST_F (Presets, SavingAgainReplacesTheWholePreset)
{
    const auto logo = home.folder().getChildFile ("logo-src.png");
    ASSERT_TRUE (writePng (logo));
    ASSERT_TRUE (presets::save ("Label", tabConfig (logo.getFullPathName())));
    // A file that save didn't write, to show that saving again replaces the folder instead of
    // writing over single files.
    store.getChildFile ("Label/notes.txt").replaceWithText ("left by hand");
    EXPECT_TRUE (presets::exists ("Label"));

    // The name is cleaned to Label, so this hits the preset saved above. The new configuration has
    // no logo, so the old logo.png must go too.
    ASSERT_TRUE (presets::save ("  Label ", tabConfig()));
    juce::StringArray files;
    for (const auto& f : store.getChildFile ("Label").findChildFiles (juce::File::findFiles, true))
        files.add (f.getFileName());
    EXPECT_EQ (files, juce::StringArray ({ "preset.json" }));

    // Applied to a tab with a custom corner logo, a preset without one brings back the default mark.
    auto config = tabConfig ("/somewhere/logo.png", "/somewhere/bg.png");
    ASSERT_TRUE (presets::apply ("Label", config, work, false));
    EXPECT_TRUE (config["video"]["logo"].isVoid());
    EXPECT_TRUE (config["video"]["bg_logo"].isVoid());
}

TEST_F (Presets, LogosOutsideThePresetsOwnFolderAreNeverTaken)
{
    const auto secret = home.folder().getChildFile ("private/secret.png");
    ASSERT_TRUE (writePng (secret));
    const auto folder = craft ("Crafted", "{}");
    // A valid logo in a neighbouring preset: being somewhere under the store isn't enough, it has
    // to be in the preset's own folder.
    ASSERT_TRUE (writePng (store.getChildFile ("Other/logo.png")));
    const auto big = folder.getChildFile ("big.png");
    ASSERT_TRUE (writePng (big));
    // Growing the file keeps its valid PNG start, so its size of 52,428,800 bytes is the reason to
    // refuse it.
    std::filesystem::resize_file (big.getFullPathName().toStdString(), 50 * 1024 * 1024);
    folder.getChildFile ("fake.png").replaceWithText ("not an image");
    folder.getChildFile ("dir.png").createDirectory();
    ASSERT_TRUE (secret.createSymbolicLink (folder.getChildFile ("link.png"), true));

    for (const auto& logo : juce::StringArray { "../../private/secret.png",
                                                "../Other/logo.png",
                                                secret.getFullPathName(),
                                                "~/private/secret.png",
                                                "link.png",
                                                "big.png",
                                                "fake.png",
                                                "dir.png",
                                                "missing.png",
                                                "",
                                                "." })
    {
        // JSON::toString adds the quotes and escapes, so each name reaches the document as a
        // proper JSON string.
        folder.getChildFile ("preset.json")
            .replaceWithText (R"({"video":{"template":"hud","logo":)" + juce::JSON::toString (logo) + R"(,"bg_logo":)"
                              + juce::JSON::toString (logo) + "}}");
        // Starts each case without copies, so a file found afterwards comes from this logo alone.
        work.deleteRecursively();
        // The tab has logos of its own, so void values below show that a refused logo clears them
        // instead of leaving them in place.
        auto config = tabConfig ("/mine/logo.png", "/mine/bg.png");
        ASSERT_TRUE (presets::apply ("Crafted", config, work, false)) << logo;
        // A refused logo doesn't reject the preset: apply still succeeds and the rest of the look
        // arrives.
        EXPECT_EQ (config["video"]["template"].toString(), "hud") << logo;
        EXPECT_TRUE (config["video"]["logo"].isVoid()) << logo;
        EXPECT_TRUE (config["video"]["bg_logo"].isVoid()) << logo;
        EXPECT_EQ (work.getNumberOfChildFiles (juce::File::findFiles), 0) << logo << " was copied";
    }
    // Numbers and arrays where names belong read as no logo too.
    folder.getChildFile ("preset.json").replaceWithText (R"({"video":{"logo":7,"bg_logo":["logo.png"]}})");
    auto config = tabConfig ("/mine/logo.png");
    ASSERT_TRUE (presets::apply ("Crafted", config, work, false));
    EXPECT_TRUE (config["video"]["logo"].isVoid());
}

TEST_F (Presets, UnreadableDocumentsLeaveTheConfigurationUnchanged)
{
    const auto folder = craft ("Bad", "{}");
    const auto document = folder.getChildFile ("preset.json");
    // 200000 arrays inside each other. Reading this by plain recursion could exhaust the stack, so
    // it has to be refused before it gets that deep.
    const auto deep = juce::String::repeatedString ("[", 200000) + juce::String::repeatedString ("]", 200000);
    const struct
    {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        { "an array", [&] { document.replaceWithText (R"([{"video":{"template":"hud"}}])"); } },
        { "a string", [&] { document.replaceWithText (R"("video")"); } },
        { "not JSON", [&] { document.replaceWithText (R"({"video":{"template":"hud")"); } },
        { "empty", [&] { document.replaceWithText (""); } },
        { "missing", [&] { document.deleteFile(); } },
        { "a folder", [&] { document.deleteFile(), document.createDirectory(); } },
        { "nested past any sense", [&] { document.replaceWithText ("{\"video\":" + deep + "}"); } },
        { "50 MB",
          [&]
          {
              document.replaceWithText (R"({"video":{"template":"hud"}})");
              // Valid JSON followed by padding up to 50 MB, so the document can't be accepted on
              // the strength of its beginning.
              std::filesystem::resize_file (document.getFullPathName().toStdString(), 50 * 1024 * 1024);
          } },
        { "a link to a document elsewhere",
          [&]
          {
              const auto elsewhere = home.folder().getChildFile ("elsewhere.json");
              // The target is a valid preset document, which leaves the link itself as the reason
              // for the refusal.
              elsewhere.replaceWithText (R"({"video":{"template":"hud"}})");
              document.deleteRecursively();
              elsewhere.createSymbolicLink (document, true);
          } },
    };
    for (const auto& c : cases)
    {
        // The case before may have left a folder at this path, which deleteFile couldn't remove if
        // it had content.
        document.deleteRecursively();
        c.make();
        auto config = tabConfig ("/mine/logo.png");
        const auto before = text (config);
        EXPECT_FALSE (presets::apply ("Bad", config, work, false)) << c.what;
        // Refusing isn't enough: the document has to be judged before the first change, or a
        // failed apply would leave a half-changed tab.
        EXPECT_EQ (text (config), before) << c.what;
    }
}

TEST_F (Presets, APresetFolderThatLinksElsewhereIsUnlinkedNotEmptied)
{
    const auto shared = home.folder().getChildFile ("team share");
    ASSERT_TRUE (writePng (shared.getChildFile ("logo.png")));
    // A complete, valid preset, so that only the link in the store can keep it from being listed
    // or applied.
    shared.getChildFile ("preset.json").replaceWithText (R"({"video":{"template":"pop","logo":"logo.png"}})");
    store.createDirectory();
    ASSERT_TRUE (shared.createSymbolicLink (store.getChildFile ("Team"), true));

    // A linked folder may lead anywhere: it is no preset, as a linked document or logo is none.
    auto config = tabConfig();
    const auto before = text (config);
    EXPECT_FALSE (presets::apply ("Team", config, work, false));
    EXPECT_EQ (text (config), before);
    EXPECT_FALSE (work.exists());
    EXPECT_TRUE (presets::names().isEmpty());

    // Saving has to take away the link and put a real folder in its place. Clearing the old preset
    // through the link would delete the shared files.
    ASSERT_TRUE (presets::save ("Team", tabConfig()));
    EXPECT_TRUE (shared.getChildFile ("logo.png").existsAsFile()) << "saving over the link emptied its target";
    EXPECT_FALSE (store.getChildFile ("Team").isSymbolicLink());
    // Now a real folder, so deleting it doesn't touch the share. The link is then made again to
    // test remove on its own.
    store.getChildFile ("Team").deleteRecursively();
    ASSERT_TRUE (shared.createSymbolicLink (store.getChildFile ("Team"), true));
    EXPECT_TRUE (presets::remove ("Team"));
    EXPECT_FALSE (store.getChildFile ("Team").exists());
    EXPECT_TRUE (shared.getChildFile ("preset.json").existsAsFile()) << "removing the link emptied its target";
}

TEST_F (Presets, TheMenusNamesAreTheFoldersActedOn)
{
    // Folders made by hand, beside the ones their names would be saved under.
    for (const auto& name : juce::StringArray { "a:b:c",
                                                "a_b_c",
                                                " spaced ",
                                                "spaced",
                                                juce::String::repeatedString ("x", 66),
                                                juce::String::repeatedString ("x", 60) })
        craft (name, R"({"video":{"template":)" + juce::JSON::toString (name) + "}}");
    // The names form three pairs that clean to the same text, such as a:b:c and a_b_c, or 66 and
    // 60 times x. All six must be listed as they are on disk.
    ASSERT_EQ (presets::names().size(), 6);

    for (const auto& name : presets::names())
    {
        auto config = tabConfig();
        ASSERT_TRUE (presets::apply (name, config, work, false)) << "'" << name << "'";
        // Each document holds its own folder's name as the template, so the value shows which
        // folder was really read.
        EXPECT_EQ (config["video"]["template"].toString(), name) << "applied another preset than '" << name << "'";
    }
    // The loop walks the list taken before the first deletion, while the calls inside read the
    // folder afresh. Each removal must therefore lower the count by exactly one.
    for (const auto& name : presets::names())
    {
        const int others = presets::names().size() - 1;
        ASSERT_TRUE (presets::remove (name)) << "'" << name << "'";
        EXPECT_FALSE (store.getChildFile (name).exists()) << "'" << name << "'";
        EXPECT_EQ (presets::names().size(), others) << "deleting '" << name << "' deleted another";
    }
}
