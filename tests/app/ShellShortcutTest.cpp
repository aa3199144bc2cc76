// The shell's shortcuts, read from the key alone; keys without an action go on to others.
#include "app/ShellShortcut.h"

#include <gtest/gtest.h>

using namespace elvane;

// Runs a table of key presses through ShellShortcut::forKey and compares each resulting action
// with the expected one. Every KeyPress is built with a text character of 0, so the answer can
// come only from the key code and the modifiers. Rows that expect none fix which extra modifiers
// switch a shortcut off, such as Alt with Cmd+T.
TEST (ShellShortcut, KeysGiveTheirActions)
{
    using A = ShellShortcut::Action;
    // Outside Apple platforms JUCE gives commandModifier the same bit as ctrlModifier, so there
    // the Cmd rows test Ctrl.
    const auto cmd = juce::ModifierKeys::commandModifier, shift = juce::ModifierKeys::shiftModifier,
               ctrl = juce::ModifierKeys::ctrlModifier, alt = juce::ModifierKeys::altModifier;
    struct Case
    {
        const char* what;
        int code, mods;
        A action;
        // Counted from zero: Cmd+1 expects 0 and Cmd+9 expects 8. Rows whose action carries no tab
        // hold -1, which is not compared.
        int tab;
    };
    const Case cases[] = {
        { "Cmd+T", 't', cmd, A::newTab, -1 },
        { "Cmd+T typed upper case", 'T', cmd, A::newTab, -1 },
        { "Cmd+W", 'w', cmd, A::closeTab, -1 },
        { "Cmd+1", '1', cmd, A::selectTab, 0 },
        { "Cmd+9", '9', cmd, A::selectTab, 8 },
        { "Cmd+0", '0', cmd, A::none, -1 },
        { "Cmd+Z", 'z', cmd, A::undo, -1 },
        { "Shift+Cmd+Z", 'z', cmd | shift, A::redo, -1 },
        { "Cmd+Y", 'y', cmd, A::redo, -1 },
        { "Ctrl+Tab", juce::KeyPress::tabKey, ctrl, A::nextTab, -1 },
        { "Ctrl+Shift+Tab", juce::KeyPress::tabKey, ctrl | shift, A::previousTab, -1 },
        { "Shift+Cmd+]", ']', cmd | shift, A::nextTab, -1 },
        { "Shift+Cmd+} (] with Shift)", '}', cmd | shift, A::nextTab, -1 },
        { "Shift+Cmd+[", '[', cmd | shift, A::previousTab, -1 },
        { "Shift+Cmd+{", '{', cmd | shift, A::previousTab, -1 },
        { "Space", juce::KeyPress::spaceKey, 0, A::togglePlay, -1 },
        { "Shift+Space types", juce::KeyPress::spaceKey, shift, A::none, -1 },
        { "Alt+Cmd+T", 't', cmd | alt, A::none, -1 },
        { "Shift+Cmd+T", 't', cmd | shift, A::none, -1 },
        { "plain x", 'x', 0, A::none, -1 },
        { "Cmd+S", 's', cmd, A::saveProject, -1 },
        { "Shift+Cmd+S", 's', cmd | shift, A::saveAs, -1 },
        { "Shift+Cmd+S typed upper case", 'S', cmd | shift, A::saveAs, -1 },
        { "Cmd+O", 'o', cmd, A::openProject, -1 },
        { "Alt+Cmd+S", 's', cmd | alt, A::none, -1 },
        { "Shift+Cmd+O", 'o', cmd | shift, A::none, -1 },
        { "Cmd+Q", 'q', cmd, A::quit, -1 },
        { "Cmd+Q typed upper case", 'Q', cmd, A::quit, -1 },
        { "Alt+Cmd+Q", 'q', cmd | alt, A::none, -1 },
    };
    for (const auto& c : cases)
    {
        // The modifiers are kept as plain ints in the table so that they can be combined with |,
        // and become ModifierKeys only here.
        const auto s = ShellShortcut::forKey (juce::KeyPress (c.code, juce::ModifierKeys (c.mods), 0));
        EXPECT_EQ (s.action, c.action) << c.what;
        if (c.action == A::selectTab)
        {
            EXPECT_EQ (s.tab, c.tab) << c.what;
        }
    }
}
