// The tab menu: which entries exist and which can be chosen, from the tab's state and the shell's hooks.
#include "tab/TabMenu.h"
#include "tab/TrackMenu.h"

#include <gtest/gtest.h>

#include <map>

using namespace elvane;

namespace
{
/** Every entry of a menu and its submenus: id → enabled. */
std::map<int, bool> entries (const juce::PopupMenu& m)
{
    // The iterator is built with true, so it walks into submenus and the result is one flat map.
    // Items with id 0 are dropped: JUCE uses that id for separators, headings and submenu parents,
    // which cannot be chosen. If two entries shared an id, the later one's state would be kept.
    std::map<int, bool> out;
    for (juce::PopupMenu::MenuItemIterator it (m, true); it.next();)
        if (it.getItem().itemID != 0)
            out[it.getItem().itemID] = it.getItem().isEnabled;
    return out;
}

// The base state for the cases below: the eight flags for what the shell offers are on, while the
// fields about the tab itself keep their defaults. Callers change the copy they get, so a case
// spells out just what sets it apart.
TabMenu::State everythingOffered()
{
    TabMenu::State s;
    s.openProject = s.makeAll = s.youtube = s.cards = s.languages = s.settings = s.help = s.checkUpdate = true;
    return s;
}
} // namespace

TEST (TabMenu, EntriesAreEnabledWhenTheirFeatureCanRun)
{
    // The variants below are copies of this one with a few fields changed, so a different
    // expectation in the table can be traced to those fields.
    auto loadedAlbum = everythingOffered();
    loadedAlbum.loaded = loadedAlbum.hasSource = loadedAlbum.outDirExists = true;
    // Two undo steps and no redo step set here: this is why the loaded album expects undo enabled
    // and redo disabled.
    loadedAlbum.undoSteps = 2;
    loadedAlbum.removed = { "a.wav" };

    auto busy = loadedAlbum;
    busy.busy = true;
    // A redo step exists here, so a disabled redo entry must come from the running job and not
    // from an empty redo list.
    busy.redoSteps = 1;

    // The tab stays loaded while the shell's flags go off, so the disabled entries follow from
    // those flags alone. Opening an album does not depend on them and stays enabled.
    auto noHooks = loadedAlbum;
    noHooks.openProject = noHooks.makeAll = noHooks.youtube = noHooks.cards = noHooks.languages = noHooks.settings =
        noHooks.help = noHooks.checkUpdate = false;

    auto savingNow = loadedAlbum;
    savingNow.projectSaving = true;

    auto single = loadedAlbum;
    // The removed track and the cards flag are still set from the album, so the missing restore
    // and cards entries show that a single file leaves them out whatever those fields say.
    single.single = true;
    single.canExportAe = true;

    // The id of the entry that restores removed[0], here "a.wav".
    const int restore = (int) MenuId::firstRestore;
    using M = MenuId;
    struct Case
    {
        const char* name;
        TabMenu::State state;
        // A list need not be complete: ids it does not name are not checked.
        std::vector<std::pair<int, int>> expected; // id, enabled (1 or 0); -1: the entry is absent
    } cases[] = {
        { "a new tab, nothing offered",
          TabMenu::State(),
          { { (int) M::openAlbum, true },     { (int) M::openFile, true },      { (int) M::openProject, false },
            { (int) M::saveProject, false },  { (int) M::saveAs, false },       { (int) M::openSeveral, true },
            { (int) M::makeAll, false },      { (int) M::undo, false },         { (int) M::redo, false },
            { (int) M::swapNames, false },    { (int) M::analyseAgain, false }, { (int) M::youtube, false },
            { (int) M::cards, false },        { (int) M::savePreset, false },   { (int) M::openOutDir, false },
            { (int) M::changeOutDir, false }, { (int) M::langKo, false },       { (int) M::hints, true },
            { (int) M::settings, false },     { (int) M::help, false },         { (int) M::checkUpdate, false },
            { (int) M::report, true } } },
        { "a loaded album, everything offered",
          loadedAlbum,
          { { (int) M::openProject, true },
            { (int) M::saveProject, true },
            { (int) M::saveAs, true },
            { (int) M::makeAll, true },
            { (int) M::undo, true },
            { (int) M::redo, false },
            { (int) M::swapNames, true },
            { (int) M::analyseAgain, true },
            { restore, true },
            { (int) M::youtube, true },
            { (int) M::cards, true },
            { (int) M::savePreset, false },
            { (int) M::openOutDir, true },
            { (int) M::changeOutDir, true },
            { (int) M::langJa, true },
            { (int) M::settings, true },
            { (int) M::help, true },
            { (int) M::checkUpdate, true } } },
        { "a job runs or waits",
          busy,
          { { (int) M::undo, false },
            { (int) M::redo, false },
            { (int) M::swapNames, false },
            { restore, false },
            { (int) M::analyseAgain, true } } },
        { "the shell's views are not built",
          noHooks,
          { { (int) M::openProject, false },
            { (int) M::makeAll, false },
            { (int) M::youtube, false },
            { (int) M::cards, false },
            { (int) M::langEn, false },
            { (int) M::settings, false },
            { (int) M::help, false },
            { (int) M::checkUpdate, false },
            { (int) M::openAlbum, true } } },
        { "while one is written", savingNow, { { (int) M::saveProject, false }, { (int) M::saveAs, false } } },
        { "a single file",
          single,
          { { (int) M::exportAe, true }, { (int) M::cards, -1 }, { restore, -1 }, { (int) M::youtube, true } } },
        { "an album has no AE export", loadedAlbum, { { (int) M::exportAe, -1 } } },
    };
    for (auto& c : cases)
    {
        const auto got = entries (TabMenu::build (c.state));
        for (auto [id, enabled] : c.expected)
        {
            const auto it = got.find (id);
            // Tested before the cast below, because (bool) -1 is true and an absent entry would be
            // expected to be enabled.
            if (enabled == -1)
            {
                EXPECT_TRUE (it == got.end()) << c.name << ": entry " << id << " is there";
                continue;
            }
            // Must be an ASSERT: the next line dereferences the iterator, which is not valid at
            // end().
            ASSERT_TRUE (it != got.end()) << c.name << ": entry " << id << " is missing";
            EXPECT_EQ (it->second, (bool) enabled) << c.name << ": entry " << id;
        }
    }
}

