/*
 * Builds a tab's popup menu from a snapshot of what the tab and the shell can do, and carries out
 * the entry the user picks. State::of collects the flags, build turns them into items without
 * touching the tab, and choose maps the picked id back to an action. The ids are the link between
 * the two halves, so an entry added to build needs a branch or a map entry in choose. Time passes
 * in between, so choose reads the preset and removed-track lists again.
 */
#include "tab/TabMenu.h"

#include "base/Environment.h"
#include "base/applog/AppLog.h"
#include "platform/Platform.h"
#include "protocol/OutputKinds.h"
#include "tab/MainComponent.h"
#include "tab/StatusBar.h"
#include "tab/StatusColours.h"
#include "tab/TabChoosers.h"
#include "tab/TabDocument.h"
#include "tab/TabJobs.h"
#include "tab/TabProject.h"
#include "tab/TabPublishing.h"
#include "ui/Shared.h"
#include "video/presets/Presets.h"

#include <map>

namespace elvane
{
namespace
{
// The keys are only text drawn beside the entry; setting them here binds no shortcut.
juce::PopupMenu::Item entry (MenuId id, const juce::String& text, bool enabled, const juce::String& keys = {})
{
    juce::PopupMenu::Item item (text);
    item.setID ((int) id).setEnabled (enabled);
    item.shortcutKeyDescription = keys;
    return item;
}
} // namespace

// The hooks are std::functions, and their conversion to bool tells whether the shell has set them.
// canExportAe and projectSaving keep their false defaults here, since they come from the tab
// itself, so a menu built from this overload alone shows the export disabled.
TabMenu::State TabMenu::State::of (const TabDocument& doc, const TabJobs& jobs, const Shared& shared)
{
    State s;
    s.loaded = doc.isLoaded();
    s.busy = jobs.isBusy();
    s.single = doc.isSingle();
    s.hasSource = doc.source().isBound();
    s.outDirExists = doc.source().outDir.isDirectory();
    s.undoSteps = doc.undoCount();
    s.redoSteps = doc.redoCount();
    if (!s.single)
        s.removed = doc.deletedFiles();
    s.presets = presets::names();
    s.hintsOn = shared.tooltips();
    s.lang = shared.savedLang();
    s.openProject = (bool) shared.chooseProjectFile;
    s.makeAll = (bool) shared.makeAll;
    s.youtube = (bool) shared.showYoutube;
    s.cards = (bool) shared.showCards;
    s.languages = (bool) shared.chooseLang;
    s.settings = (bool) shared.showSettings;
    s.help = (bool) shared.showHelp;
    s.checkUpdate = (bool) shared.checkUpdate;
    return s;
}

TabMenu::State TabMenu::State::of (MainComponent& tab)
{
    auto s = of (tab.document(), tab.jobList(), tab.shared);
    s.canExportAe = tab.recipeList().canExportAe (protocol::toName (protocol::OutputKind::single));
    s.projectSaving = tab.projectSide().isSaving();
    return s;
}

// The status bar gets the outcome either way. An empty File from applog::makeReport counts as
// failure and ends the method before anything is revealed.
void TabMenu::makeReport (MainComponent& tab)
{
    // These lines go into the report as fixed English text, whatever language the interface is in.
    juce::String extra;
    extra << "Language: " << langCode (currentLang()) << "\n"
          << "Graphics acceleration: " << (tab.shared.settings().hwEncode() ? "on" : "off") << "\n"
          << "Mode: " << (tab.document().isSingle() ? "single" : "elvane") << "\n";

    auto& bar = tab.getStatusBar();
    const auto archive = applog::makeReport (ELVANIST_VERSION, extra);
    if (archive == juce::File())
    {
        bar.setStatus (U ("문제 제보용 파일을 만들지 못함"), status::failure);
        return;
    }
    if (!Environment::read().noNotify)
        elvaneReveal (archive.getFullPathName().toRawUTF8());
    bar.setStatus (U ("문제 제보용 파일을 만듦 — 이 파일을 보내 주세요: ") + archive.getFileName(), status::finished);
}

juce::PopupMenu TabMenu::build (const State& s)
{
    // Unlike undo, saving stays enabled while a job runs; it needs a loaded document and no save
    // in progress.
    const bool canSave = s.loaded && !s.projectSaving;

    juce::PopupMenu m;
    m.addItem (entry (MenuId::openAlbum, U ("앨범 폴더 열기…"), true));
    m.addItem (entry (MenuId::openFile, U ("음원 파일 열기…"), true));
    m.addItem (entry (MenuId::openProject, U ("프로젝트 열기…"), s.openProject, "Ctrl+O"));
    m.addItem (entry (MenuId::saveProject, U ("프로젝트 저장"), canSave, "Ctrl+S"));
    m.addItem (entry (MenuId::saveAs, U ("다른 이름으로 저장…"), canSave, "Shift+Ctrl+S"));
    m.addSeparator();
    m.addItem (entry (MenuId::openSeveral, U ("앨범 폴더 여러 개 열기…"), true));
    m.addItem (entry (MenuId::makeAll, U ("열린 탭 모두 만들기"), s.makeAll));
    m.addSeparator();
    m.addItem (entry (MenuId::undo, U ("되돌리기"), s.undoSteps > 0 && !s.busy, "Ctrl+Z"));
    m.addItem (entry (MenuId::redo, U ("다시 하기"), s.redoSteps > 0 && !s.busy, "Shift+Ctrl+Z"));
    m.addItem (entry (MenuId::swapNames, U ("곡명·아티스트 뒤집기"), s.loaded && !s.busy));
    // One id serves both modes and only the text differs. A running job does not disable it.
    m.addItem (entry (MenuId::analyseAgain, s.single ? U ("하이라이트 다시 찾기") : U ("다시 분석"), s.loaded));
    if (!s.single && !s.removed.isEmpty())
    {
        juce::PopupMenu sub;
        // The id carries the position: the third removed track gets 302, which restoreIndex turns
        // back into 2.
        for (int i = 0; i < s.removed.size(); ++i)
            sub.addItem ((int) MenuId::firstRestore + i, s.removed[i], !s.busy);
        m.addSubMenu (U ("삭제한 곡 되살리기"), sub);
    }
    m.addSeparator();
    m.addItem (entry (MenuId::youtube, U ("유튜브 설명란…"), s.loaded && s.youtube));
    if (!s.single)
        m.addItem (entry (MenuId::cards, U ("인트로·엔딩…"), s.loaded && s.cards));
    {
        // This submenu is there even with no presets on disk, as saving the first one starts here.
        juce::PopupMenu presets;
        presets.addItem (entry (MenuId::savePreset, U ("지금 스타일을 프리셋으로 저장…"), s.loaded));
        if (!s.presets.isEmpty())
        {
            presets.addSeparator();
            juce::PopupMenu remove;
            for (int i = 0; i < s.presets.size(); ++i)
            {
                // One index serves both lists: the preset at index 3 is applied by 103 and deleted
                // by 203. Applying needs a loaded, idle tab, while deleting is offered regardless.
                presets.addItem ((int) MenuId::firstPreset + i, s.presets[i], s.loaded && !s.busy);
                remove.addItem ((int) MenuId::firstPresetDelete + i, s.presets[i]);
            }
            presets.addSeparator();
            presets.addSubMenu (U ("프리셋 지우기"), remove);
        }
        m.addSubMenu (U ("스타일 프리셋"), presets);
    }
    m.addSeparator();
    m.addItem (entry (MenuId::openOutDir, U ("결과 폴더 열기"), s.outDirExists));
    m.addItem (entry (MenuId::changeOutDir, U ("결과 폴더 바꾸기…"), s.hasSource));
    if (s.single)
        m.addItem (entry (MenuId::exportAe, U ("AE로 내보내기"), s.canExportAe));
    m.addSeparator();
    {
        juce::PopupMenu langs;
        // The language names bypass U, so each stands in its own script and can be found by
        // someone who can't read the current language. The tick follows the saved language.
        langs.addItem ((int) MenuId::langKo, juce::String::fromUTF8 ("한국어"), s.languages, s.lang == Lang::ko);
        langs.addItem ((int) MenuId::langJa, juce::String::fromUTF8 ("日本語"), s.languages, s.lang == Lang::ja);
        langs.addItem ((int) MenuId::langEn, "English", s.languages, s.lang == Lang::en);
        m.addSubMenu (juce::String::fromUTF8 ("언어 · 言語 · Language"), langs);
    }
    m.addItem ((int) MenuId::hints, U ("기능 설명 표시"), true, s.hintsOn);
    m.addItem (entry (MenuId::settings, U ("설정…"), s.settings));
    m.addSeparator();
    m.addItem (entry (MenuId::help, U ("사용 방법…"), s.help));
    m.addItem (entry (MenuId::checkUpdate, U ("업데이트 확인…"), s.checkUpdate));
    m.addItem (entry (MenuId::report, U ("문제 제보용 파일 만들기…"), true));
    return m;
}
void TabMenu::choose (int id, MainComponent& tab)
{
    // Restore ids are the last range and have no upper end, which is why the preset test below
    // needs an upper bound and this one does not.
    if (const int restore = TabMenu::restoreIndex (id); restore >= 0)
    {
        // The list and the busy state are read now rather than taken from the menu: an index past
        // the end, or a job started meanwhile, makes the choice do nothing.
        const auto removed = tab.document().deletedFiles();
        if (juce::isPositiveAndBelow (restore, removed.size()) && !tab.jobList().isBusy())
            tab.recipeList().restoreDeleted (removed[restore]);
        return;
    }
    // The presets are listed again: the folder may have changed while the menu was open.
    if (id >= (int) MenuId::firstPreset && id < (int) MenuId::firstRestore)
    {
        const auto names = presets::names();
        // With five presets, 203 is first tried as 203 - 100 = 103, which is out of range and
        // gives -1, then as 203 - 200 = 3, the fourth preset, to delete.
        if (const int i = presetIndex (id, MenuId::firstPreset, names.size()); i >= 0)
            tab.publishing().applyPreset (names[i]);
        else if (const int d = presetIndex (id, MenuId::firstPresetDelete, names.size()); d >= 0)
            tab.publishing().deletePreset (names[d]);
        return;
    }
    // The shell's services run when it has set them; the menu shows the others disabled.
    auto hook = [] (const std::function<void()>& service) -> std::function<void()>
    {
        // The service is held by reference, as the tab is in the other actions, so these functions
        // must run before choose returns.
        return [&service]
        {
            if (service)
                service();
        };
    };
    auto language = [&tab] (Lang l) -> std::function<void()>
    {
        // The language is captured by value because it is a parameter of the outer lambda, gone by
        // the time the action runs.
        return [&tab, l]
        {
            if (tab.shared.chooseLang)
                tab.shared.chooseLang (l);
        };
    };
    const std::map<MenuId, std::function<void()>> actions {
        { MenuId::openAlbum, [&tab] { tab.choosers().album(); } },
        { MenuId::openFile, [&tab] { tab.choosers().audioFile(); } },
        { MenuId::openProject, hook (tab.shared.chooseProjectFile) },
        { MenuId::saveProject, [&tab] { tab.projectSide().saveProject (false, {}); } },
        { MenuId::saveAs, [&tab] { tab.projectSide().saveProject (true, {}); } },
        { MenuId::openSeveral, [&tab] { tab.choosers().albums(); } },
        { MenuId::makeAll, hook (tab.shared.makeAll) },
        { MenuId::undo, [&tab] { tab.document().undo(); } },
        { MenuId::redo, [&tab] { tab.document().redo(); } },
        { MenuId::swapNames, [&tab] { tab.document().swapNames(); } },
        { MenuId::analyseAgain, [&tab] { tab.recipeList().analyze (true); } },
        { MenuId::youtube, hook (tab.shared.showYoutube) },
        { MenuId::cards, hook (tab.shared.showCards) },
        { MenuId::savePreset, [&tab] { tab.publishing().savePresetAsk(); } },
        { MenuId::openOutDir,
          [&tab]
          {
              const auto& out = tab.document().source().outDir;
              if (out.isDirectory())
                  elvaneReveal (out.getFullPathName().toRawUTF8());
          } },
        { MenuId::changeOutDir, [&tab] { tab.chooseOutDir(); } },
        { MenuId::exportAe, [&tab] { tab.recipeList().exportAe (protocol::toName (protocol::OutputKind::single)); } },
        { MenuId::langKo, language (Lang::ko) },
        { MenuId::langJa, language (Lang::ja) },
        { MenuId::langEn, language (Lang::en) },
        { MenuId::hints, [&tab] { tab.shared.setTooltips (!tab.shared.tooltips()); } },
        { MenuId::settings, hook (tab.shared.showSettings) },
        { MenuId::help, hook (tab.shared.showHelp) },
        { MenuId::checkUpdate, hook (tab.shared.checkUpdate) },
        { MenuId::report, [&tab] { makeReport (tab); } },
    };
    // A dismissed menu returns 0, which no entry carries, so nothing is found and nothing happens.
    if (const auto it = actions.find ((MenuId) id); it != actions.end())
        it->second();
}

} // namespace elvane
