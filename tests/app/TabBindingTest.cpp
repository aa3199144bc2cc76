// Binding a tab to a source and choosing its output folder.
#include "TabHarness.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

// The order of choice, strongest first: the folder remembered for this source, ELVANE_OUT_ROOT,
// the user's XDG music folder, then Music in the home folder. The last part is the album folder's
// name or the audio file's name without its extension.
TEST (TabBinding, DefaultOutputFolder)
{
    TabHarness h;
    const auto home = h.root;
    const auto song = h.root.getChildFile ("Song.flac");
    song.replaceWithText ("x");
    auto* props = h.shared->props.get();

    struct Case
    {
        const char* name;
        juce::File src;
        juce::String outRoot;
        juce::String setting;
        juce::File expected;
    } cases[] = {
        { "album folder", h.album, {}, {}, home.getChildFile ("Music/Elvanist/Blue") },
        { "audio file", song, {}, {}, home.getChildFile ("Music/Elvanist/Song") },
        { "ELVANE_OUT_ROOT",
          h.album,
          home.getChildFile ("renders").getFullPathName(),
          {},
          home.getChildFile ("renders/Blue") },
        { "remembered choice wins",
          h.album,
          home.getChildFile ("renders").getFullPathName(),
          home.getChildFile ("mine").getFullPathName(),
          home.getChildFile ("mine") },
    };
    for (auto& c : cases)
    {
        // Both values are set for every case, empty ones too, so nothing carries over from the
        // case before.
        h.temp.setEnv ("ELVANE_OUT_ROOT", c.outRoot);
        props->setValue ("out:" + c.src.getFullPathName(), c.setting);
        EXPECT_EQ (TabSource::outDirFor (c.src, props).getFullPathName(), c.expected.getFullPathName()) << c.name;
    }

    // The XDG music folder, when the user has one.
    h.temp.setEnv ("ELVANE_OUT_ROOT", {});
    // The last case left a remembered folder for this album, which would win over the music
    // folder.
    props->setValue ("out:" + h.album.getFullPathName(), juce::String());
    home.getChildFile ("Muziek").createDirectory();
    // create() also makes the .config folder, which has to be there before the text can be
    // written.
    home.getChildFile (".config/user-dirs.dirs").create();
    home.getChildFile (".config/user-dirs.dirs").replaceWithText ("XDG_MUSIC_DIR=\"$HOME/Muziek\"\n");
    EXPECT_EQ (TabSource::outDirFor (h.album, props).getFullPathName(),
               home.getChildFile ("Muziek/Elvanist/Blue").getFullPathName());
}

// A refused target leaves the tab unbound, with an empty source. The missing .wav shows that a
// fitting extension isn't enough: the file must exist.
TEST (TabBinding, OpenTargetAcceptsFoldersAndAudioFilesOnly)
{
    TabHarness h;
    const auto notes = h.root.getChildFile ("notes.txt");
    notes.replaceWithText ("x");
    h.tab->openTarget (notes, {}, {}, {});
    EXPECT_EQ (h.tab->document().source().source, juce::File());
    h.tab->openTarget (h.root.getChildFile ("missing.wav"), {}, {}, {});
    EXPECT_EQ (h.tab->document().source().source, juce::File());

    // The capitals show that the extension is matched without regard to case.
    const auto song = h.album.getChildFile ("Song.FLAC");
    song.replaceWithText ("x");
    h.tab->openTarget (song, {}, {}, {});
    EXPECT_EQ (h.tab->document().source().source, song);
    EXPECT_EQ (h.tab->document().mode(), MainComponent::Mode::single);
    // For a single file the folder to browse is the one that holds it; for an album, further down,
    // it is the album itself.
    EXPECT_EQ (h.tab->document().source().browseDir, h.album);
    EXPECT_EQ (h.tab->document().source().outDir, h.root.getChildFile ("Music/Elvanist/Song"));
    EXPECT_EQ (h.tab->document().source().workDir(), h.root.getChildFile ("Music/Elvanist/Song/.elvane"));
    runUntil ([&] { return h.idle(); });

    // The last argument names an output folder, which is taken instead of the default one. The
    // checks that follow don't wait, which is why the tab was left to become idle first.
    h.tab->openTarget (h.album, {}, {}, h.out);
    EXPECT_EQ (h.tab->document().mode(), MainComponent::Mode::album);
    EXPECT_EQ (h.tab->document().source().browseDir, h.album);
    EXPECT_EQ (h.tab->document().source().outDir, h.out);
}

