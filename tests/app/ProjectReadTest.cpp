// Reading a project package: its codes, and packages crafted to reach files outside themselves.
#include "ProjectFixture.h"
#include "project/Read.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
// Writes packages into a temporary folder, reads them back with project::read and compares the
// outcome. Most tests take a fresh validProject(), spoil one thing in it, let handMade() write it
// and, where the JSON is not enough, change the files afterwards. There are two kinds of refusal:
// an error code turns the whole package down, while an unacceptable asset, name or output folder
// is left out or replaced and the read still succeeds. The helpers edit the JSON object in place,
// because a juce::var holding an object shares it, so every row needs an object of its own.
void set (juce::var& object, const char* key, const juce::var& value)
{
    object.getDynamicObject()->setProperty (key, value);
}

void setVideo (juce::var& project, const char* key, const juce::var& value)
{
    // Needs `config.video` to be an object already. validProject() provides an empty one, even
    // without assets.
    project["config"]["video"].getDynamicObject()->setProperty (key, value);
}

bool link (const juce::File& target, const juce::File& at)
{
    // A hand-made package has no assets folder, and a link cannot be created in a folder that is
    // not there.
    at.getParentDirectory().createDirectory();
    // Fails when something already has the name `at`, so tests that replace a file or folder must
    // delete it first.
    return ::symlink (target.getFullPathName().toRawUTF8(), at.getFullPathName().toRawUTF8()) == 0;
}
} // namespace

TEST (ProjectRead, ASavedPackageReadsBackWithFullAssetPaths)
{
    ProjectFixture fx;
    // The capitals are deliberate: the copy is named after its key with the extension in lower
    // case, so LOGO.PNG becomes assets/logo.png.
    const auto logo = fx.root.getChildFile ("LOGO.PNG");
    ProjectFixture::write (logo, 50);
    juce::StringPairArray assets;
    assets.set ("logo", logo.getFullPathName());
    const auto target = fx.root.getChildFile ("Blue.elvpack");
    // An empty string means the save succeeded; anything else is its error.
    ASSERT_EQ (project::save (fx.input (target, 3, assets), {}, nullptr), "");

    project::Data d;
    juce::String error;
    ASSERT_TRUE (project::read (target, d, error)) << error;
    EXPECT_EQ (error, "");
    EXPECT_EQ (d.source, target.getChildFile ("audio"));
    EXPECT_EQ (d.outDir, fx.out);
    EXPECT_EQ (d.mode, "elvane");
    EXPECT_EQ (d.name, "Blue");
    EXPECT_EQ (d.config["tracks"].size(), 3);
    // The config comes back with the full path of the copy inside the package, not the path the
    // logo was saved from.
    EXPECT_EQ (d.config["video"]["logo"], juce::var (target.getChildFile ("assets/logo.png").getFullPathName()));
    EXPECT_TRUE (d.droppedAssets.isEmpty());
}

