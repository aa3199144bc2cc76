/*
 * Builds a message box that lists the outputs already there and offers three choices, then opens
 * it without waiting. The call returns the box at once, and the number of the pressed button
 * reaches `answer` later.
 */
#include "tab/ExistingQuestion.h"

#include "base/i18n/Lang.h"
#include "tab/JobEvents.h"
#include "ui/DialogStack.h"
#include "ui/Question.h"

namespace elvane
{
juce::Component* ExistingQuestion::ask (juce::Component* over, const juce::var& files, std::function<void (int)> answer)
{
    const auto message = U ("결과 폴더에 같은 이름의 결과물이 이미 있음:") + jobevents::existingList (files) + "\n\n"
                         + U ("기존 파일 보관 = 기존 것 이름 뒤에 _old_날짜를 붙여 남기고 새로 만듦");
    // Built here rather than through showAsync so that the tab can take the question with it when it closes.
    auto* question = Question::box (U ("이미 있는 결과물"),
                                    message,
                                    juce::MessageBoxIconType::QuestionIcon,
                                    over,
                                    juce::LookAndFeel::getDefaultLookAndFeel());
    question->addButton (U ("덮어쓰기"), 1);
    question->addButton (U ("기존 파일 보관"), 2);
    question->addButton (U ("취소"), 0, juce::KeyPress (juce::KeyPress::escapeKey));
    DialogStack::keep (*question, over);
    // The last argument has JUCE delete the box once it is dismissed, so the caller must hold it
    // through a pointer that notices the deletion.
    question->enterModalState (true, juce::ModalCallbackFunction::create (std::move (answer)), true);
    return question;
}
} // namespace elvane