TEST (TabBinding, RebindingForgetsTheHistory)
{
    TabHarness h;
    h.bindAndLoad (albumState (3));
    h.now = 1000;
    h.tab->document().toggleSkip (1);
    // Moves off track 0 so that the final check can see the reset. Selecting is no edit: the undo
    // count stays at the 1 that toggleSkip made.
    h.tab->selectTrack (2);
    ASSERT_EQ (h.tab->document().undoCount(), 1);
    runUntil ([&] { return h.idle(); });
    h.tab->jobList().saveThen ({}); // hand the edit over first, so the rebind is immediate
    runUntil ([&] { return h.idle() && !h.tab->document().hasUnsavedEdits(); });

    h.bindAndLoad (albumState (3));
    EXPECT_EQ (h.tab->document().undoCount(), 0);
    EXPECT_EQ (h.tab->document().redoCount(), 0);
    EXPECT_EQ (h.tab->document().current(), 0) << "a new binding starts at the first track";
}

// The album itself, a folder in it and a deeper path are refused alike, and the old output folder
// stays. The status line says in amber that the results must go outside the source folder.
TEST (TabBinding, OutputFolderInsideTheSourceIsRefused)
{
    TabHarness h;
    h.bindAndLoad (albumState (2));
    const auto before = h.tab->document().source().outDir;
    for (auto inside : { h.album, h.album.getChildFile ("renders"), h.album.getChildFile ("a/b") })
    {
        h.tab->useOutDir (inside);
        EXPECT_EQ (h.tab->document().source().outDir, before) << inside.getFullPathName();
        EXPECT_EQ (h.tab->getStatusBar().statusText(), U ("결과 폴더는 원본 폴더 밖에 지정 (원본 보호)"));
        EXPECT_EQ (h.tab->getStatusBar().statusColour(), MainComponent::amber);
    }

    // Through a link that leads into the album folder.
    const auto link = h.root.getChildFile ("link");
    ASSERT_TRUE (h.album.createSymbolicLink (link, true));
    // By its text this path lies outside the album. Only following the link shows where it leads,
    // and the link is a parent of the path, not its last part.
    h.tab->useOutDir (link.getChildFile ("renders"));
    EXPECT_EQ (h.tab->document().source().outDir, before);

    // The name begins with the album's own, "Blue", and is still accepted: a folder counts as
    // inside by its place in the tree, not by the way its name starts.
    const auto beside = h.root.getChildFile ("Blue renders");
    h.tab->useOutDir (beside);
    EXPECT_EQ (h.tab->document().source().outDir, beside);
    // The choice is stored under "out:" and the source's full path, the key that outDirFor reads
    // first, so opening this album again finds it.
    EXPECT_EQ (h.shared->props->getValue ("out:" + h.album.getFullPathName()), beside.getFullPathName());
    EXPECT_EQ (TabSource::outDirFor (h.album, h.shared->props.get()), beside);
}

// An unsaved edit has to be saved before the tab changes its source or output folder. When that
// save fails the change is dropped as a whole: source, output folder and edit all stay as they
// were.
TEST (TabBinding, AFailedSaveBeforeRebindingSaysWhatDidNotHappen)
{
    struct Case
    {
        const char* name;
        // Picks what is tried: true changes the output folder, false opens another album. The two
        // start their messages differently, so the user reads which action did not happen.
        bool outDir;
        const char* status;
    } cases[] = {
        { "another album", false, "열지 않음 — 편집 저장 실패: " },
        { "another output folder", true, "결과 폴더 안 바꿈 — 편집 저장 실패: " },
    };
    for (auto& c : cases)
    {
        TabHarness h;
        h.bindAndLoad (albumState (2));
        h.tab->document().toggleSkip (0); // pending: it goes to the tool before the tab lets go
        // Makes the scripted tool's apply command end with exit code 1, so the save fails.
        h.temp.setEnv ("TABCORE_APPLY_EXIT", "1");
        const auto other = h.root.getChildFile ("Green");
        // The folder must exist, or openTarget would turn it down before it came to saving.
        other.createDirectory();
        if (c.outDir)
            h.tab->useOutDir (h.root.getChildFile ("elsewhere"));
        else
            h.tab->openTarget (other, {}, {}, h.root.getChildFile ("out2"));
        // One apply and then idle: the failed save isn't tried again by itself.
        ASSERT_TRUE (runUntil ([&] { return h.idle() && h.count ("apply") == 1; })) << c.name;

        EXPECT_EQ (h.tab->document().source().source, h.album) << c.name;
        EXPECT_EQ (h.tab->document().source().outDir, h.out) << c.name;
        EXPECT_TRUE (h.tab->document().hasUnsavedEdits()) << c.name;
        EXPECT_TRUE ((bool) h.track (0)["skip"]) << c.name;
        // The message is made of three parts: what did not happen, the tool's own words, and the
        // note that the edits are kept.
        EXPECT_EQ (h.tab->getStatusBar().statusText(), U (c.status) + "apply refused" + U (" (편집 내용은 그대로)"))
            << c.name;
        EXPECT_EQ (h.tab->getStatusBar().statusColour(), MainComponent::red) << c.name;
    }
}
