/*
 * Builds a question box and shows it without blocking the caller. ask() gets the box from box(),
 * which has wrapped() break the message into lines, then adds the buttons, ties the box to its
 * parent's window and makes it modal. The button's number reaches `done` later, from the message
 * loop.
 */
#include "ui/Question.h"

#include "base/i18n/LineBreak.h"
#include "ui/DialogStack.h"

namespace elvane
{
juce::String Question::wrapped (const juce::String& message, juce::LookAndFeel& laf)
{
    // JUCE's box evens out its last two lines by breaking again at spaces; spaces that do not break
    // keep the lines as they are made here.
    auto lines = linebreak::wrapBalanced (message, laf.getAlertWindowMessageFont(), messageWidth);
    for (auto& line : lines)
        line = line.replaceCharacter (' ', (juce::juce_wchar) 0x00A0);
    return lines.joinIntoString ("\n");
}

juce::AlertWindow* Question::box (const juce::String& title,
                                  const juce::String& message,
                                  juce::MessageBoxIconType icon,
                                  juce::Component* parent,
                                  juce::LookAndFeel& laf)
{
    auto* box = new juce::AlertWindow (title, wrapped (message, laf), icon, parent);
    box->setDescription (title + ". " + message);
    return box;
}

juce::AlertWindow* Question::ask (juce::Component* parent,
                                  juce::LookAndFeel& laf,
                                  const juce::String& title,
                                  const juce::String& message,
                                  juce::MessageBoxIconType icon,
                                  const juce::StringArray& buttons,
                                  std::function<void (int)> done)
{
    auto* box = Question::box (title, message, icon, parent, laf);
    // The lines were measured in this look's message font, so the box has to draw with the same
    // look.
    box->setLookAndFeel (&laf);
    for (int i = 0; i < buttons.size(); ++i)
    {
        // Three buttons answer 1, 2 and 0. A single button is both first and last: it takes Return
        // and Escape and answers 0.
        const bool last = i == buttons.size() - 1;
        box->addButton (buttons[i],
                        resultOf (i, buttons.size()),
                        i == 0 ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress(),
                        last ? juce::KeyPress (juce::KeyPress::escapeKey) : juce::KeyPress());
    }
    // Done before enterModalState() shows the box and gives it the keyboard, so that DialogStack
    // finds the owner already set and keeps it. If this fails, the box is shown all the same.
    DialogStack::keep (*box, parent);
    box->enterModalState (true,
                          juce::ModalCallbackFunction::create (
                              [done] (int r)
                              {
                                  if (done)
                                      done (r);
                              }),
                          true);
    return box;
}
} // namespace elvane
