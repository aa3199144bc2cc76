#include "app/Shell.h"

#include "app/BindTo.h"
#include "app/CommandLine.h"
#include "app/JobsView.h"
#include "app/brand/Palette.h"
#include "platform/Platform.h"

#include <cmath>

namespace elvane
{
namespace
{
const juce::Colour stripColour { 0xff080808 }, hoverColour { 0xff161616 };

bool isTextEditorOrInside (juce::Component* c)
{
    return c != nullptr
           && (dynamic_cast<juce::TextEditor*> (c) != nullptr
               || c->findParentComponentOfClass<juce::TextEditor>() != nullptr);
}
} // namespace

// ---- pure rules ---------------------------------------------------------------------------------

juce::String Shell::titleFor (const juce::File& source,
                              const juce::File& projectFile,
                              const juce::String& projectName,
                              MainComponent::Mode mode)
{
    if (source == juce::File())
        return U ("새 탭");
    if (projectFile != juce::File() && projectName.isNotEmpty())
        return projectName;
    if (mode == MainComponent::Mode::single || source.existsAsFile())
        return source.getFileNameWithoutExtension();
    return source.getFileName();
}

int Shell::selectionAfterRemoval (int removed, int remaining)
{
    if (remaining <= 0)
        return -1;
    return juce::jlimit (0, remaining - 1, removed);
}

bool Shell::canOpen (const juce::File& f)
{
    if (f.isDirectory())
        return true;
    return f.existsAsFile() && f.hasFileExtension (MainComponent::audioExtensions());
}

Shell::RestoreKind Shell::restoreKindOf (const juce::File& f)
{
    if (f.isDirectory())
        return cmdline::looksLikeProject (f) ? RestoreKind::project : RestoreKind::album;
    if (f.existsAsFile() && f.hasFileExtension (MainComponent::audioExtensions()))
        return RestoreKind::single;
    return RestoreKind::skip;
}

Shell::DropKind Shell::dropKindOf (const juce::File& f)
{
    if (f.exists() && cmdline::looksLikeProject (f))
        return DropKind::project;
    if (f.isDirectory())
        return DropKind::album;
    if (f.existsAsFile() && f.hasFileExtension (MainComponent::audioExtensions()))
        return DropKind::single;
    return DropKind::parentAlbum;
}

bool Shell::ManyTabs::check (int count)
{
    if (count <= limit)
    {
        warned = false;
        return false;
    }
    if (warned)
        return false;
    warned = true;
    return true;
}

// ---- nested helpers ----------------------------------------------------------------------------

juce::String Shell::Tips::getTipFor (juce::Component& c)
{
    if (&c == &shell || shell.isParentOf (&c))
        return {};
    return juce::TooltipWindow::getTipFor (c);
}

void Shell::FocusReleaser::mouseDown (const juce::MouseEvent& e)
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    if (!isTextEditorOrInside (focused) || isTextEditorOrInside (e.originalComponent))
        return;

    if (&shell == focused || shell.isParentOf (focused))
    {
        shell.grabKeyboardFocus();
        return;
    }
    if (auto* window = dynamic_cast<juce::ResizableWindow*> (focused->getTopLevelComponent()))
        if (auto* content = window->getContentComponent())
        {
            content->setWantsKeyboardFocus (true);
            content->grabKeyboardFocus();
            return;
        }
    focused->giveAwayKeyboardFocus();
}

