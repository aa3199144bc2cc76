// A tab's project side: saving with the chooser, saving in place, opening a package and restoring its
// configuration, and the messages of a package that cannot be opened.
#include "tab/TabProject.h"
#include "TabHarness.h"
#include "project/Package.h"
#include "tab/StatusBar.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
/** A loaded album tab whose tracks exist as files (a package copies them). */
struct ProjectTab : TabHarness
{
    juce::File proposed; // what the last save chooser proposed
    juce::File answer;   // what it answers; empty cancels
    int choosersOpened = 0;

    // The files are "01 Title 1.wav" to "03 Title 3.wav", written before the state is loaded. The
    // chooser is replaced before any test can save, so no real dialog opens.
    ProjectTab()
    {
        for (int k = 1; k <= 3; ++k)
            album.getChildFile ("0" + juce::String (k) + " Title " + juce::String (k) + ".wav")
                .replaceWithText ("audio " + juce::String (k));
        hookChooser (*tab);
        bindAndLoad (albumState (3));
    }

    // Stands in for the file dialog on the given tab. It answers at once, within the call, with
    // whatever answer holds at that moment, so a test sets answer before it saves. The lambda
    // keeps a pointer to this fixture, which therefore has to outlive the tab; the tests declare
    // it first.
    void hookChooser (MainComponent& t)
    {
        t.projectSide().chooseTarget = [this] (const juce::File& p, std::function<void (const juce::File&)> chosen)
        {
            ++choosersOpened;
            proposed = p;
            chosen (answer);
        };
    }

    /** Saves and waits for the answer; -1 when none came. */
    int save (MainComponent& t, bool saveAs)
    {
        // Starts at -1 so that a missing callback can be told from a refused or cancelled save,
        // which gives 0.
        int result = -1;
        t.projectSide().saveProject (saveAs, [&] (bool ok) { result = ok ? 1 : 0; });
        // Waits for the callback and for isSaving() to clear as well, so that a test can start
        // another save right after this one.
        runUntil ([&] { return result >= 0 && !t.projectSide().isSaving(); }, 20000);
        return result;
    }
};
} // namespace

TEST (TabProject, TheFirstSaveAsksWhereThenSavesInPlace)
{
    ProjectTab h;
    // A change is needed first, so that there is something unsaved to follow through the cancelled
    // and the finished save.
    h.tab->document().toggleSkip (1);
    ASSERT_TRUE (h.tab->document().hasUnsavedProject());

    // Cancelled: nothing written, still unsaved.
    EXPECT_EQ (h.save (*h.tab, false), 0);
    EXPECT_EQ (h.proposed, h.out.getChildFile ("Blue.elvpack")) << "the output folder, the album's name";
    EXPECT_TRUE (h.tab->document().hasUnsavedProject());
    EXPECT_FALSE (h.tab->projectSide().hasPackage());

    // A name without the extension gets it; a plain file there was confirmed away by the chooser.
    h.answer = h.root.getChildFile ("Mine");
    // The name the extension leads to is taken by a plain file, so the save has to put a package
    // folder in its place.
    h.root.getChildFile ("Mine.elvpack").replaceWithText ("old");
    ASSERT_EQ (h.save (*h.tab, false), 1);
    const auto package = h.root.getChildFile ("Mine.elvpack");
    EXPECT_TRUE (package.getChildFile ("project.json").existsAsFile());
    // Track 2 is the skipped one, and its audio is copied all the same: skipping is a setting in
    // the package, not a reason to leave the file out.
    EXPECT_TRUE (package.getChildFile ("audio/02 Title 2.wav").existsAsFile());
    EXPECT_EQ (h.tab->projectSide().packageFile(), package);
    EXPECT_EQ (h.tab->projectSide().projectName(), "Mine");
    // A finished save clears both kinds of unsaved state: the project's, and the edits still to be
    // handed to the tool.
    EXPECT_FALSE (h.tab->document().hasUnsavedProject());
    EXPECT_FALSE (h.tab->document().hasUnsavedEdits()) << "the edits went to the tool before the package was written";
    EXPECT_EQ (h.tab->getStatusBar().statusText(), U ("프로젝트 저장함") + ": " + package.getFullPathName());
    EXPECT_EQ (h.tab->getStatusBar().statusColour(), MainComponent::green);
    // Reads the package from disk instead of asking the tab, so the check covers what was really
    // written. Index 1 is the track skipped above.
    const auto saved = juce::JSON::parse (package.getChildFile ("project.json").loadFileAsString());
    EXPECT_TRUE ((bool) saved["config"]["tracks"][1]["skip"]) << "the edit is in the package";

    // The next save goes to the same package without asking; Save as asks again.
    h.tab->document().toggleSkip (2);
    EXPECT_EQ (h.save (*h.tab, false), 1);
    // Still two, from the cancelled save and the one to "Mine": the save in place opened no
    // chooser.
    EXPECT_EQ (h.choosersOpened, 2);
    EXPECT_TRUE ((bool) juce::JSON::parse (
        package.getChildFile ("project.json").loadFileAsString())["config"]["tracks"][2]["skip"]);
    // Save as is cancelled here, but the chooser was opened and proposed the current package
    // instead of the output folder.
    h.answer = juce::File();
    EXPECT_EQ (h.save (*h.tab, true), 0);
    EXPECT_EQ (h.choosersOpened, 3);
    EXPECT_EQ (h.proposed, package);
}

