#include "app/SaveWait.h"

#include "base/i18n/Lang.h"
#include "tab/MainComponent.h"
#include "ui/Question.h"

namespace elvane
{
namespace
{
/** Closes the box when the wait ends by itself; no button has this answer. */
constexpr int endedAnswer = 100;
constexpr int pollHz = 10;

double progressOf (const MainComponent& t)
{
    return t.projectSide().isSaving() ? t.projectSide().saveProgress() : t.jobList().progress();
}
} // namespace

juce::String SaveWait::waitingFor (const MainComponent& t)
{
    return t.projectSide().isSaving() ? U ("프로젝트 저장 중…") : t.jobList().currentLabel() + U (" 중…");
}

SaveWait::SaveWait (MainComponent& t,
                    juce::Component* over,
                    juce::LookAndFeel& laf,
                    const juce::String& title,
                    const juce::String& then,
                    std::function<void()> whenReady,
                    std::function<void()> whenCancelled)
    : tab (&t), ready (std::move (whenReady)), cancelled (std::move (whenCancelled))
{
    *progress = progressOf (t);
    std::weak_ptr<bool> weak = alive;
    window = Question::ask (over,
                            laf,
                            U ("작업이 끝나길 기다리는 중"),
                            title + ": " + waitingFor (t) + "\n" + then,
                            juce::MessageBoxIconType::InfoIcon,
                            { U ("작업 중지하고 저장"), U ("취소") },
                            [this, weak, keep = progress] (int answer) // `keep`: the bar's value
                            {
                                if (!weak.expired())
                                    answered (answer);
                            });
    window->addProgressBarComponent (*progress);
    startTimerHz (pollHz);
}

SaveWait::~SaveWait()
{
    stopTimer();
    alive.reset(); // the box's answer, if it comes, finds nothing
    closeBox();
}

void SaveWait::closeBox()
{
    if (auto* w = window.getComponent())
    {
        window = nullptr;
        w->exitModalState (endedAnswer); // deletes it
    }
}

void SaveWait::answered (int answer)
{
    if (answer == endedAnswer)
        return;
    window = nullptr;
    if (answer == stopAnswer)
    {
        // The stopped job ends in a moment; the wait goes on without the box and saves then.
        if (tab != nullptr)
            tab->jobList().stopJob();
        return;
    }
    stopTimer();
    auto call = std::move (cancelled);
    if (call)
        call();
}

void SaveWait::timerCallback()
{
    if (tab != nullptr && tab->projectSide().mustWaitToSave())
    {
        *progress = progressOf (*tab);
        return;
    }
    stopTimer();
    closeBox();
    auto call = std::move (ready);
    if (call)
        call(); // last: it may delete this
}
} // namespace elvane
