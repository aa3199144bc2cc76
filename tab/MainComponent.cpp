/*
 * Puts one tab together: it creates the header, the status bar, the body and their helpers, and
 * joins them through callbacks. `doc` holds the state they share; `recipes` and `jobs` do the work
 * on it, and a finished load comes back through stateLoaded, which refills the views. What is
 * visible and enabled is computed afresh from the document and the jobs in updateHeader, which
 * resized calls before it places anything. A timer drives playback and job progress and stops
 * itself when neither needs it.
 */
#include "tab/MainComponent.h"

#include "platform/Platform.h"
#include "project/Package.h"
#include "project/Recent.h"
#include "protocol/AudioFiles.h"
#include "protocol/OutputKinds.h"
#include "tab/AudioPanel.h"
#include "tab/ElvanePlayer.h"
#include "tab/ExistingQuestion.h"
#include "tab/HighlightPanel.h"
#include "tab/HintWatcher.h"
#include "tab/StartPage.h"
#include "tab/StatusBar.h"
#include "tab/StatusColours.h"
#include "tab/TabChoosers.h"
#include "tab/TabHeader.h"
#include "tab/TabLayout.h"
#include "tab/TabMenu.h"
#include "tab/TabPanels.h"
#include "tab/TabPlayback.h"
#include "tab/TabProject.h"
#include "tab/TabPublishing.h"
#include "tab/TabTrackViews.h"
#include "tab/TrackList.h"
#include "tab/WaveformView.h"
#include "tool/CliProcess.h"
#include "ui/InspectorTabs.h"
#include "ui/Shared.h"
#include "video/PreviewPane.h"
#include "video/StyleFiles.h"
#include "video/VideoPanel.h"

namespace elvane
{
const juce::Colour MainComponent::grey = status::info, MainComponent::amber = status::attention,
                   MainComponent::red = status::failure, MainComponent::green = status::finished;

namespace
{
const juce::Colour background = brand::colours::background;
constexpr int timerHz = 20;

// Rounded up, so that a text of 41.2 px gets 42 and is not cut.
int textWidth (const juce::String& text, float size)
{
    return juce::roundToInt (std::ceil (juce::Font (size).getStringWidthFloat (text)));
}

void show (juce::Component& c, const TabControls::Control& state)
{
    c.setVisible (state.visible);
    c.setEnabled (state.enabled);
}
} // namespace

// The order matters: the wiring and the hint watcher use components that the build steps create,
// and the callbacks reach them through members that have to be set by the time they run.
MainComponent::MainComponent (Shared& s) : shared (s), jobs (s, doc, this), recipes (jobs, doc)
{
    setOpaque (true);
    buildHeader();
    buildStatusBar();
    buildBody();

    auto watcher = std::make_unique<HintWatcher> (*this, *header);
    watcher->enabled = [this] { return shared.tooltips(); };
    watcher->show = [this] (const juce::String& text) { statusBar->setHint (text); };
    watcher->acted = [this]
    {
        if (statusBar != nullptr)
            statusBar->releaseResult();
    };
    hintWatcher = std::move (watcher);

    wireDocument();
    wireJobs();
    wireProject();

    // Without a tool nothing can be made, so the message stands on the start page as well, where
    // it outlasts the next status text.
    if (cliPrefix().isEmpty())
    {
        statusBar->setStatus (U ("elvane CLI를 찾을 수 없음 — 번들이 없으면 uv 설치 필요"), red);
        startPage->setNotice (U ("elvane CLI를 찾을 수 없음 — 번들이 없으면 uv 설치 필요"));
    }
    else
        statusBar->setStatus (U ("Elvane를 만들지, 음악 비주얼 영상을 만들지 선택"), grey);

    if (auto* p = shared.props.get())
        p->addChangeListener (this);
    // Setting the size runs resized and with it updateHeader, which reaches into the header, the
    // status bar, the panels and the project, so all of them must exist by now.
    setSize (1280, 820);
    startTimerHz (timerHz);
}

void MainComponent::buildHeader()
{
    header = std::make_unique<TabHeader>();
    header->onMenu = [this]
    {
        // The menu answers after this function has returned, and the tab may be closed by then. An
        // id of 0 means that the menu was dismissed.
        juce::Component::SafePointer<MainComponent> self (this);
        TabMenu::build (TabMenu::State::of (*this))
            .showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&header->menuButton()),
                            [self] (int id)
                            {
                                if (self != nullptr && id != 0)
                                    TabMenu::choose (id, *self);
                            });
    };
    header->onJobs = [this]
    {
        if (onShowJobs)
            onShowJobs();
    };
    header->onAnalyse = [this] { recipes.analyze (false); };
    // One button with three meanings: it stops a job under way, makes everything for a single
    // file, or renders the album with or without the video as ticked.
    header->onRender = [this]
    {
        if (jobs.isBusy())
            jobs.stopJob();
        else if (doc.isSingle())
            recipes.make ("all");
        else
            recipes.render (header->videoTicked());
    };
    header->onCredits = [this]
    {
        if (shared.showCredits)
            shared.showCredits();
    };
    // Done before onTicks is set, so showing the saved ticks cannot write them back to the
    // settings.
    header->setTicks (shared.settings().video(), shared.settings().shorts());
    header->onTicks = [this] (bool video, bool shorts)
    {
        auto s = shared.settings();
        s.setVideo (video);
        s.setShorts (shorts);
    };
    addAndMakeVisible (*header);
}