TEST (TabProject, FailedSavesKeepTheProjectUnsavedAndSayWhy)
{
    ProjectTab h;
    h.tab->document().toggleSkip (1);
    h.answer = h.root.getChildFile ("Broken.elvpack");
    // The third track's audio is gone, so copying it into the package fails partway through the
    // save.
    h.album.getChildFile ("03 Title 3.wav").deleteFile();
    EXPECT_EQ (h.save (*h.tab, false), 0);
    EXPECT_EQ (h.tab->getStatusBar().statusText(), U ("프로젝트를 저장하지 못함") + ": cannot copy 03 Title 3.wav");
    EXPECT_EQ (h.tab->getStatusBar().statusColour(), MainComponent::red);
    EXPECT_TRUE (h.tab->document().hasUnsavedProject());
    EXPECT_FALSE (h.tab->projectSide().hasPackage());
    // A failed save leaves nothing at the target, not even the tracks that could have been copied,
    // and the tab does not take the target as its package.
    EXPECT_FALSE (h.answer.exists());

    // An empty tab has nothing to save: no chooser.
    TabcoreFixture other;
    // A tab with nothing loaded, on shared state of its own. It uses the same chooser hook, so a
    // chooser opened by mistake would be counted.
    MainComponent empty (*other.shared);
    h.hookChooser (empty);
    // Both start at the opposite of what is expected, so the checks below show that the callback
    // ran and that it passed false.
    bool called = false, ok = true;
    empty.projectSide().saveProject (false,
                                     [&] (bool r)
                                     {
                                         called = true;
                                         ok = r;
                                     });
    EXPECT_TRUE (called);
    EXPECT_FALSE (ok);
    // The one opening is from the failed save above; the empty tab added none.
    EXPECT_EQ (h.choosersOpened, 1);
}

