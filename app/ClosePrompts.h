#pragma once

#include "app/SaveWait.h"
#include "base/Juce.h"

#include <functional>
#include <memory>

namespace elvane
{
class MainComponent;
class Shell;

/** The questions asked before a tab closes or the application quits with work in it, and what each
    answer leads to. Every continuation holds weak references and does nothing once the shell or the
    tab is gone. Running jobs never hold up a quit, except where a save the user asked for must wait
    for one: then the save waits (SaveWait), and the user can stop the job or give up. */
class ClosePrompts
{
public:
    /** What closing a tab does first. */
    enum class Step
    {
        askStop,       // a job runs or waits: stop it and close?
        askSave,       // the project has unsaved changes: save, don't save or cancel
        saveThenClose, // edits not yet written: write them, then close
        close
    };
    static Step stepFor (bool busy, bool unsavedProject, bool unsavedEdits) noexcept;

    explicit ClosePrompts (Shell& shell) : shell (shell) { }

    void closeTab (MainComponent& tab);
    /** Offers to save the tabs with unsaved projects, then calls `then`; cancelling keeps running. */
    void confirmQuit (std::function<void()> then);
    /** Saves each listed tab in turn, selecting it first; a failed or cancelled save ends the chain. A
        tab that cannot be saved yet is waited for. */
    void
    saveAllThen (juce::Array<juce::Component::SafePointer<MainComponent>> list, int index, std::function<void()> then);

    /** The wait of a save for a job, while there is one. */
    SaveWait* waiting() const noexcept { return wait.get(); }

private:
    /** Saves `tab` (waiting first when it must), then calls `done` with whether a package was written. */
    void saveWhenPossible (MainComponent& tab, const juce::String& afterwards, std::function<void (bool)> done);

    Shell& shell;
    std::unique_ptr<SaveWait> wait;
};
} // namespace elvane
