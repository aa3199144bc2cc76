/*
 * Shows a modal alert without blocking: ask() returns at once and the chosen button's result
 * reaches `done` later. The box deletes itself when it closes, so the caller keeps no ownership.
 */
#include "app/Question.h"

#include "app/DialogStack.h"

namespace elvane
{
void Question::ask (juce::Component* parent,
                    juce::LookAndFeel& laf,
                    const juce::String& title,
                    const juce::String& message,
                    juce::MessageBoxIconType icon,
                    const juce::StringArray& buttons,
                    std::function<void (int)> done)
{
    auto* box = new juce::AlertWindow (title, message, icon, parent);
    // Set before the buttons are added, because their size comes from the look-and-feel, which
    // must outlive the box.
    box->setLookAndFeel (&laf);
    for (int i = 0; i < buttons.size(); ++i)
    {
        const bool last = i == buttons.size() - 1;
        // Return presses the first button and Escape the last; a lone button gets both keys, and a
        // default KeyPress means no shortcut.
        box->addButton (buttons[i],
                        resultOf (i, buttons.size()),
                        i == 0 ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress(),
                        last ? juce::KeyPress (juce::KeyPress::escapeKey) : juce::KeyPress());
    }
    DialogStack::keep (*box, parent);
    box->enterModalState (true,
                          juce::ModalCallbackFunction::create (
                              [done] (int r)
                              {
                                  if (done)
                                      done (r);
                              }),
                          true);
}
} // namespace elvane
