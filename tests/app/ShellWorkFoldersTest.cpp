// One work folder, one tab: every way of opening something selects the tab that already works on it,
// or gives it an output folder no other tab works in.
#include "ProjectShellHome.h"
#include "project/Package.h"

#include <gtest/gtest.h>

#include <set>

using namespace elvane;
using namespace elvane::test;

namespace
{
/** The home of ProjectShellHome with album A's package (saved from A, in A's output folder), a copy of
    it elsewhere, a link to A, and another album that is also called A. */
struct WorkFolderHome : ProjectShellHome
{
    juce::File out = dir.getChildFile ("out");
    juce::File pack, copy, link = dir.getChildFile ("link to A"), other = dir.getChildFile ("elsewhere/A");

    WorkFolderHome()
    {
        pack = package (a, "A");
        // A package takes its stored output folder only when it is one already.
        out.getChildFile ("A/.elvane").createDirectory();
        copy = dir.getChildFile ("copies/A.elvpack");
        copy.getParentDirectory().createDirectory();
        pack.copyDirectoryTo (copy);
        a.createSymbolicLink (link, true);
        other.createDirectory();
        for (int k = 1; k <= 2; ++k)
            other.getChildFile ("0" + juce::String (k) + " Title " + juce::String (k) + ".wav").replaceWithText ("x");
    }
};

/** No two tabs work in one output folder (links and spellings resolved). */
bool foldersDistinct (const Shell& shell)
{
    std::set<juce::String> seen;
    for (int i = 0; i < shell.numTabs(); ++i)
        if (shell.tab (i)->document().source().source != juce::File())
            if (!seen.insert (TabSource::canonical (shell.tab (i)->document().source().outDir).getFullPathName())
                     .second)
                return false;
    return true;
}

bool allIdle (const Shell& shell)
{
    for (int i = 0; i < shell.numTabs(); ++i)
        if (shell.tab (i)->document().source().source != juce::File() && !loadedAndIdle (*shell.tab (i)))
            return false;
    return true;
}
} // namespace