void MainComponent::buildStatusBar()
{
    statusBar = std::make_unique<StatusBar>();
    statusBar->onOutFolder = [this]
    {
        const auto& out = doc.source().outDir;
        // The folder may not exist yet, in which case there is nothing to reveal.
        if (out.isDirectory())
            elvaneReveal (out.getFullPathName().toRawUTF8());
    };
    statusBar->setVolume (shared.settings().previewVolume());
    statusBar->onVolume = [this] (double v) { shared.setVolume ((float) v); };
    addAndMakeVisible (*statusBar);
}

void MainComponent::buildBody()
{
    // The folder for browsing is asked for when a chooser needs it, since it changes with the
    // source.
    tabChoosers = std::make_unique<TabChoosers> (
        shared, [this] (const juce::File& f) { openProject (f); }, [this] { return doc.source().browseDir; });
    tracks = std::make_unique<TabTrackViews> (*this, shared.formats, doc);
    tracks->onSelect = [this] (int row) { selectTrack (row); };
    tracks->onPlayFrom = [this] (const juce::File& f, double seconds) { play->playFile (f, seconds, -1.0); };
    tracks->canReorder = [this] { return !jobs.isBusy(); };
    tracks->busy = [this] { return jobs.isBusy(); };
    tracks->playSection.onClick = [this] { play->playSection(); };
    tracks->stop.onClick = [this] { play->stop(); };
    tracks->fromStart.onClick = [this] { play->playWhole(); };
    tracks->joins.onClick = [this]
    {
        // An index below 1 has no track before it to join to. The check comes before playback is
        // stopped, so a press there changes nothing.
        const int n = doc.model().activeIndexOf (doc.current());
        if (n < 1)
            return;
        play->stop();
        juce::Component::SafePointer<MainComponent> self (this);
        // The file is ready only after the job, hence the guarded pointer: the tab may have closed
        // in the meantime.
        recipes.renderJoins (n,
                             [self] (const juce::File& f)
                             {
                                 if (self != nullptr)
                                     self->play->playFile (f, 0.0, -1.0);
                             });
    };

    tabPanels = std::make_unique<TabPanels> (*this);
    tabPanels->onEdited = [this]
    {
        // Before a load there is no model to write the panels into.
        if (!doc.isLoaded())
            return;
        // The panels go into the model first, and only then is the document marked as changed, so
        // whoever reacts to the mark finds the new values.
        tabPanels->store (doc.model(), doc.isSingle());
        doc.markDirty();
    };
    // Takes references to the document, the panels and the choosers, which therefore have to be
    // built before it; `publish` in turn needs this object.
    video = std::make_unique<TabVideo> (doc, *tabPanels, *tabChoosers, shared, onShowVideo);
    video->onStatus = [this] (const juce::String& text, juce::Colour colour) { statusBar->setStatus (text, colour); };
    publish = std::make_unique<TabPublishing> (doc, jobs, recipes, *tabPanels, *tabChoosers, *video, *this);
    publish->onStatus = [this] (const juce::String& text, juce::Colour colour) { statusBar->setStatus (text, colour); };
    publish->onResult = [this] (const juce::String& text, juce::Colour colour) { statusBar->setResult (text, colour); };
    publish->lookAndFeel = &shared.laf;

    player = std::make_unique<ElvanePlayer> (shared);
    // Added without being shown; applyControls decides when the player appears.
    addChildComponent (*player);
    play = std::make_unique<TabPlayback> (shared, this, doc, tracks->waveform(), *player);
    play->onStatus = [this] (const juce::String& text, juce::Colour colour) { statusBar->setStatus (text, colour); };
    // The timer may have stopped itself while nothing played, and playback needs its ticks.
    play->onStarted = [this] { ensureTimer(); };

    startPage = std::make_unique<StartPage>();
    startPage->onChooseAlbum = [this] { tabChoosers->album(); };
    startPage->onChooseFile = [this] { tabChoosers->audioFile(); };
    startPage->onChooseLang = [this] (Lang l)
    {
        if (shared.chooseLang)
            shared.chooseLang (l);
    };
    startPage->markedLang = [this] { return shared.savedLang(); };
    // When `shared` is not persistent the start page gets an empty list.
    startPage->recent = [this]
    { return shared.persistent ? project::Recent::list (shared.settings()) : juce::StringArray(); };
    startPage->onOpenRecent = [this] (const juce::File& f)
    {
        // The application decides where a recent project opens if it has set a handler; otherwise
        // it opens in this tab.
        if (shared.openProjectFile)
            shared.openProjectFile (f);
        else
            tabProject->openProjectFile (f);
    };
    startPage->onOpenProject = [this]
    {
        if (shared.chooseProjectFile)
            shared.chooseProjectFile();
    };
    addAndMakeVisible (*startPage);
}