TEST (TabProject, OpeningAPackageRestoresItsConfigurationFromItsOwnAudio)
{
    ProjectTab h;
    h.tab->document().toggleSkip (1);
    // A rename beside the skip gives the reopened tab two different edits to bring back.
    h.tab->document().renameTrack (0, "Renamed", "Someone");
    h.answer = h.root.getChildFile ("Blue.elvpack");
    ASSERT_EQ (h.save (*h.tab, false), 1);

    // As if moved from another computer: the stored output folder's parent does not exist here.
    const auto projectJson = h.answer.getChildFile ("project.json");
    auto p = juce::JSON::parse (projectJson.loadFileAsString());
    // The stored output folder is rewritten in the saved file, since the package was made here and
    // would otherwise name a folder that exists.
    p.getDynamicObject()->setProperty ("out", "/nowhere/at/all/out");
    projectJson.replaceWithText (juce::JSON::toString (p));

    MainComponent opened (*h.shared);
    ASSERT_TRUE (opened.projectSide().openProjectFile (h.answer));
    // The tab works on the audio inside the package, not on the album folder it was made from, so
    // the package can be opened where that folder does not exist.
    EXPECT_EQ (opened.document().source().source, h.answer.getChildFile ("audio"));
    // With the stored folder unusable, the output goes to a folder in the user's music folder
    // named after the package.
    EXPECT_EQ (opened.document().source().outDir,
               juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("Elvanist/Blue"));
    EXPECT_EQ (opened.projectSide().packageFile(), h.answer);
    EXPECT_EQ (opened.projectSide().projectName(), "Blue");
    // Opening goes on after openProjectFile() returns: the state is loaded and the configuration
    // applied by jobs. The wait therefore asks for a loaded document, no job, no progress shown
    // and the final message, before anything is compared.
    ASSERT_TRUE (runUntil (
        [&]
        {
            return opened.document().isLoaded() && !opened.jobList().isBusy() && opened.jobList().progress() < 0
                   && opened.getStatusBar().statusText().startsWith (U ("프로젝트를 불러옴"));
        }));
    EXPECT_EQ (opened.getStatusBar().statusText(), U ("프로젝트를 불러옴") + ": Blue.elvpack");
    EXPECT_EQ (opened.getStatusBar().statusColour(), MainComponent::green);
    // Bringing back the stored configuration is not an edit, so a freshly opened project has
    // nothing to save.
    EXPECT_FALSE (opened.document().hasUnsavedProject());
    EXPECT_EQ (opened.document().model().track (0)["title"], juce::var ("Renamed"));
    EXPECT_TRUE ((bool) opened.document().model().track (1)["skip"]);
    // The tool's call log lies in the output folder. An apply on the package's audio folder shows
    // that the configuration went to the tool and was not just shown in the tab.
    const auto calls = opened.document().source().outDir.getChildFile (".elvane/tabcore_calls.log").loadFileAsString();
    EXPECT_TRUE (calls.contains ("apply " + h.answer.getChildFile ("audio").getFullPathName()));
}

TEST (TabProject, APackageThatCannotBeOpenedSaysWhyAndChangesNothing)
{
    ProjectTab h;
    const auto missing = h.root.getChildFile ("Gone.elvpack");
    // The description is readable and of version 2, but the audio folder it names is not created,
    // so that is the sole reason to refuse it.
    missing.createDirectory();
    missing.getChildFile ("project.json")
        .replaceWithText (R"({"format": "elvanist-project", "version": 2, "source": "audio"})");
    const auto newer = h.root.getChildFile ("Newer.elvpack");
    // This one has its audio folder, so the refusal can come from the version number 3 alone.
    newer.getChildFile ("audio").createDirectory();
    newer.getChildFile ("project.json").replaceWithText (R"({"format": "elvanist-project", "version": 3})");
    const auto old = h.root.getChildFile ("Old.elvpack");
    // A plain file where a package is a folder: this is how the earlier format is recognised,
    // whatever the file holds.
    old.replaceWithText ("{}");

    struct Case
    {
        juce::File package;
        juce::String text;
    } cases[] = {
        { missing, U ("프로젝트 안의 음원을 찾을 수 없음") + ": Gone.elvpack" },
        { newer, U ("새 버전 앱에서 만든 프로젝트 파일이라 열 수 없음 — 앱을 업데이트") + ": Newer.elvpack" },
        { old,
          U ("이전 형식(1.2.1)의 프로젝트 파일이라 열 수 없음 — 앨범 폴더를 열고 ⌘S 로 다시 저장") + ": Old.elvpack" },
        { h.root.getChildFile ("Nothing.elvpack"), U ("프로젝트 파일을 읽지 못함") + ": Nothing.elvpack" },
    };
    // The cases run on one tab with its album loaded. Each refusal has to leave the source as it
    // was and attach no package, so a later save cannot go to a package that was not opened.
    for (const auto& c : cases)
    {
        EXPECT_FALSE (h.tab->projectSide().openProjectFile (c.package));
        EXPECT_EQ (h.tab->getStatusBar().statusText(), c.text);
        EXPECT_EQ (h.tab->getStatusBar().statusColour(), MainComponent::red);
        EXPECT_EQ (h.tab->document().source().source, h.album);
        EXPECT_FALSE (h.tab->projectSide().hasPackage());
    }
}

