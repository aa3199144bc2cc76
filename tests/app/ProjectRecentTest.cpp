// The recent-projects list: only packages that still exist, newest first, eight at most.
#include "base/AppSettings.h"
#include "project/Recent.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

// Exercises the list in two layers: first filter and withAdded on arrays of paths, then list, add
// and remove on an AppSettings backed by a properties file in the temporary home. Folders are
// really created beforehand, because the outcome depends on what is on disk. The array computed by
// withAdded in the first layer is the expected value of the second, so both have to start from the
// same nine paths and the same fresh package.
TEST (ProjectRecent, KeepsEightPackagesThatStillExistNewestFirst)
{
    TempHome temp;
    auto package = [&] (int k)
    {
        const auto p = temp.folder().getChildFile ("P" + juce::String (k) + ".elvpack");
        p.createDirectory();
        return p;
    };
    juce::StringArray nine;
    for (int k = 1; k <= 9; ++k)
        nine.add (package (k).getFullPathName());
    const auto fresh = package (10);
    const auto plainFolder = temp.folder().getChildFile ("Album");
    plainFolder.createDirectory();
    // P1.elvpack is an empty folder and passes by its suffix; Named has no suffix and passes by
    // the project.json inside it. Album has neither.
    const auto folderWithProject = temp.folder().getChildFile ("Named");
    folderWithProject.getChildFile ("project.json").create();

    struct Case
    {
        const char* name;
        juce::StringArray stored;
        juce::StringArray expected;
    } cases[] = {
        { "gone, plain and relative entries are left out; duplicates once",
          { nine[0],
            "",
            temp.folder().getChildFile ("Gone.elvpack").getFullPathName(),
            plainFolder.getFullPathName(),
            "P2.elvpack",
            nine[0],
            folderWithProject.getFullPathName() },
          { nine[0], folderWithProject.getFullPathName() } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (project::Recent::filter (c.stored), c.expected) << c.name;

    // P10 goes to the front and P1 to P7 follow, so P8 and P9 fall off the end.
    const auto added = project::Recent::withAdded (nine, fresh);
    ASSERT_EQ (added.size(), 8);
    EXPECT_EQ (added[0], fresh.getFullPathName());
    for (int i = 1; i < 8; ++i)
        EXPECT_EQ (added[i], nine[i - 1]) << "the seven most recent others, in order";
    EXPECT_EQ (project::Recent::withAdded (added, juce::File (nine[3]))[0], nine[3]) << "moves up, not in twice";
    EXPECT_EQ (project::Recent::withAdded (added, juce::File (nine[3])).size(), 8);

    // Through the settings: added at once to disk, removed later.
    juce::PropertiesFile::Options o;
    juce::PropertiesFile store (temp.folder().getChildFile ("s.settings"), o);
    AppSettings settings (&store);
    settings.setRecentProjects (nine);
    project::Recent::add (settings, fresh);
    EXPECT_FALSE (store.needsToBeSaved());
    EXPECT_EQ (project::Recent::list (settings), added);
    project::Recent::remove (settings, fresh);
    EXPECT_FALSE (project::Recent::list (settings).contains (fresh.getFullPathName()));
    // Seven, not eight: P8 and P9 were dropped from the stored list by the add and do not come
    // back.
    EXPECT_EQ (project::Recent::list (settings).size(), 7);
}
