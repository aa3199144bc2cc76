// Which tab an opening belongs to: the one that works on the same thing, else a tab of its own in an
// output folder no other tab works in.
#include "app/WorkFolders.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace elvane;

// The open tabs and the wanted entry go into place(), which answers with a tab to select, or with
// -1 and the output folder a new tab should use.
TEST (WorkFolders, TheSameWorkSelectsItsTabAndOtherWorkOnATakenFolderGetsAFreeOne)
{
    test::TempHome temp;
    const auto root = temp.folder();
    // Two different albums with the same folder name, so both would naturally land in out/Blue.
    const auto album = root.getChildFile ("music/Blue"), sameName = root.getChildFile ("other/Blue");
    const auto out = root.getChildFile ("out/Blue"), out2 = root.getChildFile ("out/Blue (2)");
    const auto pack = root.getChildFile ("Blue.elvpack"), copy = root.getChildFile ("copies/Blue.elvpack");
    // Creating .elvane also makes out/Blue exist on disk. The "empty tabs" case still gets
    // out/Blue, so an existing folder alone is no reason to move; an open tab working in it is.
    for (const auto& f :
         { album, sameName, out.getChildFile (".elvane"), pack.getChildFile ("audio"), copy.getChildFile ("audio") })
        ASSERT_TRUE (f.createDirectory());
    // The link's path shares nothing with the album's, so comparing path texts would not find the
    // tab.
    const auto link = root.getChildFile ("link to Blue");
    ASSERT_TRUE (album.createSymbolicLink (link, true));
    const auto dotted = juce::File (root.getFullPathName() + "/other/../music/Blue/");

    using E = WorkFolders::Entry;
    // An album's entry has only its folder and its output. A package's entry names the audio
    // folder inside it, the package, the album folder and the output, which is how the two kinds
    // can be matched to each other.
    const E albumTab { album, {}, {}, out };
    const E packageTab { pack.getChildFile ("audio"), pack, album, out };
    const E blank {};
    // A tab of -1 means that no open tab does this work. savedFrom is true where an album meets
    // its package's tab or a package its album's tab, and false when the tab already holds the
    // same one.
    struct Case
    {
        const char* what;
        std::vector<E> open;
        E wanted;
        int tab;
        juce::File outDir;
        bool savedFrom;
    } cases[] = {
        { "the album again", { blank, albumTab }, { album, {}, {}, out }, 1, out, false },
        { "through a link", { albumTab }, { link, {}, {}, out }, 0, out, false },
        { "with .. and a trailing slash", { albumTab }, { dotted, {}, {}, out }, 0, out, false },
        { "its package, on the album's tab",
          { albumTab },
          { pack.getChildFile ("audio"), pack, album, out },
          0,
          out,
          true },
        { "a copy of its package, on the album's tab",
          { albumTab },
          { copy.getChildFile ("audio"), copy, album, out },
          0,
          out,
          true },
        { "the album, on its package's tab", { packageTab }, { album, {}, {}, out }, 0, out, true },
        { "the package again", { packageTab }, { pack.getChildFile ("audio"), pack, album, out }, 0, out, false },
        { "a copy of the package, on the package's tab",
          { packageTab },
          { copy.getChildFile ("audio"), copy, album, out },
          -1,
          out2,
          false },
        { "another album of the same name", { albumTab }, { sameName, {}, {}, out }, -1, out2, false },
        { "the package with the album moved to another folder",
          { { album, {}, {}, root.getChildFile ("elsewhere") } },
          { pack.getChildFile ("audio"), pack, album, out },
          -1,
          out,
          false },
        { "a free folder",
          { albumTab },
          { sameName, {}, {}, root.getChildFile ("out/Other") },
          -1,
          root.getChildFile ("out/Other"),
          false },
        { "empty tabs hold nothing", { blank, blank }, { album, {}, {}, out }, -1, out, false },
    };
    for (const auto& c : cases)
    {
        const auto placed = WorkFolders::place (c.open, c.wanted);
        EXPECT_EQ (placed.tab, c.tab) << c.what;
        EXPECT_EQ (placed.outDir, c.outDir) << c.what;
        // Moved is expected only without a matching tab and with another folder than the one
        // wanted: the second "Blue" asks for out/Blue, gets out/Blue (2) and counts as moved,
        // while out/Other is free and stays.
        EXPECT_EQ (placed.moved, c.tab < 0 && c.outDir != c.wanted.outDir) << c.what;
        EXPECT_EQ (placed.savedFrom, c.savedFrom) << c.what;
    }
}

TEST (WorkFolders, AFreeFolderIsNeitherATabsNorOneThatExists)
{
    test::TempHome temp;
    const auto out = temp.folder().getChildFile ("Blue");
    // No entry below names this folder, so only a look at the disk can rule it out.
    ASSERT_TRUE (temp.folder().getChildFile ("Blue (2)").createDirectory()); // some earlier run's
    const std::vector<WorkFolders::Entry> open {
        { temp.folder().getChildFile ("a"), {}, {}, out },
        { temp.folder().getChildFile ("b"), {}, {}, out.getSiblingFile ("Blue (3)") }
    };
    // Blue belongs to tab 0, Blue (2) is on disk and Blue (3) belongs to tab 1, which leaves Blue
    // (4). Blue (3) is never created, so the tabs have to be checked as well as the disk.
    EXPECT_EQ (WorkFolders::freeBeside (out, open), out.getSiblingFile ("Blue (4)"));
    EXPECT_EQ (WorkFolders::userOf (open, out.getSiblingFile ("Blue (3)")), 1);
    EXPECT_EQ (WorkFolders::userOf (open, out.getSiblingFile ("Blue (4)")), -1);
}