TEST (ProjectRead, CodesTellWhyAPackageCannotBeOpened)
{
    ProjectFixture fx;
    // Each lambda starts from a new valid project, so a row differs from a readable package in one
    // property only.
    auto withVersion = [] (const juce::var& v)
    {
        auto p = ProjectFixture::validProject();
        set (p, "version", v);
        return p;
    };
    auto without = [] (const char* key)
    {
        auto p = ProjectFixture::validProject();
        p.getDynamicObject()->removeProperty (key);
        return p;
    };
    auto with = [] (const char* key, const juce::var& v)
    {
        auto p = ProjectFixture::validProject();
        set (p, key, v);
        return p;
    };
    const auto oldForm = fx.root.getChildFile ("Old.elvpack");
    // A file, not a folder: the extension alone is enough for the answer "legacy", whatever the
    // content.
    oldForm.replaceWithText ("{}");
    const auto notAPackage = fx.root.getChildFile ("Folder");
    notAPackage.createDirectory();
    auto noAudio = fx.handMade ("NoAudio.elvpack", ProjectFixture::validProject());
    // handMade() always writes an audio folder, so the missing one has to be taken away
    // afterwards.
    noAudio.getChildFile ("audio").deleteRecursively();

    // The packages are written while this table is built, so all of them exist before the first
    // read. Each therefore needs a name of its own.
    struct Case
    {
        const char* name;
        juce::File package;
        // An absent or lower version is "legacy", a higher number is "version", and a version of
        // the wrong type is "format". "missing" is for a well-formed project whose audio folder is
        // not there.
        juce::String error;
    } cases[] = {
        { "a plain file with the extension: the old single-file form", oldForm, "legacy" },
        { "a folder that is not a package", notAPackage, "format" },
        { "nothing there", fx.root.getChildFile ("None.elvpack"), "format" },
        { "version 1", fx.handMade ("V1.elvpack", withVersion (1)), "legacy" },
        { "no version", fx.handMade ("V0.elvpack", without ("version")), "legacy" },
        { "version 3", fx.handMade ("V3.elvpack", withVersion (3)), "version" },
        { "a version written as text", fx.handMade ("V3s.elvpack", withVersion ("3")), "format" },
        { "another format", fx.handMade ("F.elvpack", with ("format", "something-else")), "format" },
        { "an unknown mode", fx.handMade ("M.elvpack", with ("mode", "video")), "format" },
        { "its audio folder deleted", noAudio, "missing" },
        { "a source that is not there", fx.handMade ("S.elvpack", with ("source", "elsewhere")), "missing" },
    };
    for (const auto& c : cases)
    {
        project::Data d;
        juce::String error;
        EXPECT_FALSE (project::read (c.package, d, error)) << c.name;
        EXPECT_EQ (error, c.error) << c.name;
    }
}

