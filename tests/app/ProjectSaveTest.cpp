// Writing a project package: fresh and in place, what is copied and what is left out, and every error.
#include "ProjectFixture.h"
#include "project/FileSync.h"
#include "project/Read.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
// Runs project::save on small fixture albums and inspects the files it leaves: copies in audio and
// assets, the description in project.json and the record of copied sources in manifest.json. An
// empty string from save means success, any other text is the error. A fresh package goes through
// a sibling folder ending in .saving, while an existing one is updated in place. Tests detect a
// repeated copy by giving the copies an old time first and looking at the time after the next
// save. Each test makes its own ProjectFixture, so they don't depend on each other.
juce::var jsonOf (const juce::File& f) { return juce::JSON::parse (f.loadFileAsString()); }

// Sorted with case respected, because the order in which a folder is read is not guaranteed;
// expected lists must be written in that order. Hidden files are included, subfolders are not, and
// an empty folder gives an empty array.
juce::StringArray namesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false))
        names.add (f.getFileName());
    names.sort (false);
    return names;
}

/** Marks every copy in `folder` with an old time: a file copied again gets a new one. */
void ageCopies (const juce::File& folder)
{
    // Months count from 0 in juce::Time, so this is 1 January 2001.
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false))
        f.setLastModificationTime (juce::Time (2001, 0, 1, 0, 0));
}

// Compares only the year, which is enough to tell an aged copy from one written now. An empty
// folder counts as aged.
bool allAged (const juce::File& folder)
{
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false))
        if (f.getLastModificationTime().getYear() != 2001)
            return false;
    return true;
}
} // namespace

TEST (ProjectSave, AFreshPackageHoldsTheAudioTheImagesAndTheDescription)
{
    ProjectFixture fx;
    // Neither file may reach the package: the first is hidden despite its image extension, the
    // second is neither audio nor image. The exact list of names below would show them.
    ProjectFixture::write (fx.album.getChildFile (".hidden.png"), 10);
    ProjectFixture::write (fx.album.getChildFile ("notes.txt"), 10);
    const auto target = fx.root.getChildFile ("Blue.elvpack");
    std::vector<double> steps;
    ASSERT_EQ (project::save (
                   fx.input (target), [&] (double p) { steps.push_back (p); }, nullptr),
               "");

    EXPECT_EQ (namesIn (target.getChildFile ("audio")),
               juce::StringArray ({ "01 Song.wav", "02 Song.wav", "03 Song.wav", "cover.jpg" }));
    EXPECT_FALSE (fx.root.getChildFile ("Blue.elvpack.saving").exists()) << "the work folder was renamed";
    // Has to stop the test here, since back() on an empty vector is undefined. Equal neighbours
    // are allowed in the order check; only a step backwards fails.
    ASSERT_FALSE (steps.empty());
    EXPECT_TRUE (std::is_sorted (steps.begin(), steps.end()));
    EXPECT_DOUBLE_EQ (steps.back(), 1.0);

    const auto text = target.getChildFile ("project.json").loadFileAsString();
    EXPECT_TRUE (text.endsWith ("}\n"));
    EXPECT_FALSE (text.containsChar ('\r'));
    const auto p = juce::JSON::parse (text);
    EXPECT_EQ (p["format"], juce::var ("elvanist-project"));
    EXPECT_EQ ((int) p["version"], 2);
    EXPECT_EQ (p["mode"], juce::var ("elvane"));
    EXPECT_EQ (p["name"], juce::var ("Blue"));
    // The source is relative to the package, so the package can be moved; out and origin stay
    // absolute paths.
    EXPECT_EQ (p["source"], juce::var ("audio"));
    EXPECT_EQ (p["out"], juce::var (fx.out.getFullPathName()));
    EXPECT_EQ (p["origin"], juce::var (fx.album.getFullPathName()));
    EXPECT_EQ (p["config"]["tracks"].size(), 3);
    // A text that can't be parsed gives time 0, so a positive value shows that the stamp is valid
    // ISO 8601.
    EXPECT_TRUE (juce::Time::fromISO8601 (p["saved"].toString()).toMilliseconds() > 0);

    // Entries are keyed by file name and describe the source, not the copy: its size, its
    // modification time in milliseconds and its full path.
    const auto entry = jsonOf (target.getChildFile ("manifest.json"))["audio"]["02 Song.wav"];
    EXPECT_EQ ((juce::int64) entry["size"], 2000);
    EXPECT_EQ ((juce::int64) entry["mtime"],
               fx.album.getChildFile ("02 Song.wav").getLastModificationTime().toMilliseconds());
    EXPECT_EQ (entry["src"], juce::var (fx.album.getChildFile ("02 Song.wav").getFullPathName()));
}

