#pragma once

#include "base/Juce.h"
#include "base/i18n/Lang.h"

namespace elvane
{
class Shared;
class MainComponent;
class TabDocument;
class TabJobs;

/** The entries of a tab's menu, by the id they carry. */
enum class MenuId
{
    openAlbum = 1,
    changeOutDir = 2,
    openOutDir = 3,
    analyseAgain = 4,
    openFile = 14,
    settings = 15,
    help = 16,
    hints = 17,
    swapNames = 18,
    report = 19,
    checkUpdate = 20,
    savePreset = 30,
    openSeveral = 31,
    makeAll = 32,
    undo = 33,
    redo = 34,
    youtube = 35,
    exportAe = 36,
    openProject = 37,
    saveAs = 38,
    saveProject = 39,
    langKo = 40,
    langJa = 41,
    langEn = 42,
    cards = 43,
    firstPreset = 100,       // one per preset, in list order
    firstPresetDelete = 200, // likewise, in the "Delete preset" submenu
    firstRestore = 300,      // one per removed track, in list order
};

/** The tab menu, built from what the tab and the shell can do now. An entry whose feature is not built
    yet (its hook in Shared is empty, or the tab cannot do it) is shown but disabled. */
struct TabMenu
{
    struct State
    {
        bool loaded = false, busy = false, single = false, hasSource = false, outDirExists = false;
        int undoSteps = 0, redoSteps = 0;
        juce::StringArray removed; // names under "Restore removed tracks"
        juce::StringArray presets; // the style presets on disk now
        bool canExportAe = false;  // a single file's After Effects export (the caller says)
        bool hintsOn = true;
        Lang lang = Lang::ko;
        bool projectSaving = false;
        // What the shell offers (its hooks are set).
        bool openProject = false, makeAll = false, youtube = false, cards = false, languages = false, settings = false,
             help = false, checkUpdate = false;

        /** The state of a tab's document and jobs, and what the shell offers. */
        static State of (const TabDocument& document, const TabJobs& jobs, const Shared& shared);
        /** All of it for a tab, with what only the tab knows (the export, a save in progress). */
        static State of (MainComponent& tab);
    };

    static juce::PopupMenu build (const State& s);
    /** Does what the entry `id` stands for, in `tab`. */
    static void choose (int id, MainComponent& tab);
    /** "Make a problem report": the archive, revealed unless notifications are off, named in the status. */
    static void makeReport (MainComponent& tab);

    /** The id of an entry, as the menu carries it. */
    static int id (MenuId m) { return (int) m; }
    /** The removed track a "Restore removed tracks" id stands for, -1 for other ids. */
    static int restoreIndex (int id) { return id >= (int) MenuId::firstRestore ? id - (int) MenuId::firstRestore : -1; }
    /** The preset an apply or a delete id stands for in a list of `count`, -1 for other ids. */
    static int presetIndex (int id, MenuId first, int count)
    {
        const int i = id - (int) first;
        return juce::isPositiveAndBelow (i, count) ? i : -1;
    }
};
} // namespace elvane
