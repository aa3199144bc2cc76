// The tab menu and the choosers it opens.
#include "tab/MainComponent.h"

#include "app/Shared.h"

namespace elvane
{
namespace
{
// The key text is only drawn beside the entry. JUCE does not act on shortcutKeyDescription, so the
// key itself has to be handled elsewhere and both kept in step.
juce::PopupMenu::Item withShortcut (int id, const juce::String& text, bool enabled, const juce::String& keys)
{
    juce::PopupMenu::Item item (text);
    item.setID (id).setEnabled (enabled);
    item.shortcutKeyDescription = keys;
    return item;
}
} // namespace

// showMenu calls this for a new menu on opening, so enabled states and ticks are those of that
// moment. The ids are the contract with menuChosen: an entry may move or change its label freely,
// but a new id needs its own case there. Zero cannot be used, since JUCE returns it for a
// dismissed menu.
juce::PopupMenu MainComponent::buildMenu()
{
    const bool loaded = isLoaded();
    const bool busy = isBusy();
    const bool single = mode == Mode::single;

    juce::PopupMenu m;
    m.addItem (1, U ("앨범 폴더 열기…"));
    m.addItem (14, U ("음원 파일 열기…"));
    // The cast tests whether a callback has been assigned. Without one the entry stays visible but
    // greyed out.
    m.addItem (withShortcut (37, U ("프로젝트 열기…"), (bool) shared.chooseProjectFile, "Ctrl+O"));
    m.addItem (withShortcut (39, U ("프로젝트 저장"), loaded && !projectSaving, "Ctrl+S"));
    m.addItem (withShortcut (38, U ("다른 이름으로 저장…"), loaded && !projectSaving, "Shift+Ctrl+S"));
    m.addSeparator();
    m.addItem (31, U ("앨범 폴더 여러 개 열기…"));
    m.addItem (32, U ("열린 탭 모두 만들기"), (bool) shared.makeAll);
    m.addSeparator();
    // Both a history step and an idle tab are needed, so a running job cannot have the
    // configuration changed under it from here.
    m.addItem (withShortcut (33, U ("되돌리기"), undoCount() > 0 && !busy, "Ctrl+Z"));
    m.addItem (withShortcut (34, U ("다시 하기"), redoCount() > 0 && !busy, "Shift+Ctrl+Z"));
    m.addItem (18, U ("곡명·아티스트 뒤집기"), loaded && !busy);
    // Both labels share id 4 and lead to analyze (true); only the wording depends on the mode.
    m.addItem (4, single ? U ("하이라이트 다시 찾기") : U ("다시 분석"), loaded);
    if (!single)
    {
        const auto removed = deletedFiles();
        if (!removed.isEmpty())
        {
            juce::PopupMenu sub;
            // The id carries the list index: the third deleted file gets 302. The fixed ids must
            // therefore stay below 300, where menuChosen draws the line.
            for (int i = 0; i < removed.size(); ++i)
                sub.addItem (300 + i, removed[i], !busy);
            m.addSubMenu (U ("삭제한 곡 되살리기"), sub);
        }
    }
    m.addSeparator();
    m.addItem (35, U ("유튜브 설명란…"), loaded && (bool) shared.showYoutube);
    if (!single)
        m.addItem (43, U ("인트로·엔딩…"), loaded && (bool) shared.showCards);
    {
        // Presets arrive with their own store; until then the entry is shown but cannot be used.
        juce::PopupMenu presets;
        presets.addItem (30, U ("지금 스타일을 프리셋으로 저장…"), false);
        m.addSubMenu (U ("스타일 프리셋"), presets);
    }
    m.addSeparator();
    // The output folder may be set without existing on disk yet, so the folder itself is tested
    // and not just the path.
    m.addItem (3, U ("결과 폴더 열기"), outDir.isDirectory());
    // Needs a source, because useOutDir stores the chosen folder under the source's path.
    m.addItem (2, U ("결과 폴더 바꾸기…"), source != juce::File());
    if (single)
        m.addItem (36, U ("AE로 내보내기"), canExportAe ("single"));
    m.addSeparator();
    {
        juce::PopupMenu langs;
        const auto saved = shared.savedLang();
        const bool can = (bool) shared.chooseLang;
        // Non-ASCII literals need fromUTF8, as juce::String expects plain ASCII from a bare char
        // pointer. "English" can do without it.
        langs.addItem (40, juce::String::fromUTF8 ("한국어"), can, saved == Lang::ko);
        langs.addItem (41, juce::String::fromUTF8 ("日本語"), can, saved == Lang::ja);
        langs.addItem (42, "English", can, saved == Lang::en);
        m.addSubMenu (juce::String::fromUTF8 ("언어 · 言語 · Language"), langs);
    }
    m.addItem (17, U ("기능 설명 표시"), true, shared.tooltips());
    m.addItem (15, U ("설정…"), (bool) shared.showSettings);
    m.addSeparator();
    m.addItem (16, U ("사용 방법…"), (bool) shared.showHelp);
    m.addItem (20, U ("업데이트 확인…"), (bool) shared.checkUpdate);
    m.addItem (19, U ("문제 제보용 파일 만들기…"));
    return m;
}

void MainComponent::showMenu()
{
    // The menu is asynchronous, so the tab may be deleted while it is open. The SafePointer then
    // turns null and the choice is dropped.
    juce::Component::SafePointer<MainComponent> self (this);
    buildMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&menuButton),
                               [self] (int id)
                               {
                                   // Id 0 means that the menu was closed without a choice.
                                   if (self != nullptr && id != 0)
                                       self->menuChosen (id);
                               });
}

