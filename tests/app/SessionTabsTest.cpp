// The tab list kept for an in-app restart, read and written without a window.
#include "app/SessionTabs.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace elvane;

namespace
{
// The order of the members matters. The settings file lies in the temporary home and the settings
// hold a pointer to it, so they are built in this order and destroyed in reverse.
struct Store
{
    test::TempHome home;
    juce::PropertiesFile props { home.folder().getChildFile ("Elvanist.settings"), juce::PropertiesFile::Options() };
    AppSettings settings { &props };
};
} // namespace

// Six paths are stored and three come back, in their stored order. The relative path, the one that
// doesn't exist and the text file, which exists but is of no kind that opens, are left out.
TEST (SessionTabs, RestoresTheOpenablePathsInOrderElseTheLastAlbum)
{
    Store s;
    const auto dir = s.home.folder();
    const auto album = dir.getChildFile ("album"), song = dir.getChildFile ("song.wav"),
               pack = dir.getChildFile ("live.elvpack");
    album.createDirectory();
    song.create();
    pack.createDirectory();
    s.settings.setTabs ({ album.getFullPathName(),
                          "relative/album",
                          dir.getChildFile ("gone").getFullPathName(),
                          dir.getChildFile ("notes.txt").getFullPathName(),
                          song.getFullPathName(),
                          pack.getFullPathName() });
    // The text file is created only after the list was stored. Paths are judged when the list is
    // read back, so it is dropped for its kind and not for being absent.
    dir.getChildFile ("notes.txt").create();

    const auto entries = SessionTabs::toRestore (s.settings);
    ASSERT_EQ (entries.size(), 3u);
    EXPECT_EQ (entries[0].file, album);
    EXPECT_EQ (entries[0].kind, PathKind::Restore::album);
    EXPECT_EQ (entries[1].file, song);
    EXPECT_EQ (entries[1].kind, PathKind::Restore::single);
    // The package is a folder on disk, just like the album. Its extension makes it a project.
    EXPECT_EQ (entries[2].file, pack);
    EXPECT_EQ (entries[2].kind, PathKind::Restore::project);

    s.settings.setTabs ({});
    s.props.setValue (settings::lastAlbum, album.getFullPathName());
    const auto last = SessionTabs::toRestore (s.settings);
    ASSERT_EQ (last.size(), 1u) << "an empty list falls back to the last album";
    EXPECT_EQ (last[0].file, album);

    s.settings.setTabs ({ song.getFullPathName() });
    EXPECT_EQ (SessionTabs::toRestore (s.settings).size(), 1u) << "the last album only stands in for an empty list";
}

TEST (SessionTabs, TheActiveTabIsClampedToTheTabsReopened)
{
    Store s;
    // Each row is the stored index, the number of tabs and the index wanted. With three tabs 7
    // becomes 2 and -4 becomes 0, and with no tabs the result is 0 rather than -1.
    const std::tuple<int, int, int> cases[] = { { 1, 3, 1 }, { 7, 3, 2 }, { -4, 3, 0 }, { 2, 0, 0 } };
    for (const auto& [stored, count, want] : cases)
    {
        s.settings.setTabActive (stored);
        EXPECT_EQ (SessionTabs::activeToRestore (s.settings, count), want) << stored << " of " << count;
    }
}

// The result tells whether anything was written. The session object keeps what it wrote last, so
// the same one has to be used from tick to tick.
TEST (SessionTabs, WritesOnlyWhatChanged)
{
    Store s;
    SessionTabs session;
    EXPECT_TRUE (session.remember (s.settings, {}, 0)) << "the first tick stores even an empty list";
    EXPECT_TRUE (s.props.containsKey (settings::tabActive));
    EXPECT_FALSE (session.remember (s.settings, {}, 0));

    // The stored value is changed behind the session's back. An unchanged tab list still counts as
    // written, so the outside edit stays until the tabs themselves change.
    s.props.setValue (settings::tabs, "edited elsewhere");
    EXPECT_FALSE (session.remember (s.settings, {}, 0)) << "compared with what it wrote, not re-read every tick";
    EXPECT_TRUE (session.remember (s.settings, { "/a", "/b" }, 0));
    EXPECT_EQ (s.settings.tabs(), juce::StringArray ({ "/a", "/b" }));
    EXPECT_TRUE (session.remember (s.settings, { "/a", "/b" }, 1)) << "the active tab alone counts as a change";
    EXPECT_EQ (s.settings.tabActive(), 1);
}