// The steps share one package and run in order, each starting from what the previous one left. The
// ageing is done once, before the first step, so a copy keeps the year 2001 until some save writes
// it again.
TEST (ProjectSave, UpdatesInPlaceCopyOnlyWhatChangedAndDropWhatIsGone)
{
    ProjectFixture fx;
    const auto target = fx.root.getChildFile ("Blue.elvpack");
    const auto logo = fx.root.getChildFile ("LOGO.PNG");
    ProjectFixture::write (logo, 50);
    juce::StringPairArray assets;
    assets.set ("logo", logo.getFullPathName());
    ASSERT_EQ (project::save (fx.input (target, 3, assets), {}, nullptr), "");
    const auto audio = target.getChildFile ("audio"), assetsDir = target.getChildFile ("assets");
    ageCopies (audio);
    ageCopies (assetsDir);
    const auto manifest = target.getChildFile ("manifest.json").loadFileAsString();

    // The input is a function so that it is made just before its own save. The second step changes
    // a track while making it; done earlier, that change would spoil the first step.
    struct Step
    {
        const char* name;
        std::function<project::SaveInput()> input;
        std::function<void()> check;
    };
    const Step steps[] = {
        { "the same save again copies nothing and keeps the manifest",
          [&] { return fx.input (target, 3, assets); },
          [&]
          {
              // The copies now have a time unlike their sources', yet they are kept: a copy's own
              // time is no reason to copy again.
              EXPECT_TRUE (allAged (audio));
              EXPECT_TRUE (allAged (assetsDir));
              EXPECT_EQ (target.getChildFile ("manifest.json").loadFileAsString(), manifest);
          } },
        { "a changed track is copied again, the others are not",
          [&]
          {
              ProjectFixture::write (fx.album.getChildFile ("02 Song.wav"), 2500, 'b');
              return fx.input (target, 3, assets);
          },
          [&]
          {
              EXPECT_EQ (audio.getChildFile ("02 Song.wav").getSize(), 2500);
              EXPECT_EQ (audio.getChildFile ("02 Song.wav").getLastModificationTime().getYear() == 2001, false);
              EXPECT_EQ (audio.getChildFile ("01 Song.wav").getLastModificationTime().getYear(), 2001);
          } },
        { "a removed track's copy and its entry go; so does a logo no longer chosen",
          [&] { return fx.input (target, 2); },
          [&]
          {
              EXPECT_FALSE (audio.getChildFile ("03 Song.wav").exists());
              const auto m = jsonOf (target.getChildFile ("manifest.json"));
              EXPECT_FALSE (m["audio"].hasProperty ("03 Song.wav"));
              EXPECT_TRUE (m["audio"].hasProperty ("01 Song.wav"));
              // This input names no assets, so the logo from the earlier saves has to go although
              // its source file still exists.
              EXPECT_EQ (namesIn (assetsDir), juce::StringArray());
              // The assets entry must remain as an empty object; without it getDynamicObject()
              // would give null.
              EXPECT_EQ (m["assets"].getDynamicObject()->getProperties().size(), 0);
          } },
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.name);
        // An assertion, not an expectation: after a failed save the later steps would start from
        // the wrong package.
        ASSERT_EQ (project::save (s.input(), {}, nullptr), "");
        EXPECT_FALSE (fx.root.getChildFile ("Blue.elvpack.saving").exists()) << "in place: no work folder";
        s.check();
    }
}

