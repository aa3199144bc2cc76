#pragma once

#include "base/Juce.h"

namespace elvane
{
/** The shell's keyboard shortcuts, read from the key alone (Command is Control on this desktop).
    Keys without an action go on to others. */
struct ShellShortcut
{
    enum class Action
    {
        none,
        nextTab,
        previousTab,
        selectTab,
        newTab,
        closeTab,
        undo,
        redo,
        togglePlay,
        saveProject,
        saveAs,
        openProject,
        quit
    };

    Action action = Action::none;
    int tab = -1; // selectTab: 0 for Command+1 up to 8 for Command+9

    static ShellShortcut forKey (const juce::KeyPress& key);
};
} // namespace elvane