TEST (TabProject, TheOutputFolderOfAnOpenedPackage)
{
    // Just a path to build the expected results from; the folder is not created.
    const auto music = juce::File ("/home/u/Music/Elvanist");
    const auto temp = juce::File::getSpecialLocation (juce::File::tempDirectory);
    const auto existing = temp.getChildFile ("out");
    // The .elvane folder inside is what marks a folder as an output folder of this app.
    ASSERT_TRUE (existing.getChildFile (".elvane").createDirectory());
    // Exists but has no .elvane folder, so the output must not be put among files that belong to
    // something else.
    const auto foreign = temp.getChildFile ("somebody's folder");
    ASSERT_TRUE (foreign.createDirectory());
    struct Case
    {
        const char* what;
        juce::File stored;
        // The root counts when no folder is stored: then "/roots" and the name "Blue" give
        // /roots/Blue. When a folder is stored but cannot be used, the result is the one in the
        // music folder even with a root set.
        juce::String outRoot;
        juce::File expected;
    } cases[] = {
        { "stored, an output folder of this app", existing, {}, existing },
        { "stored, an existing folder that is none", foreign, {}, music.getChildFile ("Blue") },
        { "stored, a new folder beside existing ones", temp.getChildFile ("new out"), {}, music.getChildFile ("Blue") },
        { "stored, its parent gone", juce::File ("/nowhere/x/out"), {}, music.getChildFile ("Blue") },
        { "stored, parent gone, a root set", juce::File ("/nowhere/x/out"), "/roots", music.getChildFile ("Blue") },
        { "none stored", {}, {}, music.getChildFile ("Blue") },
        { "none stored, a root set", {}, "/roots", juce::File ("/roots/Blue") },
    };
    for (const auto& c : cases)
        EXPECT_EQ (TabProject::outDirFor (c.stored, "Blue", music, c.outRoot), c.expected) << c.what;
}

TEST (TabProject, ImagesThatLeadOutsideThePackageAreLeftOutAndSaidSo)
{
    ProjectTab h;
    h.answer = h.root.getChildFile ("Blue.elvpack");
    ASSERT_EQ (h.save (*h.tab, false), 1);
    const auto projectJson = h.answer.getChildFile ("project.json");
    auto p = juce::JSON::parse (projectJson.loadFileAsString());
    // The object is handed to a juce::var below, which counts references and deletes it, so there
    // is no delete here.
    auto* video = new juce::DynamicObject();
    // An absolute path outside the package. It is put into the saved file by hand, after a normal
    // save.
    video->setProperty ("logo", "/etc/hostname");
    p["config"].getDynamicObject()->setProperty ("video", juce::var (video));
    // The stored output folder is changed too, so it no longer names the one the first tab works
    // in.
    p.getDynamicObject()->setProperty ("out", h.root.getChildFile ("elsewhere").getFullPathName());
    projectJson.replaceWithText (juce::JSON::toString (p));

    MainComponent opened (*h.shared);
    ASSERT_TRUE (opened.projectSide().openProjectFile (h.answer));
    const char* key = "프로젝트 밖을 가리키는 이미지는 빼고 엶: ";
    // Waits for the beginning of the message, then compares the whole of it, so a wrong list of
    // images shows up as a difference and not as a timeout.
    ASSERT_TRUE (runUntil (
        [&]
        {
            return opened.document().isLoaded() && !opened.jobList().isBusy()
                   && opened.getStatusBar().statusText().startsWith (U (key));
        }));
    EXPECT_EQ (opened.getStatusBar().statusText(), U (key) + "/etc/hostname");
    // Amber and not red: the project does open, with the image left out.
    EXPECT_EQ (opened.getStatusBar().statusColour(), MainComponent::amber);
    EXPECT_FALSE (opened.document().model().config["video"].hasProperty ("logo")) << "the tool never gets the path";
    // If both were equal, the English interface would show the Korean key.
    EXPECT_NE (translate (key, Lang::en), juce::String::fromUTF8 (key)) << "the note is translated";
}