// Ties the project to the tab in both directions: `bind` lets it open a source through openTarget,
// and the recipes report back whether the project's state could be loaded.
void MainComponent::wireProject()
{
    tabProject = std::make_unique<TabProject> (shared, doc, jobs);
    tabProject->onStatus = [this] (const juce::String& text, juce::Colour colour)
    { statusBar->setStatus (text, colour); };
    tabProject->onResult = [this] (const juce::String& text, juce::Colour colour)
    { statusBar->setResult (text, colour); };
    tabProject->onChanged = [this] { repaint(); };
    tabProject->bind =
        [this] (const juce::File& src, const juce::File& package, const juce::var& pending, const juce::File& out)
    { openTarget (src, package, pending, out); };
    recipes.onProjectLoaded = [this] { tabProject->loaded(); };
    recipes.onProjectFailed = [this] (const juce::String& why) { tabProject->restoreFailed (why); };
}

// Everything that could still call into the tab is taken down first, while the members it would
// use are there.
MainComponent::~MainComponent()
{
    if (auto* p = shared.props.get())
        p->removeChangeListener (this);
    if (auto* q = existingQuestion.getComponent())
        delete q; // its answer would have nothing to act on
    // The watcher's destructor takes its listeners off this component, so it has to go while the
    // component is intact.
    hintWatcher.reset();
    // timerCallback uses `play`, so the timer ends before that is deleted.
    stopTimer();
    play.reset(); // stops and gives the output back
}