TEST (ProjectRead, CraftedPackagesCannotReachFilesOutsideThemselves)
{
    ProjectFixture fx;
    // The file really exists, so a row that tries to reach it is turned down for where it is, not
    // because nothing was found.
    const auto secret = fx.root.getChildFile ("private/secret.png");
    ProjectFixture::write (secret, 10);
    const auto secretFolder = secret.getParentDirectory();

    struct Case
    {
        const char* name;
        std::function<juce::var()> project;
        // Returns void because the ASSERT_ macros can only be used in such functions. Left empty
        // when the JSON alone makes the case.
        std::function<void (const juce::File& package)> arrange; // after the package is written
        juce::String error;                                      // empty: read succeeds
        // Values as they stand in project.json, not the paths they lead to.
        juce::StringArray dropped;                               // asset values left out
    } cases[] = {
        { "an absolute asset",
          [&]
          {
              auto p = ProjectFixture::validProject();
              setVideo (p, "logo", secret.getFullPathName());
              return p;
          },
          {},
          "",
          { secret.getFullPathName() } },
        { "an asset that climbs out",
          []
          {
              auto p = ProjectFixture::validProject();
              // From the package, `assets/..` is the package itself and the next `..` is the
              // fixture's root, so this names exactly the secret file.
              setVideo (p, "cover", "assets/../../private/secret.png");
              return p;
          },
          {},
          "",
          { "assets/../../private/secret.png" } },
        { "an asset that is a link leading out",
          []
          {
              // The value looks harmless as text; it leads out only once the link made in
              // `arrange` is followed.
              auto p = ProjectFixture::validProject();
              setVideo (p, "bg_logo", "assets/bg_logo.png");
              return p;
          },
          [&] (const juce::File& pkg) { ASSERT_TRUE (link (secret, pkg.getChildFile ("assets/bg_logo.png"))); },
          "",
          { "assets/bg_logo.png" } },
        { "a collaboration logo outside, beside one inside",
          []
          {
              // These logos sit in a list inside `intro`, so the check has to go deeper than the
              // plain keys of `video`. The second file is created below, and only the first value
              // may be dropped.
              auto p = ProjectFixture::validProject();
              auto* intro = new juce::DynamicObject();
              intro->setProperty ("collab_logos",
                                  juce::Array<juce::var> { "/etc/hostname", "assets/collab_logo_2.png" });
              setVideo (p, "intro", juce::var (intro));
              return p;
          },
          [] (const juce::File& pkg) { ProjectFixture::write (pkg.getChildFile ("assets/collab_logo_2.png"), 5); },
          "",
          { "/etc/hostname" } },
        { "a link in audio/ leading out",
          [] { return ProjectFixture::validProject(); },
          [&] (const juce::File& pkg) { ASSERT_TRUE (link (secret, pkg.getChildFile ("audio/02 Song.wav"))); },
          "format",
          {} },
        { "audio/ itself a link to a folder outside",
          [] { return ProjectFixture::validProject(); },
          [&] (const juce::File& pkg)
          {
              // The real folder must go first, since a link cannot take a name in use. The link
              // leads to an existing folder, which is why the answer is "format" and not
              // "missing".
              pkg.getChildFile ("audio").deleteRecursively();
              ASSERT_TRUE (link (secretFolder, pkg.getChildFile ("audio")));
          },
          "format",
          {} },
        { "source \"/\"",
          []
          {
              auto p = ProjectFixture::validProject();
              // The root folder exists, so this is refused for lying outside the package.
              set (p, "source", "/");
              return p;
          },
          {},
          "format",
          {} },
        { "a source that climbs out",
          []
          {
              auto p = ProjectFixture::validProject();
              // `audio/..` is the package and one more `..` the fixture's root, so this ends at
              // the existing folder `private`.
              set (p, "source", "audio/../../private");
              return p;
          },
          {},
          "format",
          {} },
        { "a project.json of 50 MB",
          [] { return ProjectFixture::validProject(); },
          [] (const juce::File& pkg)
          {
              juce::String big = "{\"format\": \"elvanist-project\", \"version\": 2, \"pad\": \"";
              big = big + juce::String::repeatedString ("x", 50 * 1024 * 1024) + "\"}";
              pkg.getChildFile ("project.json").replaceWithText (big);
          },
          "format",
          {} },
        { "a project.json nested a million deep",
          [] { return ProjectFixture::validProject(); },
          [] (const juce::File& pkg)
          { pkg.getChildFile ("project.json").replaceWithText (juce::String::repeatedString ("[", 1000000)); },
          "format",
          {} },
        { "a project.json that is an array",
          [] { return ProjectFixture::validProject(); },
          [] (const juce::File& pkg) { pkg.getChildFile ("project.json").replaceWithText ("[1, 2]"); },
          "format",
          {} },
        { "a project.json that is a link leading out",
          [] { return ProjectFixture::validProject(); },
          [&] (const juce::File& pkg)
          {
              const auto elsewhere = fx.root.getChildFile ("elsewhere.json");
              // The linked file holds a perfectly valid project, so its content gives no reason to
              // refuse it; the link leading out does.
              elsewhere.replaceWithText (juce::JSON::toString (ProjectFixture::validProject()));
              pkg.getChildFile ("project.json").deleteFile();
              ASSERT_TRUE (link (elsewhere, pkg.getChildFile ("project.json")));
          },
          "format",
          {} },
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The counter gives each row its own folder, so files and links from one row cannot affect
        // the next.
        const auto pkg = fx.handMade ("Crafted" + juce::String (++n) + ".elvpack", c.project());
        if (c.arrange)
            c.arrange (pkg);
        project::Data d;
        juce::String error;
        const bool ok = project::read (pkg, d, error);
        EXPECT_EQ (ok, c.error.isEmpty());
        EXPECT_EQ (error, c.error);
        // The checks below need a package that was read; a refused one ends with its code.
        if (!ok)
            continue;
        EXPECT_EQ (d.droppedAssets, c.dropped);
        // Whatever is left names files inside the package only.
        project::rewriteAssets (d.config,
                                [&] (const juce::String&, const juce::String& value) -> juce::var
                                {
                                    // Runs for each asset value that remains, the nested logos
                                    // included, so it also covers values the row did not mention.
                                    EXPECT_TRUE (juce::File (value).isAChildOf (pkg)) << value;
                                    // Handing the value back unchanged makes the rewrite a mere
                                    // visit.
                                    return value;
                                });
    }
}