TEST (TabProject, APackageTheToolRefusesSaysWhyAndIsNeverSavedOverAtTheDefaults)
{
    ProjectTab h;
    h.tab->document().toggleSkip (1);
    h.answer = h.root.getChildFile ("Blue.elvpack");
    ASSERT_EQ (h.save (*h.tab, false), 1);
    const auto projectJson = h.answer.getChildFile ("project.json");
    // Kept as raw text, to compare the file character for character at the end.
    const auto stored = projectJson.loadFileAsString();

    // The tool takes no configuration now (a track naming a file outside the album, say).
    h.temp.setEnv ("TABCORE_APPLY_EXIT", "1");
    MainComponent opened (*h.shared);
    h.hookChooser (opened);
    // The output folder is given as the second argument here, instead of being worked out from the
    // package.
    ASSERT_TRUE (opened.projectSide().openProjectFile (h.answer, h.root.getChildFile ("elsewhere")));
    ASSERT_TRUE (runUntil (
        [&] { return opened.document().isLoaded() && !opened.jobList().isBusy() && opened.jobList().progress() < 0; }));
    // Lets late status updates arrive, so the message compared is the one that stays.
    pump (50);
    EXPECT_EQ (opened.getStatusBar().statusText(),
               U ("프로젝트 설정을 되살리지 못해 기본값으로 엶") + ": apply refused");
    EXPECT_EQ (opened.getStatusBar().statusColour(), MainComponent::red);
    EXPECT_TRUE (opened.getStatusBar().holdsResult()) << "not covered by the state's track count";
    // Track 1 is skipped in the package. Finding it not skipped shows that the tab holds the
    // tool's own configuration, which is what a save would write.
    EXPECT_FALSE ((bool) opened.document().model().track (1)["skip"]) << "the tool's configuration is shown";
    EXPECT_FALSE (opened.document().hasUnsavedProject());
    // The tool accepts configurations again from here on, so the save below is not stopped by a
    // refused apply.
    h.temp.setEnv ("TABCORE_APPLY_EXIT", {});

    // An edit and Ctrl+S: the package's settings are not overwritten by the defaults; a save asks
    // where, beside the package.
    opened.document().toggleSkip (2);
    h.answer = juce::File();
    EXPECT_EQ (h.save (opened, false), 0);
    // One chooser for the first save and one for this: although the tab knows its package, it does
    // not save in place after a refused configuration.
    EXPECT_EQ (h.choosersOpened, 2);
    // "Blue.elvpack" is taken by the package itself, so the proposal gets a number and cannot
    // replace it by a plain confirmation.
    EXPECT_EQ (h.proposed.getFullPathName(), h.root.getChildFile ("Blue (2).elvpack").getFullPathName());
    EXPECT_EQ (projectJson.loadFileAsString(), stored) << "the package is untouched";
    // The tab still points to the package it was opened from; the cancelled save did not change
    // that.
    EXPECT_EQ (opened.projectSide().packageFile().getFullPathName(),
               h.root.getChildFile ("Blue.elvpack").getFullPathName());
}

