#pragma once

#include "base/Juce.h"

#include <functional>
#include <memory>

namespace elvane
{
class MainComponent;

/** Waits until a tab's package can be written, for a save the user asked for on the way out (quitting,
    closing the tab): the tab's job holds edits the package must have, or a package is being written.
    Refusing would close the question and save nothing; so the wait shows a box with what it waits for
    and the job's progress, "Stop the job and save" and "Cancel", and goes on by itself when the job
    ends. Message thread only. */
class SaveWait : private juce::Timer
{
public:
    /** Starts waiting at once. `ready` runs once the tab can be saved, or is gone; `cancelled` when the
        user gives up. Either may delete this object. `then` says what follows the save ("Saves and
        quits when the job finishes"). */
    SaveWait (MainComponent& tab,
              juce::Component* over,
              juce::LookAndFeel& laf,
              const juce::String& title,
              const juce::String& then,
              std::function<void()> ready,
              std::function<void()> cancelled);
    ~SaveWait() override;

    /** The box while it shows, else nullptr. */
    juce::AlertWindow* box() const { return window.getComponent(); }
    /** What the box says of the job it waits for. */
    static juce::String waitingFor (const MainComponent& tab);

    /** The answers of the box. */
    static constexpr int stopAnswer = 1, cancelAnswer = 0;

private:
    void timerCallback() override;
    void answered (int answer);
    void closeBox();

    juce::Component::SafePointer<MainComponent> tab;
    juce::Component::SafePointer<juce::AlertWindow> window;
    /** What the box's bar shows. The bar reads it by reference until the box is deleted, which may be
        after this object: the box's answer keeps it alive. */
    std::shared_ptr<double> progress = std::make_shared<double> (-1.0);
    std::function<void()> ready, cancelled;
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (SaveWait)
};
} // namespace elvane