TEST (ShellWorkFolders, EveryWayOfOpeningKeepsOneTabPerWorkFolder)
{
    WorkFolderHome home;
    const auto outA = home.out.getChildFile ("A"), outA2 = home.out.getChildFile ("A (2)");
    using Open = std::function<void (Shell&)>;
    struct Case
    {
        const char* what;
        juce::File first; // opened before, in the first tab (a package or an album)
        Open open;
        int tabs;           // tabs afterwards
        int active;         // the tab shown
        juce::String text;  // the shown tab's status line ("" when not checked)
        juce::File lastOut; // the output folder of the last tab
    };
    const auto already = U ("이미 열려 있음") + ": A";
    const auto sameFolder = U ("같은 결과 폴더로 이미 이 탭에서 열려 있음") + ": A.elvpack";
    const auto ownFolder = U ("다른 탭이 같은 결과 폴더를 써서 이 탭은 따로 씀") + ": " + outA2.getFullPathName();
    const auto projectOpen = U ("이미 열려 있는 프로젝트") + ": A.elvpack";
    const Case cases[] = {
        { "the start page or the menu, the album again",
          home.a,
          [&] (Shell& s) { s.openAlbum (home.a); },
          1,
          0,
          already,
          outA },
        { "a drop of a link to it",
          home.a,
          [&] (Shell& s) { s.filesDropped ({ home.link.getFullPathName() }, 5, 5); },
          1,
          0,
          already,
          outA },
        { "the command line, spelt with .. and a slash",
          home.a,
          [&] (Shell& s) { s.openPath (juce::File (home.dir.getFullPathName() + "/elsewhere/../A/")); },
          1,
          0,
          already,
          outA },
        { "Ctrl+O, its package", home.a, [&] (Shell& s) { s.openProjectFile (home.pack); }, 1, 0, sameFolder, outA },
        { "a second launch, a copy of its package",
          home.a,
          [&] (Shell& s) { s.openProjectFile (home.copy); },
          1,
          0,
          U ("같은 결과 폴더로 이미 이 탭에서 열려 있음") + ": A.elvpack",
          outA },
        { "another album of the same name",
          home.a,
          [&] (Shell& s) { s.openAlbum (home.other); },
          2,
          1,
          ownFolder,
          outA2 },
        { "the recent list, the package again",
          home.pack,
          [&] (Shell& s) { s.openProjectFile (home.pack); },
          1,
          0,
          projectOpen,
          outA },
        { "a drop of the album the package was saved from",
          home.pack,
          [&] (Shell& s) { s.filesDropped ({ home.a.getFullPathName() }, 5, 5); },
          1,
          0,
          already,
          outA },
        { "a copy of the package",
          home.pack,
          [&] (Shell& s) { s.openProjectFile (home.copy); },
          2,
          1,
          ownFolder,
          outA2 },
    };
    for (const auto& c : cases)
    {
        Shell shell (false);
        if (c.first == home.pack)
            shell.openProjectFile (c.first);
        else
            shell.openAlbum (c.first);
        ASSERT_TRUE (runUntil ([&] { return allIdle (shell); })) << c.what;
        ASSERT_EQ (shell.tab (0)->document().source().outDir, outA) << c.what;

        c.open (shell);
        EXPECT_EQ (shell.numTabs(), c.tabs) << c.what;
        EXPECT_EQ (shell.activeIndex(), c.active) << c.what;
        EXPECT_EQ (shell.activeTab()->getStatusBar().statusText(), c.text) << c.what;
        EXPECT_TRUE (shell.activeTab()->getStatusBar().holdsResult()) << c.what << ": said until the user acts";
        EXPECT_EQ (shell.tab (shell.numTabs() - 1)->document().source().outDir, c.lastOut) << c.what;
        EXPECT_TRUE (foldersDistinct (shell)) << c.what;
        ASSERT_TRUE (runUntil ([&] { return allIdle (shell); })) << c.what;
        EXPECT_TRUE (foldersDistinct (shell)) << c.what;
        outA2.deleteRecursively(); // the next case starts without it
    }
    // The album that had to move is found in its own folder the next time too.
    EXPECT_EQ (TabSource::outDirFor (home.other, Shell (false).shared.props.get()), outA2);
}

TEST (ShellWorkFolders, ARestoredSessionAndAChangedOutputFolderKeepOneTabPerWorkFolder)
{
    WorkFolderHome home;
    // A list kept by an earlier version, with the album and its package side by side.
    juce::StringPairArray values;
    values.set ("tabs",
                home.a.getFullPathName() + "\n" + home.pack.getFullPathName() + "\n" + home.link.getFullPathName()
                    + "\n" + home.b.getFullPathName());
    values.set ("restoreOnce", "1");
    home.writeSettings (values);
    Shell shell (true);
    ASSERT_EQ (shell.numTabs(), 2) << "the package and the link are the album's tab";
    EXPECT_EQ (shell.tab (0)->document().source().source, home.a);
    EXPECT_EQ (shell.tab (1)->document().source().source, home.b);
    ASSERT_TRUE (runUntil ([&] { return allIdle (shell); }));

    // B cannot move into A's folder; it can move beside it.
    auto& b = *shell.tab (1);
    b.useOutDir (home.out.getChildFile ("A"));
    EXPECT_EQ (b.getStatusBar().statusText(), U ("이 결과 폴더는 다른 탭이 쓰는 중") + ": A");
    EXPECT_EQ (b.document().source().outDir, home.out.getChildFile ("B"));
    b.useOutDir (home.out.getChildFile ("B elsewhere"));
    EXPECT_EQ (b.document().source().outDir, home.out.getChildFile ("B elsewhere"));
    EXPECT_TRUE (foldersDistinct (shell));
}
