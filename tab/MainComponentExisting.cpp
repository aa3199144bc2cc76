// The existing-output question: which outputs would be replaced, and what to do with them.
#include "tab/MainComponent.h"

#include "app/Shared.h"

namespace elvane
{
juce::String MainComponent::existingList (const juce::var& files)
{
    juce::String out;
    const auto* list = files.getArray();
    if (list == nullptr)
        return out;
    for (int i = 0; i < juce::jmin (5, list->size()); ++i)
    {
        const auto path = (*list)[i].toString();
        out << "\n  " << path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
    }
    if (list->size() > 5)
        out << "\n  " << juce::String::fromUTF8 ("…");
    return out;
}

void MainComponent::askExisting (const juce::var& files)
{
    const auto message = U ("결과 폴더에 같은 이름의 결과물이 이미 있음:") + existingList (files) + "\n\n"
                         + U ("기존 파일 보관 = 기존 것 이름 뒤에 _old_날짜를 붙여 남기고 새로 만듦");
    // Built here rather than through showAsync so that the tab can take the question with it when it closes.
    auto* question = new juce::AlertWindow (U ("이미 있는 결과물"), message, juce::MessageBoxIconType::QuestionIcon);
    question->addButton (U ("덮어쓰기"), 1);
    question->addButton (U ("기존 파일 보관"), 2);
    question->addButton (U ("취소"), 0, juce::KeyPress (juce::KeyPress::escapeKey));
    if (auto* old = existingQuestion.getComponent())
        delete old;
    existingQuestion = question;

    juce::Component::SafePointer<MainComponent> self (this);
    question->enterModalState (true,
                               juce::ModalCallbackFunction::create (
                                   [self] (int result)
                                   {
                                       if (self != nullptr)
                                           self->answerExisting (result);
                                   }),
                               true);
}

void MainComponent::answerExisting (int result)
{
    if ((result == 1 || result == 2) && isBusy())
    {
        // Another job started meanwhile: runCli turns the replay down and says why; no choice is kept.
        runCli (lastRequest.args, lastRequest.label, lastRequest.onDone, lastRequest.heavy);
        return;
    }
    if (result == 1 || result == 2)
    {
        existingChoice = result == 1 ? "overwrite" : "keep";
        // The request is replayed as it was asked; runCli adds the chosen policy.
        auto request = lastRequest;
        for (int i = request.args.indexOf ("--if-exists"); i >= 0; i = request.args.indexOf ("--if-exists"))
            request.args.removeRange (i, 2);
        runCli (request.args, request.label, request.onDone, request.heavy);
        return;
    }
    existingChoice.clear();
    notifyChain = false;
    setStatus (lastRequest.label + U (" 취소함 — 기존 결과물 그대로"), amber);
}
} // namespace elvane