// Says what each change of the document does to the views. The callbacks look up `tracks`, `play`,
// `video` and `publish` when they run, so the body must be built first.
void MainComponent::wireDocument()
{
    doc.busy = [this] { return jobs.isBusy(); };
    doc.onStatus = [this] (const juce::String& text, juce::Colour colour) { statusBar->setStatus (text, colour); };
    // An edit waits for the autosave, which runs from the timer.
    doc.onPending = [this] { ensureTimer(); };
    // Playback ends before the tracks change, while the document still matches what is playing.
    doc.onTracksWillChange = [this] { play->stop(); };
    doc.onTracksChanged = [this] { tracks->tracksChanged(); };
    // A replaced document can differ anywhere, so both the track views and the panels are filled
    // again.
    doc.onReplaced = [this]
    {
        tracks->reset();
        tabPanels->load (doc.model());
    };
    doc.onNamesSwapped = [this]
    {
        tabPanels->video().load (doc.model()); // it shows the names
        tracks->list().repaint();
    };
    doc.onCurrentMoved = [this]
    {
        video->trackChanged();
        if (onSelectionChanged)
            onSelectionChanged();
    };
    // The list gets its new height before it is repainted, then the track and the controls follow,
    // and the outside is told last, when the tab already shows the edit.
    doc.onEdited = [this]
    {
        tracks->list().fitToViewport(); // removals and restores change the number of rows
        tracks->list().repaint();
        showTrack();
        video->edited();
        if (onEdited)
            onEdited();
        publish->tell (&TabListener::tabEdited);
    };
}

void MainComponent::wireJobs()
{
    jobs.onStatus = [this] (const juce::String& text, juce::Colour colour) { statusBar->setStatus (text, colour); };
    // A job that starts or ends changes which controls show and what they say, so the whole layout
    // is done again rather than the header alone.
    jobs.onChanged = [this]
    {
        resized();
        if (jobs.isRunning())
            ensureTimer(); // the bar and the elapsed time move with the timer, which may have stopped
    };
    jobs.onLoaded = [this] { stateLoaded(); };
    jobs.onAskExisting = [this] (const juce::var& files)
    {
        // A question still open from an earlier run is removed, so that at most one stands over
        // the tab.
        if (auto* old = existingQuestion.getComponent())
            delete old;
        juce::Component::SafePointer<MainComponent> self (this);
        existingQuestion = ExistingQuestion::ask (this,
                                                  files,
                                                  [self] (int result)
                                                  {
                                                      // The answer can come after the tab is gone; the
                                                      // pointer is then null and the choice is dropped.
                                                      if (self != nullptr)
                                                          self->jobs.answerExisting (result);
                                                  });
    };
    recipes.onStatus = [this] (const juce::String& text, juce::Colour colour) { statusBar->setStatus (text, colour); };
    recipes.onStopPlayback = [this] { play->stop(); };
    // Read from the header at the moment a recipe asks, so a tick changed since the last run
    // counts.
    recipes.ticks = [this] { return TabRecipes::Outputs { header->videoTicked(), header->shortsTicked() }; };
}

// ---- header ------------------------------------------------------------------------------------------

juce::String MainComponent::getTooltip() { return header->getTooltip(); }

// Works from the document and the jobs alone, with nothing remembered from the last call, so it
// can be called at any time once the tab is built.
void MainComponent::updateHeader() { applyControls (TabControls::compute (TabControls::Input::of (doc, jobs))); }

void MainComponent::applyControls (const TabControls& c)
{
    const auto& src = doc.source();
    // The project's name is passed only when the tab has a package; otherwise the header gets an
    // empty one.
    header->setSource (
        src.source, src.mode, src.outDir, tabProject->hasPackage() ? tabProject->projectName() : juce::String());
    header->apply (c);
    statusBar->apply (c);
    // With no job running the start time is passed as 0, so no old one is left on the bar.
    statusBar->setJob (jobs.progress(), jobs.isRunning() ? jobs.jobStart() : 0.0);

    show (*startPage, c.startPage);
    show (tracks->waveform(), c.waveform);
    show (tracks->viewport(), c.trackList);
    show (tabPanels->inspector(), c.inspector);
    show (*player, c.player);
    show (tabPanels->preview(), c.previewPane);
    show (tabPanels->highlight(), c.highlightPanel);
    // The video panel can have another parent than this tab; its visibility is then not this tab's
    // to set.
    if (tabPanels->videoIsChild())
        show (tabPanels->video(), c.videoPanel);
    // When the audio panel is a direct child it stays hidden, because the tab gives it no bounds
    // of its own.
    if (tabPanels->audioIsChild())
        tabPanels->audio().setVisible (false);

    // The text can change with the state. layoutAlbum measures it later, so it has to be set
    // before the layout.
    tracks->playSection.setButtonText (c.playSection.text);
    show (tracks->playSection, c.playSection);
    show (tracks->stop, c.stop);
    show (tracks->joins, c.joins);
    show (tracks->back, c.back);
    show (tracks->fromStart, c.fromStart);
    tracks->introLabel().setVisible (c.intro.visible);
    tracks->introField().setVisible (c.intro.visible);

    // A button under the pointer may have just changed its tooltip (Render becoming Stop).
    if (statusBar->hint().isNotEmpty())
        if (auto* under = getComponentAt (getMouseXYRelative()); under != nullptr && under != this)
            statusBar->setHint (HintWatcher::hintFor (under, this));
    repaint();
}