Shell::ToolWindow::ToolWindow (const juce::String& titleText, juce::Component* content, juce::LookAndFeel& laf)
    : juce::DocumentWindow (titleText,
                            brand::colours::background,
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
{
    setUsingNativeTitleBar (true);
    if (content != nullptr)
        content->setLookAndFeel (&laf);
    setContentOwned (content, true);
    setResizable (true, false);
    centreWithSize (getWidth(), getHeight());
}

Shell::ToolWindow::~ToolWindow()
{
    if (auto* c = getContentComponent())
        c->setLookAndFeel (nullptr);
}

// ---- construction -------------------------------------------------------------------------------

Shell::Shell (bool persistentRun) : shared (persistentRun), persistent (persistentRun)
{
    juce::LookAndFeel::setDefaultLookAndFeel (&shared.laf);
    setLookAndFeel (&shared.laf);
    juce::Typeface::clearTypefaceCache();

    setWantsKeyboardFocus (true);
    juce::Desktop::getInstance().addGlobalMouseListener (&focusReleaser);

    // Services whose feature is not built yet keep an empty hook, so the tab shows their entries
    // disabled: credits and help, settings, the update check, YouTube, cards, projects, make-all.
    juce::Component::SafePointer<Shell> safe (this);
    shared.openAlbum = bindTo (safe, &Shell::openAlbum);
    shared.chooseLang = bindTo (safe, &Shell::chooseLang);
    shared.persistent = persistent;

    if (shared.tooltips())
        tips = std::make_unique<Tips> (*this);
    shared.tooltipsChanged = bindTo (safe, &Shell::showTooltips);

    if (persistent && shared.settings().restoreOnce())
    {
        shared.settings().setRestoreOnce (false);
        restoreTabs();
    }
    if (tabs.isEmpty())
        addTab ({});

    setSize (1280, 858);
    startTimerHz (10);
}

Shell::~Shell()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (&focusReleaser);
    stopTimer();
    shared.tooltipsChanged = nullptr;
    tips.reset();
    while (!tabs.isEmpty())
        tabs.removeLast();
    setLookAndFeel (nullptr);
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

void Shell::restoreTabs()
{
    auto lines = shared.settings().tabs();
    if (lines.isEmpty())
    {
        const auto last = shared.settings().lastAlbum();
        if (last.isNotEmpty())
            lines.add (last);
    }

    for (const auto& line : lines)
    {
        if (!juce::File::isAbsolutePath (line))
            continue;
        const juce::File f (line);
        switch (restoreKindOf (f))
        {
            case RestoreKind::project:
                addTab ({})->openProjectFile (f);
                break;
            case RestoreKind::album:
            case RestoreKind::single:
                addTab (f);
                break;
            case RestoreKind::skip:
                break;
        }
    }
    if (!tabs.isEmpty())
        select (juce::jlimit (0, tabs.size() - 1, shared.settings().tabActive()));
}

// ---- tabs ---------------------------------------------------------------------------------------

juce::String Shell::title (const MainComponent& t) const
{
    return titleFor (t.getSource(), t.projectFile, t.projectName, t.getMode());
}

MainComponent* Shell::addTab (const juce::File& f)
{
    auto* t = tabs.add (new MainComponent (shared));
    addChildComponent (t);
    clickOnly (*t);
    t->setBounds (getLocalBounds().withTrimmedTop (StripLayout::height));
    fillHooks (*t);
    select (tabs.size() - 1);
    if (f != juce::File())
        t->openProject (f);
    return t;
}

void Shell::fillHooks (MainComponent& t)
{
    // The video window and its listeners arrive with the video side; until then their hooks stay empty.
    t.onShowJobs = bindTo (juce::Component::SafePointer<Shell> (this), &Shell::showJobs);
}

void Shell::select (int index)
{
    if (!juce::isPositiveAndBelow (index, tabs.size()))
        return;
    if (active != index)
        if (auto* previous = tabs[active])
            previous->stopPlayback();
    active = index;
    for (int i = 0; i < tabs.size(); ++i)
        tabs[i]->setVisible (i == index);
    repaint();
}

void Shell::openAlbum (const juce::File& f)
{
    if (!canOpen (f))
        return;
    for (int i = 0; i < tabs.size(); ++i)
        if (tabs[i]->getSource() == f)
        {
            select (i);
            return;
        }
    auto* current = activeTab();
    if (current != nullptr && current->getSource() == juce::File() && !current->isBusy())
        current->openProject (f);
    else
        addTab (f);
    warnManyTabs();
}

void Shell::newTabAndChoose()
{
    auto* current = activeTab();
    if (current != nullptr && current->getSource() == juce::File() && !current->isBusy())
        return;
    addTab ({});
}

void Shell::warnManyTabs()
{
    if (manyTabs.check (tabs.size()))
        if (auto* t = activeTab())
            t->setStatus (
                U ("탭이 30개를 넘었음 — 메모리를 많이 씀. 끝난 탭은 닫기를 권장 (프로젝트 파일은 자동 저장됨)"),
                juce::Colour (0xffc8c8c8));
}

void Shell::showQuestion (const juce::String& titleText,
                          const juce::String& message,
                          juce::MessageBoxIconType icon,
                          const juce::StringArray& buttons,
                          std::function<void (int)> done)
{
    // Results: 1 for the first button, 2 for a middle one, 0 for the last (the cancelling one).
    auto* box = new juce::AlertWindow (titleText, message, icon, this);
    box->setLookAndFeel (&shared.laf);
    for (int i = 0; i < buttons.size(); ++i)
    {
        const bool last = i == buttons.size() - 1;
        const int result = last ? 0 : i + 1;
        box->addButton (buttons[i],
                        result,
                        i == 0 ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress(),
                        last ? juce::KeyPress (juce::KeyPress::escapeKey) : juce::KeyPress());
    }
    box->enterModalState (true,
                          juce::ModalCallbackFunction::create (
                              [done] (int r)
                              {
                                  if (done)
                                      done (r);
                              }),
                          true);
}

void Shell::closeTab (int index)
{
    auto* t = tabs[index];
    if (t == nullptr)
        return;
    juce::Component::SafePointer<Shell> safe (this);
    juce::Component::SafePointer<MainComponent> tabRef (t);

    if (t->isBusy())
    {
        showQuestion (U ("작업 중인 탭"),
                      title (*t) + U (" 탭에서 작업이 진행 중입니다. 중지하고 닫을까요?"),
                      juce::MessageBoxIconType::WarningIcon,
                      { U ("중지하고 닫기"), U ("취소") },
                      [safe, tabRef] (int r)
                      {
                          if (r == 1 && safe != nullptr && tabRef != nullptr)
                              safe->removeTab (tabRef);
                      });
        return;
    }

    auto finish = [safe, tabRef]
    {
        if (safe == nullptr || tabRef == nullptr)
            return;
        if (tabRef->hasUnsavedEdits())
            tabRef->saveThen (
                [safe, tabRef]
                {
                    if (safe != nullptr && tabRef != nullptr)
                        safe->removeTab (tabRef);
                });
        else
            safe->removeTab (tabRef);
    };

    if (t->hasUnsavedProject())
    {
        showQuestion (U ("저장 안 한 프로젝트"),
                      title (*t) + U (" 탭에 저장(⌘S) 안 한 변경이 있음. 닫기 전에 저장할까요?"),
                      juce::MessageBoxIconType::QuestionIcon,
                      { U ("저장한 뒤 닫기"), U ("저장 안 함"), U ("취소") },
                      [safe, tabRef, finish] (int r)
                      {
                          if (safe == nullptr || tabRef == nullptr)
                              return;
                          if (r == 1)
                              tabRef->saveProject (false,
                                                   [finish] (bool ok)
                                                   {
                                                       if (ok)
                                                           finish();
                                                   });
                          else if (r == 2)
                              finish();
                      });
        return;
    }
    finish();
}

void Shell::removeTab (MainComponent* t)
{
    if (t == nullptr)
        return;
    t->setVisible (false);
    juce::Component::SafePointer<Shell> safe (this);
    juce::Component::SafePointer<MainComponent> tabRef (t);
    juce::MessageManager::callAsync (
        [safe, tabRef]
        {
            if (safe == nullptr || tabRef == nullptr)
                return;
            auto& shell = *safe;
            const int index = shell.tabs.indexOf (tabRef.getComponent());
            if (index < 0)
                return;
            tabRef->stopPlayback();
            shell.removeChildComponent (tabRef.getComponent());
            shell.tabs.remove (index);
            shell.active = -1;
            if (shell.tabs.isEmpty())
                shell.addTab ({});
            else
                shell.select (selectionAfterRemoval (index, shell.tabs.size()));
            shell.repaint();
        });
}

void Shell::selectRelative (int delta)
{
    if (tabs.isEmpty())
        return;
    const int n = tabs.size();
    select (((juce::jmax (0, active) + delta) % n + n) % n);
}

void Shell::showTabList()
{
    juce::PopupMenu menu;
    for (int i = 0; i < tabs.size(); ++i)
    {
        auto* t = tabs[i];
        const juce::String mark = t->jobRunning() ? juce::String::fromUTF8 ("● ")
                                  : t->isQueued() ? juce::String::fromUTF8 ("○ ")
                                                  : juce::String();
        menu.addItem (i + 1, mark + title (*t), true, i == active);
    }
    juce::Component::SafePointer<Shell> safe (this);
    menu.showMenuAsync (
        juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea (localAreaToGlobal (strip.overflow)),
        [safe] (int r)
        {
            if (safe != nullptr && r > 0)
                safe->select (r - 1);
        });
}

void Shell::clickOnly (juce::Component& c)
{
    if (dynamic_cast<juce::TextEditor*> (&c) != nullptr)
        return;
    if (dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<juce::ComboBox*> (&c) != nullptr
        || dynamic_cast<juce::Slider*> (&c) != nullptr)
        c.setWantsKeyboardFocus (false);
    for (auto* child : c.getChildren())
        clickOnly (*child);
}

// ---- services -------------------------------------------------------------------------------------

void Shell::showJobs()
{
    auto* t = activeTab();
    if (t == nullptr)
        return;
    juce::Component::SafePointer<Shell> safe (this);
    auto view = std::make_unique<JobsView> (
        [safe]
        {
            juce::Array<MainComponent*> list;
            if (safe != nullptr)
                for (auto* tab : safe->tabs)
                    list.add (tab);
            return list;
        },
        [safe] (MainComponent& tab)
        {
            if (safe == nullptr)
                return;
            safe->select (safe->tabs.indexOf (&tab));
            if (auto* top = safe->getTopLevelComponent())
                top->toFront (true);
        });
    view->layout();
    view->startTimerHz (5);
    jobsView = view.get();
    juce::CallOutBox::launchAsynchronously (std::move (view), getLocalArea (t, t->jobsButtonBounds()), this);
}

void Shell::showTooltips (bool on)
{
    if (on && tips == nullptr)
        tips = std::make_unique<Tips> (*this);
    else if (!on)
        tips.reset();
}

bool Shell::anyTabBusy() const
{
    for (auto* t : tabs)
        if (t->jobRunning() || t->isQueued())
            return true;
    return false;
}

bool Shell::anyTabDirty() const
{
    for (auto* t : tabs)
        if (t->hasUnsavedEdits())
            return true;
    return false;
}

void Shell::requestRestart()
{
    if (anyTabBusy())
    {
        showQuestion (U ("작업 중인 탭"),
                      U ("작업이 진행 중인 탭이 있어 다시 시작할 수 없음 — 작업이 끝난 뒤 다시 시도"),
                      juce::MessageBoxIconType::WarningIcon,
                      { U ("OK") },
                      nullptr);
        return;
    }
    for (auto* t : tabs)
        if (t->hasUnsavedEdits())
            t->saveThen (nullptr);
    restartPending = true;
}

void Shell::checkRestart()
{
    if (!restartPending || anyTabBusy())
        return;
    restartPending = false;
    if (anyTabDirty())
    {
        if (auto* t = activeTab())
            t->setStatus (U ("저장하지 못해서 다시 시작을 취소함 — 저장 문제를 해결한 뒤 다시 시도"),
                          juce::Colour (0xffc8c8c8));
        return;
    }
    relaunch();
}

void Shell::relaunch()
{
    relaunching = true;
    shared.settings().setRestoreOnce (true);

    // A detached shell starts the same executable again a second later, once this one has quit and
    // given up its single-instance socket; the environment (language handed over) is inherited.
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    if (startRelaunch)
        startRelaunch (self);
    else
        elvaneRelaunch (self.toRawUTF8());

    if (auto* app = juce::JUCEApplicationBase::getInstance())
        app->systemRequestedQuit();
}

void Shell::openUpdatePage()
{
    if (updatePage.isNotEmpty())
        juce::URL (updatePage).launchInDefaultBrowser();
}

void Shell::setUpdate (const juce::String& version, const juce::String& page)
{
    updateVersion = version;
    updatePage = page;
    repaint (0, 0, getWidth(), StripLayout::height);
}

void Shell::openProjectFile (const juce::File&)
{
    // Packages open once the project layer exists; until then a package opens nothing rather than an
    // empty tab that looks as if it had.
}

void Shell::chooseLang (Lang l)
{
    if (l == shared.savedLang() && l == currentLang())
        return;
    shared.settings().setLang (l);
    if (l == currentLang())
        return;

    juce::Component::SafePointer<Shell> safe (this);
    showQuestion (juce::String::fromUTF8 ("언어 · 言語 · Language"),
                  U ("다시 시작하면 적용됨"),
                  juce::MessageBoxIconType::QuestionIcon,
                  { U ("지금 다시 시작"), U ("나중에") },
                  [safe] (int r)
                  {
                      if (r == 1 && safe != nullptr)
                          safe->requestRestart();
                  });
}

void Shell::confirmQuit (std::function<void()> then)
{
    if (relaunching)
    {
        then();
        return;
    }
    juce::Array<juce::Component::SafePointer<MainComponent>> unsaved;
    for (auto* t : tabs)
        if (t->hasUnsavedProject())
            unsaved.add (t);
    if (unsaved.isEmpty())
    {
        then();
        return;
    }
    juce::Component::SafePointer<Shell> safe (this);
    showQuestion (U ("저장 안 한 프로젝트"),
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

void Shell::saveAllThen (juce::Array<juce::Component::SafePointer<MainComponent>> list,
                         int index,
                         std::function<void()> then)
{
    while (index < list.size() && list[index] == nullptr)
        ++index;
    if (index >= list.size())
    {
        then();
        return;
    }
    auto* t = list[index].getComponent();
    select (tabs.indexOf (t));
    juce::Component::SafePointer<Shell> safe (this);
    t->saveProject (false,
                    [safe, list, index, then] (bool ok)
                    {
                        if (ok && safe != nullptr)
                            safe->saveAllThen (list, index + 1, then);
                    });
}

// ---- timer ----------------------------------------------------------------------------------------

juce::String Shell::tabSignature() const
{
    juce::String s;
    for (auto* t : tabs)
    {
        s << (t->jobRunning() ? "1" : "0") << (t->isQueued() ? "1" : "0") << (t->hasUnsavedEdits() ? "1" : "0")
          << (t->hasUnsavedProject() ? "1" : "0") << (t->projectSaving ? "1" : "0") << ":"
          << (int) std::lround (t->getProgress() * 400.0) << ":" << title (*t) << "|";
    }
    return s;
}

juce::String Shell::tabListText() const
{
    juce::StringArray lines;
    for (auto* t : tabs)
        if (t->getSource() != juce::File())
            lines.add ((t->projectFile != juce::File() ? t->projectFile : t->getSource()).getFullPathName());
    return lines.joinIntoString ("\n");
}

void Shell::timerCallback()
{
    const auto sig = tabSignature();
    if (sig != signature)
    {
        signature = sig;
        repaint (0, 0, getWidth(), StripLayout::height);
    }

    int jobs = 0;
    for (auto* t : tabs)
        jobs += (t->jobRunning() || t->isQueued()) ? 1 : 0;
    for (auto* t : tabs)
        t->setJobsCount (jobs);

    checkRestart();

    if (persistent)
    {
        const auto list = tabListText();
        if (list != savedTabs || active != savedActive)
        {
            juce::StringArray sources;
            sources.addLines (list);
            shared.settings().setTabs (sources);
            shared.settings().setTabActive (active);
            savedTabs = list;
            savedActive = active;
        }
    }
}

// ---- strip ------------------------------------------------------------------------------------------

void Shell::layoutStrip()
{
    StripLayout::Input in;
    in.width = getWidth();
    in.numTabs = tabs.size();
    in.active = active;
    in.firstVisible = firstVisible;
    if (updateVersion.isNotEmpty())
    {
        const juce::Font font (12.5f, juce::Font::bold);
        in.chipTextWidth = (int) std::ceil (font.getStringWidthFloat (U ("새 버전") + " " + updateVersion));
    }
    strip = StripLayout::compute (in);
    firstVisible = strip.first;
}

void Shell::paint (juce::Graphics& g)
{
    layoutStrip();
    g.fillAll (brand::colours::background);
    g.setColour (stripColour);
    g.fillRect (0, 0, getWidth(), 38);

    // The line along the strip's bottom, broken under the active tab.
    g.setColour (brand::colours::line);
    const auto activeRect = tabs[active] != nullptr ? strip.tabs[(size_t) active] : juce::Rectangle<int>();
    if (activeRect.isEmpty())
        g.fillRect (0, 38, getWidth(), 1);
    else
    {
        g.fillRect (0, 38, activeRect.getX(), 1);
        g.fillRect (activeRect.getRight(), 38, getWidth() - activeRect.getRight(), 1);
    }

    bool hiddenJobRuns = false;
    for (int i = 0; i < tabs.size(); ++i)
    {
        auto* t = tabs[i];
        const auto r = strip.tabs[(size_t) i];
        if (r.isEmpty())
        {
            hiddenJobRuns = hiddenJobRuns || t->jobRunning();
            continue;
        }
        const bool isActive = i == active, hovered = i == hoverTab;

        if (isActive || hovered)
        {
            juce::Path shape;
            const auto body = juce::Rectangle<float> (
                (float) r.getX(), (float) r.getY(), (float) r.getWidth(), (float) (StripLayout::height - r.getY()));
            shape.addRoundedRectangle (
                body.getX(), body.getY(), body.getWidth(), body.getHeight(), 7.0f, 7.0f, true, true, false, false);
            g.setColour (isActive ? brand::colours::background : hoverColour.withAlpha (0.5f));
            g.fillPath (shape);
        }

        // Status mark: running, waiting, unsaved.
        int textX = r.getX() + 26;
        const float cy = (float) r.getCentreY();
        const float cx = (float) r.getX() + 15.0f;
        if (t->jobRunning())
        {
            g.setColour (brand::colours::accent);
            g.fillEllipse (cx - 3.5f, cy - 3.5f, 7.0f, 7.0f);
        }
        else if (t->isQueued())
        {
            g.setColour (brand::colours::secondary);
            g.drawEllipse (cx - 3.0f, cy - 3.0f, 6.0f, 6.0f, 1.2f);
        }
        else if (t->hasUnsavedEdits() || t->hasUnsavedProject())
        {
            g.setColour (brand::colours::dimmed);
            g.fillEllipse (cx - 2.5f, cy - 2.5f, 5.0f, 5.0f);
        }
        else
            textX -= 16;

        const bool showClose = isActive || hovered;
        const int textRight = showClose ? r.getRight() - 30 : r.getRight() - 8;
        g.setFont (juce::Font (13.5f, isActive ? juce::Font::bold : juce::Font::plain));
        g.setColour (isActive ? brand::colours::text : hovered ? brand::colours::secondary : brand::colours::dimmed);
        g.drawText (title (*t),
                    textX,
                    r.getY(),
                    juce::jmax (0, textRight - textX),
                    r.getHeight(),
                    juce::Justification::centredLeft,
                    true);

        if (showClose)
        {
            const float x0 = (float) (r.getRight() - 28) + 5.5f;
            const float y0 = (float) (r.getY() + (r.getHeight() - 20) / 2) + 5.5f;
            g.setColour (hoverClose == i ? brand::colours::text : brand::colours::dimmed);
            g.drawLine (x0, y0, x0 + 9.0f, y0 + 9.0f, 1.5f);
            g.drawLine (x0 + 9.0f, y0, x0, y0 + 9.0f, 1.5f);
        }

        const auto p = t->getProgress();
        if (t->jobRunning() && p >= 0.0)
        {
            const auto bar = juce::Rectangle<float> ((float) r.getX() + 6.0f,
                                                     (float) r.getBottom() - 2.0f,
                                                     (float) (r.getWidth() - 12) * (float) juce::jmin (p, 1.0),
                                                     2.0f);
            g.setGradientFill (
                brand::gradient ({ (float) r.getX() + 6.0f, 0.0f }, { (float) r.getRight() - 6.0f, 0.0f }));
            g.fillRect (bar);
        }
    }

    if (!strip.overflow.isEmpty())
    {
        const auto r = strip.overflow.toFloat();
        g.setColour (hoverColour.withAlpha (hoverOverflow ? 0.9f : 0.5f));
        g.fillRoundedRectangle (r, 6.0f);
        g.setFont (juce::Font (12.5f, juce::Font::bold));
        g.setColour (hiddenJobRuns   ? brand::colours::accent
                     : hoverOverflow ? brand::colours::text
                                     : brand::colours::secondary);
        g.drawText (juce::String::fromUTF8 ("▾ ") + juce::String (tabs.size()),
                    strip.overflow,
                    juce::Justification::centred,
                    false);
    }

    {
        const auto c = strip.plus.toFloat().getCentre();
        g.setColour (hoverPlus ? brand::colours::text : brand::colours::dimmed);
        g.drawLine (c.x - 5.5f, c.y, c.x + 5.5f, c.y, 1.5f);
        g.drawLine (c.x, c.y - 5.5f, c.x, c.y + 5.5f, 1.5f);
    }

    if (!strip.chip.isEmpty())
    {
        const auto r = strip.chip.toFloat();
        auto grad = brand::gradient (r.getTopLeft(), r.getTopRight());
        g.setGradientFill (grad);
        g.setOpacity (hoverChip ? 1.0f : 0.85f);
        g.fillRoundedRectangle (r, r.getHeight() * 0.5f);
        g.setOpacity (1.0f);
        g.setColour (juce::Colour (0xff111111));
        g.setFont (juce::Font (12.5f, juce::Font::bold));
        g.drawText (U ("새 버전") + " " + updateVersion, strip.chip, juce::Justification::centred, false);
    }
}

void Shell::resized()
{
    for (auto* t : tabs)
        t->setBounds (getLocalBounds().withTrimmedTop (StripLayout::height));
    layoutStrip();
}

int Shell::tabAt (juce::Point<int> p) const
{
    for (int i = 0; i < (int) strip.tabs.size(); ++i)
        if (strip.tabs[(size_t) i].contains (p))
            return i;
    return -1;
}

void Shell::updateHover (juce::Point<int> p)
{
    const int tabIndex = p.y < StripLayout::height ? tabAt (p) : -1;
    int close = -1;
    if (tabIndex >= 0 && StripLayout::closeArea (strip.tabs[(size_t) tabIndex]).contains (p))
        close = tabIndex;
    const bool plus = strip.plus.contains (p), chip = strip.chip.contains (p), overflow = strip.overflow.contains (p);
    if (tabIndex != hoverTab || close != hoverClose || plus != hoverPlus || chip != hoverChip
        || overflow != hoverOverflow)
    {
        hoverTab = tabIndex;
        hoverClose = close;
        hoverPlus = plus;
        hoverChip = chip;
        hoverOverflow = overflow;
        setMouseCursor (chip ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
        repaint (0, 0, getWidth(), StripLayout::height);
    }
}

void Shell::mouseMove (const juce::MouseEvent& e) { updateHover (e.getPosition()); }
void Shell::mouseExit (const juce::MouseEvent&) { updateHover ({ -1, -1 }); }

void Shell::mouseDown (const juce::MouseEvent& e)
{
    layoutStrip();
    const auto p = e.getPosition();
    if (strip.plus.contains (p))
    {
        newTabAndChoose();
        return;
    }
    if (strip.chip.contains (p))
    {
        openUpdatePage();
        return;
    }
    if (strip.overflow.contains (p))
    {
        showTabList();
        return;
    }
    const int i = tabAt (p);
    if (i < 0)
        return;
    if (e.mods.isMiddleButtonDown())
    {
        closeTab (i);
        return;
    }
    if ((i == active || i == hoverTab) && StripLayout::closeArea (strip.tabs[(size_t) i]).contains (p))
    {
        closeTab (i);
        return;
    }
    select (i);
}

void Shell::mouseDoubleClick (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    if (p.y > 37 || strip.plus.contains (p) || strip.chip.contains (p) || strip.overflow.contains (p) || tabAt (p) >= 0)
        return;
    addTab ({});
}

bool Shell::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();
    const bool cmd = mods.isCommandDown(), shift = mods.isShiftDown();
    const bool onlyCmd = cmd && !shift && !mods.isAltDown();
    const bool shiftCmd = cmd && shift && !mods.isAltDown();
    auto is = [code] (int c)
    { return code == c || juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) code) == (juce::juce_wchar) c; };
    auto* t = activeTab();

    if (code == juce::KeyPress::tabKey && mods.isCtrlDown())
    {
        selectRelative (shift ? -1 : 1);
        return true;
    }
    if (shiftCmd && (code == ']' || code == '}'))
    {
        selectRelative (1);
        return true;
    }
    if (shiftCmd && (code == '[' || code == '{'))
    {
        selectRelative (-1);
        return true;
    }
    if (onlyCmd && code >= '1' && code <= '9')
    {
        select (juce::jmin (code - '1', tabs.size() - 1));
        return true;
    }
    if (onlyCmd && is ('t'))
    {
        newTabAndChoose();
        return true;
    }
    if (onlyCmd && is ('w'))
    {
        closeTab (active);
        return true;
    }
    if (onlyCmd && is ('z'))
    {
        if (t != nullptr)
            t->undo();
        return true;
    }
    if ((shiftCmd && is ('z')) || (onlyCmd && is ('y')))
    {
        if (t != nullptr)
            t->redo();
        return true;
    }
    if (code == juce::KeyPress::spaceKey && mods.withoutMouseButtons() == juce::ModifierKeys())
    {
        if (t != nullptr)
            t->togglePlay();
        return true;
    }
    return false;
}

void Shell::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;
    openPath (juce::File (files[0]));
}

void Shell::openPath (const juce::File& f)
{
    switch (dropKindOf (f))
    {
        case DropKind::project:
            openProjectFile (f);
            break;
        case DropKind::album:
        case DropKind::single:
            openAlbum (f);
            break;
        case DropKind::parentAlbum:
            openAlbum (f.getParentDirectory());
            break;
    }
}
} // namespace elvane