TEST (ProjectSave, AssetsAreStoredUnderTheirKeyAndTheLowerCaseExtension)
{
    ProjectFixture fx;
    const auto images = fx.root.getChildFile ("images");
    for (auto* n : { "LOGO.PNG", "Back.JPG", "a.png", "b.webp", "c.Jpeg" })
        ProjectFixture::write (images.getChildFile (n), 40);
    juce::StringPairArray assets;
    assets.set ("logo", images.getChildFile ("LOGO.PNG").getFullPathName());
    assets.set ("card_bg", images.getChildFile ("Back.JPG").getFullPathName());
    assets.set ("cover", "");               // empty: stays
    assets.set ("bg_logo", "relative.png"); // not absolute: stays as it is
    auto in = fx.input (fx.root.getChildFile ("Blue.elvpack"), 1, assets);
    // Images in a list have no key of their own, so they are numbered from 1: index 1, b.webp,
    // becomes collab_logo_2.webp.
    auto* intro = new juce::DynamicObject();
    intro->setProperty ("collab_logos",
                        juce::Array<juce::var> { images.getChildFile ("a.png").getFullPathName(),
                                                 images.getChildFile ("b.webp").getFullPathName(),
                                                 images.getChildFile ("c.Jpeg").getFullPathName() });
    in.config["video"].getDynamicObject()->setProperty ("intro", juce::var (intro));
    // A juce::var shares its object when copied, so rewriting paths without a deep copy would show
    // up in the caller's configuration. Comparing the text before and after catches that.
    const auto before = juce::JSON::toString (in.config);
    ASSERT_EQ (project::save (in, {}, nullptr), "");
    EXPECT_EQ (juce::JSON::toString (in.config), before) << "the caller's configuration is not touched";

    const auto video = jsonOf (in.target.getChildFile ("project.json"))["config"]["video"];
    EXPECT_EQ (video["logo"], juce::var ("assets/logo.png"));
    EXPECT_EQ (video["card_bg"], juce::var ("assets/card_bg.jpg"));
    EXPECT_EQ (video["cover"], juce::var (""));
    EXPECT_EQ (video["bg_logo"], juce::var ("relative.png"));
    const auto logos = video["intro"]["collab_logos"];
    ASSERT_EQ (logos.size(), 3);
    EXPECT_EQ (logos[0], juce::var ("assets/collab_logo_1.png"));
    EXPECT_EQ (logos[1], juce::var ("assets/collab_logo_2.webp"));
    EXPECT_EQ (logos[2], juce::var ("assets/collab_logo_3.jpeg"));
    EXPECT_EQ (namesIn (in.target.getChildFile ("assets")),
               juce::StringArray (
                   { "card_bg.jpg", "collab_logo_1.png", "collab_logo_2.webp", "collab_logo_3.jpeg", "logo.png" }));
}

TEST (ProjectSave, FailuresLeaveNoHalfBuiltPackageAndTouchNothingElse)
{
    ProjectFixture fx;
    const auto plain = fx.root.getChildFile ("Plain.elvpack");
    plain.replaceWithText ("keep me");
    const auto folder = fx.root.getChildFile ("Music");
    ProjectFixture::write (folder.getChildFile ("mine.txt"), 5);
    // Set before the save starts, so the result doesn't depend on how fast the copying is.
    std::atomic<bool> cancelled { true };

    // Each case takes a valid input and breaks one thing. An empty `spoil` means that the target
    // or the cancel flag alone causes the failure.
    struct Case
    {
        const char* name;
        juce::File target;
        std::function<void (project::SaveInput&)> spoil;
        const std::atomic<bool>* cancel;
        juce::String error;
    } cases[] = {
        { "a plain file at the target", plain, {}, nullptr, "a file with this name already exists" },
        { "a folder of other things at the target", folder, {}, nullptr, "cannot rename to Music" },
        { "a track that is gone",
          fx.root.getChildFile ("A.elvpack"),
          [] (project::SaveInput& in) { in.audioNames.add ("09 Gone.wav"); },
          nullptr,
          "cannot copy 09 Gone.wav" },
        { "a track name that climbs out of its folder",
          fx.root.getChildFile ("B.elvpack"),
          [&] (project::SaveInput& in) { in.audioNames.set (0, "../out/x.wav"); },
          nullptr,
          "cannot copy ../out/x.wav" },
        { "a chosen image that is gone",
          fx.root.getChildFile ("C.elvpack"),
          [&] (project::SaveInput& in) {
              in.config["video"].getDynamicObject()->setProperty ("logo",
                                                                  fx.root.getChildFile ("gone.png").getFullPathName());
          },
          nullptr,
          "cannot copy gone.png" },
        { "cancelled", fx.root.getChildFile ("D.elvpack"), {}, &cancelled, "cancelled" },
    };
    // Makes x.wav exist in the out folder, so the climbing track name isn't refused merely for
    // want of a file.
    ProjectFixture::write (fx.out.getChildFile ("x.wav"), 5);
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto in = fx.input (c.target);
        // Calling an empty std::function would throw.
        if (c.spoil)
            c.spoil (in);
        EXPECT_EQ (project::save (in, {}, c.cancel), c.error);
        EXPECT_FALSE (c.target.getSiblingFile (c.target.getFileName() + ".saving").exists());
    }
    EXPECT_EQ (plain.loadFileAsString(), "keep me");
    EXPECT_EQ (namesIn (folder), juce::StringArray ({ "mine.txt" }));
    for (auto* n : { "A.elvpack", "B.elvpack", "C.elvpack", "D.elvpack" })
        EXPECT_FALSE (fx.root.getChildFile (n).exists()) << n;
    // Lists files only, so the folders in the root don't appear; a stray temporary file would.
    EXPECT_EQ (namesIn (fx.root), juce::StringArray ({ "Plain.elvpack" }));
}