// Entries were enabled according to the state when the menu was built, which may have changed by
// the time of the click. Several branches therefore test their condition again before acting.
void MainComponent::menuChosen (int id)
{
    if (id >= 300)
    {
        // The list is read afresh, so the index is checked against its present length. With two
        // files left, id 302 gives index 2 and is ignored, as is a click made once a job has
        // started.
        const auto removed = deletedFiles();
        if (juce::isPositiveAndBelow (id - 300, removed.size()) && !isBusy())
            restoreDeleted (removed[id - 300]);
        return;
    }
    switch (id)
    {
        case 1:
            chooseAlbum();
            break;
        case 14:
            chooseFile();
            break;
        case 37:
            if (shared.chooseProjectFile)
                shared.chooseProjectFile();
            break;
        case 39:
            saveProject (false, {});
            break;
        case 38:
            saveProject (true, {});
            break;
        case 31:
            chooseAlbums();
            break;
        case 32:
            if (shared.makeAll)
                shared.makeAll();
            break;
        case 33:
            undo();
            break;
        case 34:
            redo();
            break;
        case 18:
            swapNames();
            break;
        case 4:
            analyze (true);
            break;
        case 35:
            if (shared.showYoutube)
                shared.showYoutube();
            break;
        case 43:
            if (shared.showCards)
                shared.showCards();
            break;
        case 3:
            // Tested again because the folder can vanish while the menu is open.
            if (outDir.isDirectory())
                outDir.revealToUser();
            break;
        case 2:
            chooseOutDir();
            break;
        case 36:
            exportAe ("single");
            break;
        case 40:
        case 41:
        case 42:
            // Ids 40, 41 and 42 give ko, ja and en; the last branch of the conditional is reached
            // by 42 alone.
            if (shared.chooseLang)
                shared.chooseLang (id == 40 ? Lang::ko : id == 41 ? Lang::ja : Lang::en);
            break;
        case 17:
            // Flips the stored value, the same one that buildMenu shows as the tick.
            shared.setTooltips (!shared.tooltips());
            break;
        case 15:
            if (shared.showSettings)
                shared.showSettings();
            break;
        case 16:
            if (shared.showHelp)
                shared.showHelp();
            break;
        case 20:
            if (shared.checkUpdate)
                shared.checkUpdate();
            break;
        case 19:
            makeReport();
            break;
        default:
            break;
    }
}

// ---- choosers ---------------------------------------------------------------------------------------

void MainComponent::openChosen (const juce::File& f)
{
    // With an openAlbum callback the receiver decides where the source opens; without one it
    // replaces the source of this very tab.
    if (shared.openAlbum)
        shared.openAlbum (f);
    else
        openProject (f);
}

void MainComponent::chooseAlbum()
{
    // Held in a member because launchAsync returns at once and the FileChooser has to outlive the
    // dialog. A local one would be destroyed on return.
    chooser = std::make_unique<juce::FileChooser> (U ("앨범 폴더 고르기 (Elvane)"), browseDir);
    juce::Component::SafePointer<MainComponent> self (this);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                          [self] (const juce::FileChooser& fc)
                          {
                              // A cancelled dialog yields an empty File, which is no directory, so
                              // the test below covers cancelling too.
                              const auto f = fc.getResult();
                              if (self == nullptr || !f.isDirectory())
                                  return;
                              self->openChosen (f);
                          });
}

void MainComponent::chooseFile()
{
    // Turns a semicolon list of extensions into wildcards: "wav;flac" becomes "*.wav;*.flac". The
    // leading "*." serves the first entry and the replacement serves the rest.
    chooser = std::make_unique<juce::FileChooser> (U ("음원 파일 고르기 (음악 비주얼 영상)"),
                                                   browseDir,
                                                   "*." + juce::String (audioExtensions()).replace (";", ";*."));
    juce::Component::SafePointer<MainComponent> self (this);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [self] (const juce::FileChooser& fc)
                          {
                              const auto f = fc.getResult();
                              // The dialog filter alone is not relied on; a cancelled dialog or a
                              // file with another extension ends here.
                              if (self == nullptr || !isAudioFile (f))
                                  return;
                              self->openChosen (f);
                          });
}

void MainComponent::chooseAlbums()
{
    chooser = std::make_unique<juce::FileChooser> (U ("앨범 폴더 여러 개 고르기 (⌘ 또는 Shift 로 여러 개)"), browseDir);
    juce::Component::SafePointer<MainComponent> self (this);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories
                              | juce::FileBrowserComponent::canSelectMultipleItems,
                          [self] (const juce::FileChooser& fc)
                          {
                              for (auto& f : fc.getResults())
                              {
                                  // Tested on each pass, since openAlbum runs outside code that
                                  // could close this tab between two folders.
                                  if (self == nullptr)
                                      return;
                                  if (!f.isDirectory())
                                      continue;
                                  if (self->shared.openAlbum)
                                      self->shared.openAlbum (f);
                                  else
                                  {
                                      // A tab holds one source, so without openAlbum only the
                                      // first valid folder is opened. Carrying on would have the
                                      // next folder compete for the same tab.
                                      self->openProject (f);
                                      return;
                                  }
                              }
                          });
}
} // namespace elvane
