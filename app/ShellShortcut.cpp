/*
 * Maps a key press to a shell action through an ordered list of tests, where the first match wins
 * and an unmatched key gives Action::none. It keeps no state and performs nothing itself.
 */
#include "app/ShellShortcut.h"

namespace elvane
{
ShellShortcut ShellShortcut::forKey (const juce::KeyPress& key)
{
    using A = Action;
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    const bool cmd = mods.isCommandDown(), shift = mods.isShiftDown();
    // Exact combinations: an extra Shift or Alt makes these false, so Command+Shift+S can never
    // count as plain save.
    const bool onlyCmd = cmd && !shift && !mods.isAltDown();
    const bool shiftCmd = cmd && shift && !mods.isAltDown();
    // Letter codes may arrive in upper or lower case, so the code is also compared in lower case;
    // `c` must be lower case.
    auto is = [code] (int c)
    { return code == c || juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) code) == (juce::juce_wchar) c; };

    if (code == juce::KeyPress::tabKey && mods.isCtrlDown())
        return { shift ? A::previousTab : A::nextTab };
    // With Shift held, the key may be reported as the bracket or as the brace it types.
    if (shiftCmd && (code == ']' || code == '}'))
        return { A::nextTab };
    if (shiftCmd && (code == '[' || code == '{'))
        return { A::previousTab };
    // Command+3 gives '3' - '1' = 2, the third tab.
    if (onlyCmd && code >= '1' && code <= '9')
        return { A::selectTab, code - '1' };
    if (onlyCmd && is ('t'))
        return { A::newTab };
    if (onlyCmd && is ('w'))
        return { A::closeTab };
    if (onlyCmd && is ('s'))
        return { A::saveProject };
    if (shiftCmd && is ('s'))
        return { A::saveAs };
    if (onlyCmd && is ('o'))
        return { A::openProject };
    if (onlyCmd && is ('z'))
        return { A::undo };
    if ((shiftCmd && is ('z')) || (onlyCmd && is ('y')))
        return { A::redo };
    if (code == juce::KeyPress::spaceKey && mods.withoutMouseButtons() == juce::ModifierKeys())
        return { A::togglePlay };
    return {};
}
} // namespace elvane