// ---- layout -----------------------------------------------------------------------------------------

void MainComponent::resized()
{
    // Comes first because it sets visibility and button texts, and the album layout measures those
    // texts.
    updateHeader();
    header->setBounds (0, 0, getWidth(), TabHeader::height);
    // The bar is taller than the space the body leaves for it by progressHeight, so that its top
    // strip lies over the lower edge of the body and the body does not move when a job starts.
    statusBar->setBounds (0,
                          getHeight() - StatusBar::height - StatusBar::progressHeight,
                          getWidth(),
                          StatusBar::height + StatusBar::progressHeight);

    const auto body = juce::Rectangle<int> (
        0, TabHeader::height, getWidth(), juce::jmax (0, getHeight() - TabHeader::height - StatusBar::height));
    startPage->setBounds (body);

    // Until a state is loaded the header, the status bar and the start page are all there is to
    // place.
    if (!doc.isLoaded())
        return;
    // Puts the panels where the mode wants them before either layout gives them bounds.
    tabPanels->place (doc.isSingle());
    if (doc.isSingle())
        layoutSingle (body);
    else
        layoutAlbum (body);
}

// Measures the texts here and leaves the arithmetic to TabLayout, which gets plain numbers and
// needs no components.
void MainComponent::layoutAlbum (juce::Rectangle<int> body)
{
    TabLayout::AlbumTexts texts;
    texts.playSection = textWidth (tracks->playSection.getButtonText(), 14.0f);
    texts.stop = textWidth (tracks->stop.getButtonText(), 14.0f);
    texts.joins = textWidth (tracks->joins.getButtonText(), 14.0f);
    texts.back = textWidth (tracks->back.getButtonText(), 14.0f);
    texts.introLabel = textWidth (tracks->introLabel().getText(), 14.0f);
    texts.inspectorWanted = tabPanels->inspectorWanted();
    const auto a = TabLayout::album (body, texts);
    player->setBounds (a.player);
    tabPanels->preview().setBounds (a.preview);
    tabPanels->inspector().setBounds (a.inspector);
    tracks->waveform().setBounds (a.waveform);
    tracks->viewport().setBounds (a.list);
    // The list takes its size from the viewport, so it follows once the viewport has its bounds.
    tracks->list().fitToViewport();
    tracks->playSection.setBounds (a.playSection);
    tracks->stop.setBounds (a.stop);
    tracks->joins.setBounds (a.joins);
    tracks->back.setBounds (a.back);
    tracks->introField().setBounds (a.introField);
    tracks->introLabel().setBounds (a.introLabel);
}

void MainComponent::layoutSingle (juce::Rectangle<int> body)
{
    // The video panel says how much height it wants, and the rest of the column is divided around
    // that.
    const auto s = TabLayout::single (body, tabPanels->video().preferredHeight());
    tracks->waveform().setBounds (s.waveform);
    tracks->playSection.setBounds (s.playSection);
    tracks->stop.setBounds (s.stop);
    tracks->fromStart.setBounds (s.fromStart);
    tracks->back.setBounds (s.back);
    tabPanels->highlight().setBounds (s.highlight);
    tabPanels->preview().setBounds (s.preview);
    tabPanels->video().setBounds (s.videoPanel);
}

