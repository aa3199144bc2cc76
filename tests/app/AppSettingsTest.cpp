// Typed access to the settings store: defaults from one place, what is saved at once, odd values.
#include "base/AppSettings.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

using namespace elvane;

namespace
{
// The members are declared in the order they depend on each other: the folder gives the path, the
// path opens the properties file, and the settings get a pointer to that file. Destruction runs
// the other way, so the pointer stays valid for as long as `settings` exists.
struct Store
{
    test::TempHome home;
    const juce::File file = home.folder().getChildFile ("Elvanist.settings");
    juce::PropertiesFile props { file, juce::PropertiesFile::Options() };
    AppSettings settings { &props };

    /** What another process would read from the disk now. */
    juce::String onDisk (const char* key) const
    {
        // A second PropertiesFile loads the path afresh, so values that `props` holds only in
        // memory stay invisible here. That is what lets a test tell a saved value from a pending
        // one.
        juce::PropertiesFile reread (file, juce::PropertiesFile::Options());
        return reread.getValue (key, "<absent>");
    }
};
} // namespace

TEST (AppSettings, MissingKeysAndAMissingStoreReadTheDefaults)
{
    Store s;
    // An empty store and no store at all must answer alike, so both go through the same
    // expectations.
    for (const auto& a : { s.settings, AppSettings (nullptr) })
    {
        EXPECT_EQ (a.langCode(), "");
        // The argument is the fallback for a missing code, while langCode() above gives the bare
        // empty string, so a caller can still tell that nothing was chosen.
        EXPECT_EQ (a.lang (Lang::ja), Lang::ja);
        EXPECT_EQ (a.hwEncode(), settings::hwEncodeDefault);
        EXPECT_EQ (a.previewVolume(), settings::previewVolumeDefault);
        EXPECT_EQ (a.tooltips(), settings::tooltipsDefault);
        EXPECT_EQ (a.notifyDone(), settings::notifyDoneDefault);
        EXPECT_EQ (a.updateCheck(), settings::updateCheckDefault);
        EXPECT_EQ (a.updateLastCheck(), 0);
        EXPECT_EQ (a.updateLatest(), "");
        EXPECT_EQ (a.video(), settings::videoDefault);
        EXPECT_EQ (a.shorts(), settings::shortsDefault);
        EXPECT_TRUE (a.recentProjects().isEmpty());
        EXPECT_EQ (a.outFolder (juce::File ("/music/album")), "");
        EXPECT_TRUE (a.tabs().isEmpty());
        EXPECT_EQ (a.tabActive(), settings::tabActiveDefault);
        EXPECT_FALSE (a.restoreOnce());
        EXPECT_EQ (a.lastAlbum(), "");
    }
    AppSettings none (nullptr);
    none.setTooltips (false); // ignored, not a crash
    EXPECT_TRUE (none.tooltips());
}

TEST (AppSettings, PreferencesAreSavedAtOnceTheRestLater)
{
    struct Case
    {
        const char* key;
        std::function<void (AppSettings&)> write;
        // True when the setter itself must bring the key to the disk, false when the key may wait
        // for save().
        bool atOnce;
    };
    const Case cases[] = {
        { settings::lang, [] (AppSettings& a) { a.setLang (Lang::en); }, true },
        { settings::hwEncode, [] (AppSettings& a) { a.setHwEncode (false); }, true },
        { settings::previewVolume, [] (AppSettings& a) { a.setPreviewVolume (0.25); }, true },
        { settings::tooltips, [] (AppSettings& a) { a.setTooltips (false); }, true },
        { settings::notifyDone, [] (AppSettings& a) { a.setNotifyDone (false); }, true },
        { settings::updateCheck, [] (AppSettings& a) { a.setUpdateCheck (false); }, true },
        { settings::updateLastCheck, [] (AppSettings& a) { a.setUpdateLastCheck (1700000000123); }, true },
        { settings::restoreOnce, [] (AppSettings& a) { a.setRestoreOnce (true); }, true },
        { settings::video, [] (AppSettings& a) { a.setVideo (false); }, false },
        { settings::shorts, [] (AppSettings& a) { a.setShorts (true); }, false },
        { settings::tabs,
          [] (AppSettings& a) {
              a.setTabs ({ "/a", "/b" });
          },
          false },
        { settings::tabActive, [] (AppSettings& a) { a.setTabActive (3); }, false },
        { settings::recentProjects, [] (AppSettings& a) { a.setRecentProjects ({ "/p.elvpack" }); }, false },
        { settings::updateLatest, [] (AppSettings& a) { a.setUpdateLatest ("1.5.0"); }, false },
    };
    for (const auto& c : cases)
    {
        // Each row needs its own store: one save writes the whole properties file, so a setter
        // that saves would also carry out the pending value of an earlier row.
        Store s;
        c.write (s.settings);
        EXPECT_EQ (s.onDisk (c.key) != "<absent>", c.atOnce) << c.key;
        s.settings.save();
        EXPECT_NE (s.onDisk (c.key), "<absent>") << c.key;
    }
}

TEST (AppSettings, ValuesComeBackAsTheyWereMeant)
{
    Store s;
    auto& a = s.settings;
    a.setLang (Lang::ja);
    EXPECT_EQ (a.langCode(), "ja");
    EXPECT_EQ (a.lang (Lang::en), Lang::ja);
    // Written past setLang(), which takes only a Lang, to put a code in the store that no setter
    // would produce.
    s.props.setValue (settings::lang, "xx");
    EXPECT_EQ (a.lang (Lang::ko), Lang::ko) << "an unknown code falls back";

    a.setUpdateLastCheck (1700000000123);
    EXPECT_EQ (a.updateLastCheck(), 1700000000123) << "past 32 bits";

    // The text splits into "/a", an empty line, "/b" and an empty end, and only the two paths may
    // remain.
    s.props.setValue (settings::tabs, "/a\n\n/b\r\n");
    EXPECT_EQ (a.tabs(), juce::StringArray ({ "/a", "/b" })) << "empty lines dropped";

    const juce::File one ("/music/one"), two ("/music/two");
    a.setOutFolder (one, juce::File ("/out/one"));
    EXPECT_EQ (a.outFolder (one), "/out/one");
    EXPECT_EQ (a.outFolder (two), "") << "per source";
    // The key is "out:" followed by the full path of the source folder, so moving or renaming that
    // folder leads to a different entry.
    EXPECT_TRUE (s.props.containsKey ("out:/music/one"));

    a.setRestoreOnce (true);
    EXPECT_TRUE (a.restoreOnce());
    a.setRestoreOnce (false);
    EXPECT_FALSE (s.props.containsKey (settings::restoreOnce)) << "cleared by removing the key";
    // No save() comes before this, so the removal must reach the disk by itself, or the flag would
    // be read again by the next process.
    EXPECT_EQ (s.onDisk (settings::restoreOnce), "<absent>");
}