TEST (ProjectRead, NameAndOutputFolderAreTakenOnlyWhenSafe)
{
    ProjectFixture fx;
    struct Case
    {
        const char* name;
        // A void name means the property is removed. "@inside" stands for a path within the
        // package, which is not known until the loop has named it.
        juce::var storedName, storedOut;
        // An unusable name falls back to the package's file name without its extension, hence "P2"
        // for the second row.
        juce::String expectName;
        // False means outDir stays an empty juce::File; the read itself still succeeds.
        bool expectOut;
    } cases[] = {
        { "a plain name and an absolute folder outside", "Blue", fx.out.getFullPathName(), "Blue", true },
        { "a name that is a path", "../../etc", fx.out.getFullPathName(), "P2", true },
        { "no name", juce::var(), fx.out.getFullPathName(), "P3", true },
        { "a relative output folder", "Blue", "out", "Blue", false },
        { "an output folder inside the package", "Blue", "@inside", "Blue", false },
    };
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto p = ProjectFixture::validProject();
        // The rows' expected "P2" and "P3" come from this counter, so inserting or moving a row
        // changes what they must say.
        const auto pkg = fx.root.getChildFile ("P" + juce::String (++n) + ".elvpack");
        if (c.storedName.isVoid())
            p.getDynamicObject()->removeProperty ("name");
        else
            set (p, "name", c.storedName);
        set (p,
             "out",
             c.storedOut == juce::var ("@inside") ? juce::var (pkg.getChildFile ("audio").getFullPathName())
                                                  : c.storedOut);
        // Written under the fixture's root with the same file name, so it lands exactly at `pkg`,
        // the path already used for "@inside".
        fx.handMade (pkg.getFileName(), p);
        project::Data d;
        juce::String error;
        ASSERT_TRUE (project::read (pkg, d, error)) << error;
        EXPECT_EQ (d.name, c.expectName);
        EXPECT_EQ (d.outDir != juce::File(), c.expectOut);
    }
}

TEST (ProjectRead, BytesThatAreNotTextNeverBecomeOtherLettersOrAFolderName)
{
    ProjectFixture fx;
    // project.json as another program might leave it: a name and a title with a stray 0xFF byte.
    auto p = ProjectFixture::validProject();
    // Plain markers for now: the stray bytes are put in after the JSON has become a byte string,
    // so they do not pass through JUCE's text handling.
    set (p, "name", "@name");
    p["config"]["tracks"][0].getDynamicObject()->setProperty ("title", "@title");
    const auto pkg = fx.handMade ("Blue.elvpack", p);
    // A lone 0xFF byte is no UTF-8 at all (JUCE reads such a file as Latin-1, making it a "ÿ").
    auto s = juce::JSON::toString (p).toStdString();
    // A hex escape runs on as long as hex digits follow. It ends here because "u" and "n" are
    // none; a letter from a to f would be swallowed.
    for (const std::string mark : { "@name", "@title" })
        s.replace (s.find (mark), mark.size(), mark == "@name" ? "Bl\xffue" : "So\xffng");
    // Written as data, so the 0xFF bytes reach the disk unchanged.
    pkg.getChildFile ("project.json").replaceWithData (s.data(), s.size());

    project::Data d;
    juce::String error;
    ASSERT_TRUE (project::read (pkg, d, error)) << error;
    // The name falls back to the folder's, while the title below, which is only shown, keeps its
    // letters and gets U+FFFD (EF BF BD) for the bad byte.
    EXPECT_EQ (d.name, "Blue") << "the package's own name, not \"Bl\xc3\xbfue\"";
    EXPECT_EQ (d.config["tracks"][0]["title"].toString(), juce::String::fromUTF8 ("So\xef\xbf\xbdng"))
        << "shown as the replacement character";

    // A package whose folder name is not text is refused by name; nothing is read from it.
    const auto badName = fx.root.getFullPathName() + "/Bad\xff.elvpack";
    // Made by the system call with the raw bytes of the path, so that 0xFF ends up in the folder's
    // name.
    ASSERT_EQ (::mkdir (badName.toRawUTF8(), 0755), 0);
    const juce::File bad (badName);
    ASSERT_TRUE (bad.isDirectory()) << "the bytes survive in the path";
    // The same project.json was read successfully above, so "unreadable" can only be about the
    // folder.
    pkg.getChildFile ("project.json").copyFileTo (bad.getChildFile ("project.json"));
    EXPECT_FALSE (project::read (bad, d, error));
    EXPECT_EQ (error, "unreadable");
}