// ---- painting -----------------------------------------------------------------------------------

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (background);

    // Body message while the first state loads.
    if (doc.source().isBound() && !doc.isLoaded())
    {
        // A queued job says that it waits and a running one that it works, each with its label;
        // with neither, the plain text stays.
        juce::String text = U ("불러오는 중…");
        if (jobs.isQueued())
            text = jobs.currentLabel() + U (" 대기 중…");
        else if (jobs.isRunning())
            text = jobs.currentLabel() + U (" 중…");
        g.setColour (grey);
        g.setFont (juce::Font (16.0f, juce::Font::bold));
        g.drawText (text,
                    0,
                    TabHeader::height,
                    getWidth(),
                    getHeight() - TabHeader::height - StatusBar::height,
                    juce::Justification::centred,
                    true);
    }
}

void MainComponent::visibilityChanged()
{
    tabPanels->preview().showingChanged(); // a tab shown again redraws what changed while it was hidden
    // The preview is told about hiding too, but the refreshes below matter only to a tab that is
    // shown.
    if (!isVisible())
        return;
    // The volume is shared, so another tab may have changed it while this one was hidden.
    statusBar->setVolume (shared.settings().previewVolume());
    if (!doc.source().isBound())
        startPage->refreshRecent();
}

void MainComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The settings changed, maybe in another tab: the ticks show what they hold now.
    header->setTicks (shared.settings().video(), shared.settings().shorts());
}

// ---- the state and the current track ----------------------------------------------------------------

void MainComponent::stateLoaded()
{
    // A job can end without a loaded document, so each step that reads the model asks for this
    // first. The views are filled, then laid out, and the listeners hear of it at the end.
    const bool loaded = doc.isLoaded();
    if (loaded)
    {
        tracks->reset();
        tabPanels->load (doc.model());
        video->showCover (doc.model().facts.cover);
        // The player plays the WAV: its marks are the WAV's own track changes, not the video's, which
        // start after the intro cards.
        const auto& facts = doc.model().facts;
        // Without a rendered WAV the player gets an empty file, which gives it a length of 0 and
        // puts its hint in place of the bar.
        if (facts.demoWav != juce::File())
            player->setSource (facts.demoWav, facts.playerMarks());
        else
            player->setSource ({}, {});
    }
    // Runs in both cases, since a failed load also changes what the tab shows.
    resized();

    if (loaded)
    {
        // Compared before showTrack, which overwrites shownRow with the current row; afterwards
        // the two would be equal and the move would go unnoticed.
        const bool moved = doc.current() != shownRow;
        showTrack();
        if (moved && onSelectionChanged)
            onSelectionChanged();
        video->stateLoaded();
    }
    repaint();

    // Offered once for each newly loaded album: the source is remembered, so loading the same one
    // again after a job does not open the pages a second time.
    if (loaded && doc.mode() == Mode::album && doc.source().source != lastSetupSource)
    {
        lastSetupSource = doc.source().source;
        if (onSetupPages)
            onSetupPages();
    }
    if (onStateLoaded)
        onStateLoaded();
    if (loaded)
        publish->tell (&TabListener::tabStateLoaded);
}

void MainComponent::selectTrack (int index)
{
    // An index outside the list is ignored, so callers may pass a row without checking it.
    if (!doc.isLoaded() || !juce::isPositiveAndBelow (index, doc.model().numTracks()))
        return;
    // The track is shown even if it was current already, but the video and the outside hear only
    // of a real change.
    const bool changed = doc.select (index);
    showTrack();
    if (changed)
        video->trackChanged();
    if (changed && onSelectionChanged)
        onSelectionChanged();
}

void MainComponent::showTrack()
{
    // Remembers the row on show, so that stateLoaded can tell whether a new state has moved it.
    shownRow = doc.current();
    tracks->show();
    updateHeader();
}

// ---- binding ----------------------------------------------------------------------------------------

