/*
 * Turns a request to close a tab or to quit into a chain of callbacks: a question, perhaps a wait
 * and a save, then the removal or the quit. closeTab picks its first step with stepFor, and its
 * saving paths end in closeWhenWritten; confirmQuit works through its tabs with saveAllThen. Both
 * save through saveWhenPossible, so they share its single `wait`. Tabs may close while an answer,
 * a job or a save is pending, so callbacks look at their weak references again before they touch
 * the shell or a tab.
 */
#include "app/ClosePrompts.h"

#include "app/Shell.h"
#include "base/brand/Palette.h"
#include "ui/Question.h"

namespace elvane
{
namespace
{
using TabRef = juce::Component::SafePointer<MainComponent>;
using ShellRef = juce::Component::SafePointer<Shell>;

/** Removes the tab once its pending edits are written (at once when there are none). */
void closeWhenWritten (ShellRef shell, TabRef tab)
{
    if (shell == nullptr || tab == nullptr)
        return;
    if (!tab->document().hasUnsavedEdits())
    {
        shell->removeTab (tab);
        return;
    }
    tab->jobList().saveThen (
        [shell, tab]
        {
            if (shell != nullptr && tab != nullptr)
                shell->removeTab (tab);
        });
}

/** Calls `then` once the tab's job has ended (at once when none runs); nothing when the tab goes. */
void afterJob (TabRef tab, std::function<void()> then)
{
    if (tab == nullptr)
        return;
    if (!tab->jobList().isBusy())
    {
        then();
        return;
    }
    // Polls every 100 ms instead of blocking, so the message thread stays free while the job winds
    // down. Each round checks the weak reference first, so closing the tab ends the polling
    // without calling `then`.
    juce::Timer::callAfterDelay (100, [tab, then] { afterJob (tab, then); });
}
} // namespace

// The order of the tests is the rule: a running job hides the other two states until it is dealt
// with. (true, true, true) gives askStop; once the job has ended, (false, true, true) gives
// askSave; (false, false, true) gives saveThenClose.
ClosePrompts::Step ClosePrompts::stepFor (bool busy, bool unsavedProject, bool unsavedEdits) noexcept
{
    if (busy)
        return Step::askStop;
    if (unsavedProject)
        return Step::askSave;
    return unsavedEdits ? Step::saveThenClose : Step::close;
}

void ClosePrompts::closeTab (MainComponent& t)
{
    ShellRef safe (&shell);
    TabRef tabRef (&t);
    switch (stepFor (t.jobList().isBusy(), t.document().hasUnsavedProject(), t.document().hasUnsavedEdits()))
    {
        case Step::askStop:
            Question::ask (&shell,
                           shell.shared.laf,
                           U ("작업 중인 탭"),
                           shell.title (t) + U (" 탭에서 작업이 진행 중입니다. 중지하고 닫을까요?"),
                           juce::MessageBoxIconType::WarningIcon,
                           { U ("중지하고 닫기"), U ("취소") },
                           [safe, tabRef] (int r)
                           {
                               if (r != 1 || safe == nullptr || tabRef == nullptr)
                                   return;
                               if (!tabRef->document().hasUnsavedProject())
                               {
                                   safe->removeTab (tabRef);
                                   return;
                               }
                               // Closing would lose the project's changes without a word: stop the job,
                               // then ask about them as for any tab.
                               tabRef->jobList().stopJob();
                               afterJob (tabRef,
                                         [safe, tabRef]
                                         {
                                             // The index is looked up only now, because other tabs
                                             // may have been closed while the job was ending.
                                             if (safe != nullptr && tabRef != nullptr)
                                                 safe->closeTab (safe->indexOf (tabRef));
                                         });
                           });
            return;
        case Step::askSave:
            Question::ask (&shell,
                           shell.shared.laf,
                           U ("저장 안 한 프로젝트"),
                           shell.title (t) + U (" 탭에 저장(⌘S) 안 한 변경이 있음. 닫기 전에 저장할까요?"),
                           juce::MessageBoxIconType::QuestionIcon,
                           { U ("저장한 뒤 닫기"), U ("저장 안 함"), U ("취소") },
                           [safe, tabRef] (int r)
                           {
                               if (safe == nullptr || tabRef == nullptr)
                                   return;
                               if (r == 1)
                                   safe->closePrompts().saveWhenPossible (*tabRef,
                                                                          U ("작업이 끝나면 저장하고 탭을 닫음"),
                                                                          [safe, tabRef] (bool ok)
                                                                          {
                                                                              if (ok)
                                                                                  closeWhenWritten (safe, tabRef);
                                                                          });
                               else if (r == 2)
                                   closeWhenWritten (safe, tabRef);
                           });
            return;
        // Both steps share one path, since closeWhenWritten itself tells whether anything must be
        // written first.
        case Step::saveThenClose:
        case Step::close:
            closeWhenWritten (safe, tabRef);
            return;
    }
}

void ClosePrompts::confirmQuit (std::function<void()> then)
{
    // The list is fixed before the question and holds weak references, so tabs may close while it
    // is open. Busy tabs without project changes are not listed and do not delay the quit.
    juce::Array<TabRef> unsaved;
    for (int i = 0; i < shell.numTabs(); ++i)
        if (shell.tab (i)->document().hasUnsavedProject())
            unsaved.add (shell.tab (i));
    if (unsaved.isEmpty())
    {
        then();
        return;
    }
    ShellRef safe (&shell);
    Question::ask (&shell,
                   shell.shared.laf,
                   U ("저장 안 한 프로젝트"),
                   juce::String (unsaved.size()) + U ("개 탭에 저장(⌘S) 안 한 변경이 있음. 끄기 전에 저장할까요?"),
                   juce::MessageBoxIconType::QuestionIcon,
                   { U ("모두 저장"), U ("저장 안 함"), U ("취소") },
                   [safe, unsaved, then] (int r)
                   {
                       // Declining to save needs no shell, so `then` runs even if it is gone; any
                       // answer but 1 and 2 drops `then`, and the application keeps running.
                       if (r == 2)
                           then();
                       else if (r == 1 && safe != nullptr)
                           safe->saveAllThen (unsaved, 0, then);
                   });
}

void ClosePrompts::saveAllThen (juce::Array<TabRef> list, int index, std::function<void()> then)
{
    // Tabs closed since the list was made are passed over, not counted as failures. With three
    // tabs and the second one gone, the first save continues at index 1, this loop moves on to 2,
    // and the next call, at index 3, ends in `then`.
    while (index < list.size() && list[index] == nullptr)
        ++index;
    if (index >= list.size())
    {
        then();
        return;
    }
    auto* t = list[index].getComponent();
    shell.select (shell.indexOf (t));
    ShellRef safe (&shell);
    saveWhenPossible (*t,
                      U ("작업이 끝나면 저장하고 끔"),
                      [safe, list, index, then] (bool ok)
                      {
                          if (ok && safe != nullptr)
                              safe->saveAllThen (list, index + 1, then);
                      });
}

void ClosePrompts::saveWhenPossible (MainComponent& t, const juce::String& afterwards, std::function<void (bool)> done)
{
    TabRef tab (&t);
    auto save = [tab, done]
    {
        // A tab that goes while its save waits reports false, which ends a saveAllThen chain; only
        // tabs gone before their turn are skipped.
        if (tab == nullptr)
            done (false);
        else
            tab->projectSide().saveProject (false, done);
    };
    if (!t.projectSide().mustWaitToSave())
    {
        wait.reset();
        save();
        return;
    }
    ShellRef safe (&shell);
    // The wait is replaced, not stacked: one question at a time.
    wait = std::make_unique<SaveWait> (
        t,
        &shell,
        shell.shared.laf,
        shell.title (t),
        afterwards,
        [safe, save]
        {
            if (safe == nullptr)
                return;
            safe->closePrompts().wait.reset();
            save();
        },
        [safe, tab, done]
        {
            if (safe == nullptr)
                return;
            safe->closePrompts().wait.reset();
            if (tab != nullptr)
                tab->getStatusBar().setResult (U ("저장을 취소함 — 작업은 계속됨"), brand::colours::notice);
            // Reporting false is what keeps the tab open, or the application running, after the
            // user gives up the wait.
            done (false);
        });
}
} // namespace elvane