TEST (TabProject, SavingRenamesTheImagesOfAPackageAndTheTabFollows)
{
    ProjectTab h;
    h.answer = h.root.getChildFile ("Blue.elvpack");
    ASSERT_EQ (h.save (*h.tab, false), 1);
    // A package whose images have names of their own, as another program or a hand may leave them.
    const auto assets = h.answer.getChildFile ("assets");
    assets.createDirectory();
    assets.getChildFile ("LOGO.PNG").replaceWithText ("logo");
    assets.getChildFile ("Corner Mark.png").replaceWithText ("mark");
    const auto projectJson = h.answer.getChildFile ("project.json");
    auto p = juce::JSON::parse (projectJson.loadFileAsString());
    auto* video = new juce::DynamicObject();
    // The paths are relative to the package folder, so both images count as its own and are kept
    // when it is opened.
    video->setProperty ("logo", "assets/LOGO.PNG");
    video->setProperty ("bg_logo", "assets/Corner Mark.png");
    p["config"].getDynamicObject()->setProperty ("video", juce::var (video));
    p.getDynamicObject()->setProperty ("out", h.root.getChildFile ("elsewhere").getFullPathName());
    projectJson.replaceWithText (juce::JSON::toString (p));

    MainComponent opened (*h.shared);
    h.hookChooser (opened);
    // The document takes its time from the fixture, so the test decides how much time lies between
    // the edit and the undo below. The fixture is captured by reference and outlives the tab.
    opened.document().clock = [&h] { return h.now; };
    ASSERT_TRUE (opened.projectSide().openProjectFile (h.answer));
    ASSERT_TRUE (runUntil (
        [&]
        {
            return opened.document().isLoaded() && !opened.jobList().isBusy()
                   && opened.getStatusBar().statusText().startsWith (U ("프로젝트를 불러옴"));
        }));
    // An edit made before the save: it gives the save something to write, and leaves an undo step
    // from a time when the images still had their old names.
    opened.document().toggleSkip (0);
    ASSERT_EQ (h.save (opened, false), 1);

    // A save names an image after its key in the configuration, with the extension in lower case:
    // "LOGO.PNG" under logo becomes logo.png, and "Corner Mark.png" under bg_logo becomes
    // bg_logo.png.
    const auto logo = assets.getChildFile ("logo.png"), mark = assets.getChildFile ("bg_logo.png");
    EXPECT_TRUE (logo.existsAsFile());
    EXPECT_TRUE (mark.existsAsFile());
    EXPECT_FALSE (assets.getChildFile ("LOGO.PNG").exists());
    // Compares canonical paths, so two spellings of the same file count as equal.
    auto named = [&] (const juce::var& config, const char* key)
    { return TabSource::canonical (juce::File (config["video"][key].toString())); };
    EXPECT_EQ (named (opened.document().model().config, "logo"), TabSource::canonical (logo))
        << "the tab names the kept copy";
    EXPECT_EQ (named (opened.document().model().config, "bg_logo"), TabSource::canonical (mark));
    EXPECT_FALSE (opened.document().hasUnsavedProject()) << "following the package is no change of the project";

    // The tool is given the new names.
    ASSERT_TRUE (runUntil ([&] { return !opened.document().hasUnsavedEdits() && !opened.jobList().isBusy(); }));
    // What the scripted tool was last given, not what the tab believes it sent.
    const auto applied = juce::JSON::parse (
        opened.document().source().outDir.getChildFile (".elvane/tabcore_applied.json").loadFileAsString())["config"];
    EXPECT_EQ (named (applied, "logo"), TabSource::canonical (logo));

    // An undo step from before the save does not bring the gone names back.
    h.now += 5000;
    opened.document().undo();
    // The undo takes back the skip, so the step really was applied, yet the logo still names the
    // renamed file. With the old name back, the configuration would point to a file that the save
    // has removed.
    EXPECT_FALSE ((bool) opened.document().model().track (0)["skip"]);
    EXPECT_EQ (named (opened.document().model().config, "logo"), TabSource::canonical (logo));
}