void MainComponent::openTarget (const juce::File& src,
                                const juce::File& project,
                                const juce::var& pending,
                                const juce::File& out)
{
    // The tab keeps its present tracks and sound until recipes.open runs the callback. Only then
    // is the old content cleared and the project bound, and the last step lays out the tab for the
    // new source.
    juce::Component::SafePointer<MainComponent> self (this);
    recipes.open (TabSource::bind (src, out, shared.props.get()),
                  pending,
                  project,
                  [self, project]
                  {
                      if (self == nullptr)
                          return;
                      self->play->stop();
                      self->tracks->reset();
                      self->tabProject->bound (project);
                      self->resized();
                  });
}

void MainComponent::chooseOutDir()
{
    // Without a source there is no output folder to change.
    if (!doc.source().isBound())
        return;
    juce::Component::SafePointer<MainComponent> self (this);
    tabChoosers->outputFolder (doc.source().outDir,
                               [self] (const juce::File& dir)
                               {
                                   if (self != nullptr)
                                       self->useOutDir (dir);
                               });
}

// A refused folder leaves the document and the layout as they were and only names the tab that
// uses it.
void MainComponent::useOutDir (const juce::File& dir)
{
    // Two tabs in one output folder would share one work folder, each reading what the other wrote.
    if (shared.workFolderUser)
        if (const auto other = shared.workFolderUser (dir, this); other.isNotEmpty())
        {
            statusBar->setResult (U ("이 결과 폴더는 다른 탭이 쓰는 중") + ": " + other, amber);
            return;
        }
    juce::Component::SafePointer<MainComponent> self (this);
    recipes.useOutDir (dir,
                       shared.props.get(),
                       [self]
                       {
                           // The header shows the output folder, so the layout runs again once the
                           // change is through.
                           if (self != nullptr)
                               self->resized();
                       });
}

void MainComponent::openProject (const juce::File& f)
{
    // A project brings its own source and state through TabProject; any other file or folder is
    // bound directly, with no package, pending state or output folder given.
    if (project::looksLikeProject (f))
        tabProject->openProjectFile (f);
    else
        openTarget (f, {}, {}, {});
}

// ---- drops --------------------------------------------------------------------------------------

void MainComponent::filesDropped (const juce::StringArray& files, int, int)
{
    // juce::File needs an absolute path, so a drop of anything else, such as a link's text, is
    // ignored.
    if (files.isEmpty() || !juce::File::isAbsolutePath (files[0]))
        return;
    // Only the first item counts. It is tried as a cover, then as a project, then as something to
    // open; an image dropped before a document is loaded falls through to the last step.
    const juce::File f (files[0]);

    if (f.existsAsFile() && StyleFiles::isCoverImage (f) && doc.isLoaded())
    {
        video->setCover (f);
        return;
    }

    if (project::looksLikeProject (f))
    {
        if (shared.openProjectFile)
            shared.openProjectFile (f);
        return;
    }

    // A folder or an audio file is opened itself, and any other file stands for its folder:
    // "album/notes.txt" opens "album".
    const bool itself = f.isDirectory() || (f.existsAsFile() && f.hasFileExtension (protocol::audioExtensionList));
    tabChoosers->open (itself ? f : f.getParentDirectory());
}

// ---- timer ----------------------------------------------------------------------------------------

void MainComponent::timerCallback()
{
    // Playback is served on each tick, the autosave only where it is switched on for the timer.
    play->tick();
    if (autoSaveOnTimer)
        jobs.autoSaveTick();

    // The timer ends once playback is idle, no edit is waiting to be saved and no job is busy.
    // Whatever starts one of these again has to call ensureTimer.
    if (jobs.isRunning())
        statusBar->setJob (jobs.progress(), jobs.jobStart()); // the elapsed time
    else if (play->isIdle() && !doc.hasUnsavedEdits() && !jobs.isBusy())
        stopTimer();
}

void MainComponent::ensureTimer()
{
    // Starting a running timer would reset its countdown, so frequent calls could hold back the
    // next tick.
    if (!isTimerRunning())
        startTimerHz (timerHz);
}
} // namespace elvane