// In single mode the source is the file itself, audio/01 Song.wav, instead of the audio folder,
// and cover.jpg is not taken along.
TEST (ProjectSave, ASingleFileKeepsOnlyItsAudioAndNamesItAsTheSource)
{
    ProjectFixture fx;
    auto in = fx.input (fx.root.getChildFile ("Song.elvpack"), 1);
    in.mode = project::singleMode;
    ASSERT_EQ (project::save (in, {}, nullptr), "");
    EXPECT_EQ (namesIn (in.target.getChildFile ("audio")), juce::StringArray ({ "01 Song.wav" }));
    EXPECT_EQ (jsonOf (in.target.getChildFile ("project.json"))["source"], juce::var ("audio/01 Song.wav"));
}

TEST (ProjectSave, WriteTextAndSyncFileLeaveCurrentFilesAlone)
{
    ProjectFixture fx;
    const auto f = fx.root.getChildFile ("t.json");
    ASSERT_TRUE (project::detail::writeText (f, "a\r\nb\n"));
    EXPECT_EQ (f.loadFileAsString(), "a\nb\n");
    // Ageing must come between the two writes: a second write would set the current time and the
    // year would no longer be 2001.
    f.setLastModificationTime (juce::Time (2001, 0, 1, 0, 0));
    ASSERT_TRUE (project::detail::writeText (f, "a\nb\n"));
    EXPECT_EQ (f.getLastModificationTime().getYear(), 2001) << "the same text is not written again";
    EXPECT_FALSE (project::detail::tmpSibling (f).exists());

    // One map serves all the calls below, so what is recorded under "k" by the first copy is there
    // when the damaged copy is checked.
    juce::var map (new juce::DynamicObject());
    const auto src = fx.album.getChildFile ("01 Song.wav"), dst = fx.root.getChildFile ("copy/01 Song.wav");
    EXPECT_TRUE (project::detail::syncFile (src, src, map, "x")) << "the same file: it exists";
    EXPECT_FALSE (project::detail::syncFile (fx.root.getChildFile ("none"), dst, map, "x")) << "no source, no copy";
    // The folder "copy" is not made by the test; syncFile has to create it.
    ASSERT_TRUE (project::detail::syncFile (src, dst, map, "k"));
    EXPECT_EQ (dst.getSize(), 1000);
    ProjectFixture::write (dst, 999); // a damaged copy has another size: copied again
    // The source hasn't changed since the first copy, so only the 999 bytes of the copy against
    // 1000 can cause this one.
    ASSERT_TRUE (project::detail::syncFile (src, dst, map, "k"));
    EXPECT_EQ (dst.getSize(), 1000);
}