TEST (TabMenu, RestoreIdsNameTheRemovedTracks)
{
    auto s = everythingOffered();
    s.loaded = true;
    // The position in this list gives the id: "b*.wav" has index 1, so its entry is firstRestore +
    // 1, and restoreIndex turns that id back into 1. An id that is no restore entry, such as undo,
    // gives -1.
    s.removed = { "a.wav", "b*.wav" };
    const auto got = entries (TabMenu::build (s));
    EXPECT_TRUE (got.count ((int) MenuId::firstRestore + 1) == 1);
    EXPECT_EQ (TabMenu::restoreIndex ((int) MenuId::firstRestore + 1), 1);
    EXPECT_EQ (TabMenu::restoreIndex ((int) MenuId::undo), -1);
}

TEST (TrackMenu, EntriesFollowTheSelectionAndTheJobs)
{
    using T = TrackMenuId;
    struct Case
    {
        const char* name;
        // Filled by position: first the number of selected rows, then whether a job runs. The
        // third value is false just for the single file, and the fourth says whether the row was
        // renamed.
        TrackMenu::State state;
        bool rename, reset, skip, remove, reveal;
    } cases[] = {
        { "one row, renamed", { 1, false, true, true, false }, true, true, true, true, true },
        { "one row, never renamed", { 1, false, true, false, false }, true, false, true, true, true },
        { "three rows", { 3, false, true, true, false }, false, false, false, true, false },
        { "while a job runs", { 1, true, true, true, false }, false, false, false, false, true },
        { "a single file", { 1, false, false, false, false }, true, false, true, false, true },
    };
    for (auto& c : cases)
    {
        // Unlike the tab menu, this one keeps its entries and disables them: at() throws when an
        // id is absent, which fails the test. With three rows just remove stays enabled, and
        // during a job just reveal does.
        const auto got = entries (TrackMenu::build (c.state));
        EXPECT_EQ (got.at ((int) T::rename), c.rename) << c.name;
        EXPECT_EQ (got.at ((int) T::resetName), c.reset) << c.name;
        EXPECT_EQ (got.at ((int) T::skip), c.skip) << c.name;
        EXPECT_EQ (got.at ((int) T::remove), c.remove) << c.name;
        EXPECT_EQ (got.at ((int) T::reveal), c.reveal) << c.name;
    }
}
