#include "app/ClosePrompts.h"

#include "app/Question.h"
#include "app/Shell.h"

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
    if (!tab->hasUnsavedEdits())
    {
        shell->removeTab (tab);
        return;
    }
    tab->saveThen (
        [shell, tab]
        {
            if (shell != nullptr && tab != nullptr)
                shell->removeTab (tab);
        });
}
} // namespace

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
    switch (stepFor (t.isBusy(), t.hasUnsavedProject(), t.hasUnsavedEdits()))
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
                               if (r == 1 && safe != nullptr && tabRef != nullptr)
                                   safe->removeTab (tabRef);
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
                                   tabRef->saveProject (false,
                                                        [safe, tabRef] (bool ok)
                                                        {
                                                            if (ok)
                                                                closeWhenWritten (safe, tabRef);
                                                        });
                               else if (r == 2)
                                   closeWhenWritten (safe, tabRef);
                           });
            return;
        case Step::saveThenClose:
        case Step::close:
            closeWhenWritten (safe, tabRef);
            return;
    }
}

void ClosePrompts::confirmQuit (std::function<void()> then)
{
    juce::Array<TabRef> unsaved;
    for (int i = 0; i < shell.numTabs(); ++i)
        if (shell.tab (i)->hasUnsavedProject())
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
                       if (r == 2)
                           then();
                       else if (r == 1 && safe != nullptr)
                           safe->saveAllThen (unsaved, 0, then);
                   });
}

void ClosePrompts::saveAllThen (juce::Array<TabRef> list, int index, std::function<void()> then)
{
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
    t->saveProject (false,
                    [safe, list, index, then] (bool ok)
                    {
                        if (ok && safe != nullptr)
                            safe->saveAllThen (list, index + 1, then);
                    });
}
} // namespace elvane
