#include "tab/MainComponent.h"

#include "platform/Platform.h"
#include "project/Package.h"
#include "project/Recent.h"
#include "protocol/OutputKinds.h"
#include "protocol/StateMembers.h"
#include "tab/AudioPanel.h"
#include "tab/ElvanePlayer.h"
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

MainComponent::MainComponent (Shared& s) : shared (s), jobs (s, doc, this), recipes (jobs, doc)
{
    setOpaque (true);
    buildHeader();
    buildStatusBar();
    buildBody();

    auto watcher = std::make_unique<HintWatcher> (*this, *header);
    watcher->enabled = [this] { return shared.tooltips(); };
    watcher->show = [this] (const juce::String& text) { setHint (text); };
    watcher->acted = [this]
    {
        if (statusBar != nullptr)
            statusBar->releaseResult();
    };
    hintWatcher = std::move (watcher);

    wireDocument();
    wireJobs();
    wireProject();

    if (cliPrefix().isEmpty())
    {
        setStatus (U ("elvane CLI를 찾을 수 없음 — 번들이 없으면 uv 설치 필요"), red);
        startPage->setNotice (U ("elvane CLI를 찾을 수 없음 — 번들이 없으면 uv 설치 필요"));
    }
    else
        setStatus (U ("Elvane를 만들지, 음악 비주얼 영상을 만들지 선택"), grey);

    if (auto* p = shared.props.get())
        p->addChangeListener (this);
    setSize (1280, 820);
    startTimerHz (timerHz);
}

void MainComponent::buildHeader()
{
    header = std::make_unique<TabHeader>();
    header->onMenu = [this] { showMenu(); };
    header->onJobs = [this]
    {
        if (onShowJobs)
            onShowJobs();
    };
    header->onAnalyse = [this] { analyze (false); };
    header->onRender = [this]
    {
        if (isBusy())
            stopJob();
        else if (getMode() == Mode::single)
            make ("all");
        else
            render (header->videoTicked());
    };
    header->onCredits = [this]
    {
        if (shared.showCredits)
            shared.showCredits();
    };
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
        if (getOutDir().isDirectory())
            elvaneReveal (getOutDir().getFullPathName().toRawUTF8());
    };
    statusBar->setVolume (shared.settings().previewVolume());
    statusBar->onVolume = [this] (double v) { shared.setVolume ((float) v); };
    addAndMakeVisible (*statusBar);
}

void MainComponent::buildBody()
{
    playSectionButton.setTooltip (U ("페이드 들어오는 지점부터 구간 끝까지 원곡 재생"));
    playSectionButton.onClick = [this] { playSegment(); };
    stopButton.setButtonText (U ("■ 정지"));
    stopButton.onClick = [this] { stopPlayback(); };
    joinsButton.setButtonText (U ("이음매 듣기"));
    joinsButton.setTooltip (U ("이 곡 앞뒤 이음매를 실제 렌더해서 재생"));
    joinsButton.onClick = [this] { playPreview(); };
    fromStartButton.setButtonText (U ("처음부터 듣기"));
    fromStartButton.setTooltip (U ("곡을 처음부터 재생"));
    fromStartButton.onClick = [this] { playWhole(); };
    for (auto* b : { &playSectionButton, &stopButton, &joinsButton, &fromStartButton })
        addChildComponent (*b);

    choosers = std::make_unique<TabChoosers> (shared, [this] (const juce::File& f) { openProject (f); });
    tracks = std::make_unique<TabTrackViews> (*this, shared.formats, doc);
    tracks->onSelect = [this] (int row) { selectTrack (row); };
    tracks->onPlayFrom = [this] (const juce::File& f, double seconds) { playFile (f, seconds, -1.0); };
    tracks->canReorder = [this] { return !isBusy(); };
    tracks->busy = [this] { return isBusy(); };
    backButton.setButtonText (U ("후보로 되돌리기"));
    backButton.onClick = [this] { doc.backToCandidate(); };
    addChildComponent (backButton);

    panels = std::make_unique<TabPanels> (*this);
    panels->onEdited = [this] { panelsEdited(); };
    videoSide = std::make_unique<TabVideo> (doc, *panels, *choosers, shared, onShowVideo);
    videoSide->onStatus = [this] (const juce::String& text, juce::Colour colour) { setStatus (text, colour); };
    publish = std::make_unique<TabPublishing> (doc, jobs, *panels, *choosers, *videoSide);
    publish->onStatus = [this] (const juce::String& text, juce::Colour colour) { setStatus (text, colour); };
    publish->onResult = [this] (const juce::String& text, juce::Colour colour) { setResult (text, colour); };
    publish->questionParent = this;
    publish->lookAndFeel = &shared.laf;

    player = std::make_unique<ElvanePlayer> (shared);
    addChildComponent (*player);
    playback = std::make_unique<TabPlayback> (shared, this, doc, tracks->waveform(), *player);
    playback->onStatus = [this] (const juce::String& text, juce::Colour colour) { setStatus (text, colour); };
    playback->onStarted = [this] { ensureTimer(); };

    startPage = std::make_unique<StartPage>();
    startPage->onChooseAlbum = [this] { chooseAlbum(); };
    startPage->onChooseFile = [this] { chooseFile(); };
    startPage->onChooseLang = [this] (Lang l)
    {
        if (shared.chooseLang)
            shared.chooseLang (l);
    };
    startPage->markedLang = [this] { return shared.savedLang(); };
    startPage->recent = [this]
    { return shared.persistent ? project::Recent::list (shared.settings()) : juce::StringArray(); };
    startPage->onOpenRecent = [this] (const juce::File& f)
    {
        if (shared.openProjectFile)
            shared.openProjectFile (f);
        else
            openProjectFile (f);
    };
    startPage->onOpenProject = [this]
    {
        if (shared.chooseProjectFile)
            shared.chooseProjectFile();
    };
    addAndMakeVisible (*startPage);
}

void MainComponent::wireProject()
{
    tabProject = std::make_unique<TabProject> (shared, doc, jobs);
    tabProject->onStatus = [this] (const juce::String& text, juce::Colour colour) { setStatus (text, colour); };
    tabProject->onResult = [this] (const juce::String& text, juce::Colour colour) { setResult (text, colour); };
    tabProject->onChanged = [this] { repaint(); };
    tabProject->bind =
        [this] (const juce::File& src, const juce::File& package, const juce::var& pending, const juce::File& out)
    { openTarget (src, package, pending, out); };
    recipes.onProjectLoaded = [this] { tabProject->loaded(); };
    recipes.onProjectFailed = [this] (const juce::String& why) { tabProject->restoreFailed (why); };
}

MainComponent::~MainComponent()
{
    if (auto* p = shared.props.get())
        p->removeChangeListener (this);
    if (auto* q = existingQuestion.getComponent())
        delete q; // its answer would have nothing to act on
    hintWatcher.reset();
    stopTimer();
    playback.reset(); // stops and gives the output back
}

void MainComponent::wireDocument()
{
    doc.busy = [this] { return jobs.isBusy(); };
    doc.onStatus = [this] (const juce::String& text, juce::Colour colour) { setStatus (text, colour); };
    doc.onPending = [this] { ensureTimer(); };
    doc.onTracksWillChange = [this] { stopPlayback(); };
    doc.onTracksChanged = [this] { tracks->tracksChanged(); };
    doc.onReplaced = [this]
    {
        tracks->reset();
        panels->load (model());
    };
    doc.onNamesSwapped = [this]
    {
        panels->video().load (doc.model()); // it shows the names
        tracks->list().repaint();
    };
    doc.onCurrentMoved = [this]
    {
        videoSide->trackChanged();
        if (onSelectionChanged)
            onSelectionChanged();
    };
    doc.onEdited = [this]
    {
        tracks->list().fitToViewport(); // removals and restores change the number of rows
        tracks->list().repaint();
        showTrack();
        videoSide->edited();
        if (onEdited)
            onEdited();
        tellListeners (&TabListener::tabEdited);
    };
}

void MainComponent::wireJobs()
{
    jobs.onStatus = [this] (const juce::String& text, juce::Colour colour) { setStatus (text, colour); };
    jobs.onChanged = [this]
    {
        resized();
        if (jobRunning())
            ensureTimer(); // the bar and the elapsed time move with the timer, which may have stopped
    };
    jobs.onLoaded = [this] { stateLoaded(); };
    jobs.onAskExisting = [this] (const juce::var& files) { askExisting (files); };
    recipes.onStatus = [this] (const juce::String& text, juce::Colour colour) { setStatus (text, colour); };
    recipes.onStopPlayback = [this] { stopPlayback(); };
}

// ---- status and header ------------------------------------------------------------------------------

void MainComponent::setStatus (const juce::String& text, juce::Colour colour) { statusBar->setStatus (text, colour); }
void MainComponent::setResult (const juce::String& text, juce::Colour colour) { statusBar->setResult (text, colour); }
const juce::String& MainComponent::getStatusText() const noexcept { return statusBar->statusText(); }
juce::Colour MainComponent::getStatusColour() const noexcept { return statusBar->statusColour(); }
void MainComponent::setHint (const juce::String& text) { statusBar->setHint (text); }
const juce::String& MainComponent::getHint() const noexcept { return statusBar->hint(); }
void MainComponent::setJobsCount (int n) { header->setJobsCount (n); }

juce::Rectangle<int> MainComponent::jobsButtonBounds() const
{
    return header->jobsButton().getBounds() + header->getPosition();
}

juce::String MainComponent::getTooltip() { return header->getTooltip(); }

void MainComponent::updateHeader() { applyControls (TabControls::compute (TabControls::Input::of (doc, jobs))); }

void MainComponent::applyControls (const TabControls& c)
{
    header->setSource (getSource(), getMode(), getOutDir(), hasPackage() ? projectName() : juce::String());
    header->apply (c);
    statusBar->apply (c);
    statusBar->setJob (jobs.progress(), jobs.isRunning() ? jobs.jobStart() : 0.0);

    show (*startPage, c.startPage);
    show (tracks->waveform(), c.waveform);
    show (tracks->viewport(), c.trackList);
    show (panels->inspector(), c.inspector);
    show (*player, c.player);
    show (panels->preview(), c.previewPane);
    show (panels->highlight(), c.highlightPanel);
    if (panels->videoIsChild())
        show (panels->video(), c.videoPanel);
    if (panels->audioIsChild())
        panels->audio().setVisible (false);

    playSectionButton.setButtonText (c.playSection.text);
    show (playSectionButton, c.playSection);
    show (stopButton, c.stop);
    show (joinsButton, c.joins);
    show (backButton, c.back);
    show (fromStartButton, c.fromStart);
    tracks->introLabel().setVisible (c.intro.visible);
    tracks->introField().setVisible (c.intro.visible);

    // A button under the pointer may have just changed its tooltip (Render becoming Stop).
    if (getHint().isNotEmpty())
        if (auto* under = getComponentAt (getMouseXYRelative()); under != nullptr && under != this)
            setHint (HintWatcher::hintFor (under, this));
    repaint();
}

// ---- layout -----------------------------------------------------------------------------------------

void MainComponent::resized()
{
    updateHeader();
    header->setBounds (0, 0, getWidth(), TabHeader::height);
    statusBar->setBounds (0,
                          getHeight() - StatusBar::height - StatusBar::progressHeight,
                          getWidth(),
                          StatusBar::height + StatusBar::progressHeight);

    const auto body = juce::Rectangle<int> (
        0, TabHeader::height, getWidth(), juce::jmax (0, getHeight() - TabHeader::height - StatusBar::height));
    startPage->setBounds (body);

    if (!isLoaded())
        return;
    placePanels();
    if (getMode() == Mode::single)
        layoutSingle (body);
    else
        layoutAlbum (body);
}

void MainComponent::layoutAlbum (juce::Rectangle<int> body)
{
    TabLayout::AlbumTexts texts;
    texts.playSection = textWidth (playSectionButton.getButtonText(), 14.0f);
    texts.stop = textWidth (stopButton.getButtonText(), 14.0f);
    texts.joins = textWidth (joinsButton.getButtonText(), 14.0f);
    texts.back = textWidth (backButton.getButtonText(), 14.0f);
    texts.introLabel = textWidth (tracks->introLabel().getText(), 14.0f);
    texts.inspectorWanted = panels->inspectorWanted();
    const auto a = TabLayout::album (body, texts);
    player->setBounds (a.player);
    panels->preview().setBounds (a.preview);
    panels->inspector().setBounds (a.inspector);
    tracks->waveform().setBounds (a.waveform);
    tracks->viewport().setBounds (a.list);
    tracks->list().fitToViewport();
    playSectionButton.setBounds (a.playSection);
    stopButton.setBounds (a.stop);
    joinsButton.setBounds (a.joins);
    backButton.setBounds (a.back);
    tracks->introField().setBounds (a.introField);
    tracks->introLabel().setBounds (a.introLabel);
}

void MainComponent::layoutSingle (juce::Rectangle<int> body)
{
    const auto s = TabLayout::single (body, panels->video().preferredHeight());
    tracks->waveform().setBounds (s.waveform);
    playSectionButton.setBounds (s.playSection);
    stopButton.setBounds (s.stop);
    fromStartButton.setBounds (s.fromStart);
    backButton.setBounds (s.back);
    panels->highlight().setBounds (s.highlight);
    panels->preview().setBounds (s.preview);
    panels->video().setBounds (s.videoPanel);
}

// ---- panels and the inspector ---------------------------------------------------------------

void MainComponent::placePanels()
{
    if (isLoaded())
        panels->place (getMode() == Mode::single);
}

void MainComponent::setInspectorPages (std::unique_ptr<juce::Component> cards,
                                       std::unique_ptr<juce::Component> youtube,
                                       std::function<int (int)> cardsHeight,
                                       std::function<int (int)> youtubeHeight)
{
    panels->setPages (std::move (cards), std::move (youtube), std::move (cardsHeight), std::move (youtubeHeight));
}

const juce::StringArray& MainComponent::getPreviewKinds() const noexcept { return panels->previewKinds(); }
InspectorTabs& MainComponent::getInspector() noexcept { return panels->inspector(); }

void MainComponent::panelsEdited()
{
    if (!isLoaded())
        return;
    panels->store (model(), getMode() == Mode::single);
    markDirty();
}

// ---- painting -----------------------------------------------------------------------------------

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (background);

    // Body message while the first state loads.
    if (getSource() != juce::File() && !isLoaded())
    {
        juce::String text = U ("불러오는 중…");
        if (isQueued())
            text = getCurrentLabel() + U (" 대기 중…");
        else if (jobRunning())
            text = getCurrentLabel() + U (" 중…");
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
    panels->preview().showingChanged(); // a tab shown again redraws what changed while it was hidden
    if (!isVisible())
        return;
    statusBar->setVolume (shared.settings().previewVolume());
    if (getSource() == juce::File())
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
    const bool loaded = isLoaded();
    if (loaded)
    {
        tracks->reset();
        panels->load (model());
        videoSide->showCover (model().state);
        namespace member = protocol::state;
        const auto wav = model().state.getProperty (member::outputs, {}).getProperty (member::outputWav, {}).toString();
        if (juce::File::isAbsolutePath (wav))
        {
            // The player plays the WAV: its marks are the WAV's own track changes, not the video's, which
            // start after the intro cards.
            auto marks = model().state.getProperty (member::demoTimestamps, {}).toString();
            if (marks.isEmpty())
                marks = model().state.getProperty (member::timestamps, {}).toString();
            player->setSource (juce::File (wav), marks);
        }
        else
            player->setSource ({}, {});
    }
    resized();

    if (loaded)
    {
        const bool moved = doc.current() != shownRow;
        showTrack();
        if (moved && onSelectionChanged)
            onSelectionChanged();
        videoSide->stateLoaded();
    }
    repaint();

    if (loaded && getMode() == Mode::album && getSource() != lastSetupSource)
    {
        lastSetupSource = getSource();
        if (onSetupPages)
            onSetupPages();
    }
    if (onStateLoaded)
        onStateLoaded();
    if (loaded)
        tellListeners (&TabListener::tabStateLoaded);
}

void MainComponent::tellListeners (void (TabListener::*what)())
{
    const auto now = listeners;
    for (auto* l : now)
        if (listeners.contains (l))
            (l->*what)();
}

void MainComponent::selectTrack (int index)
{
    if (!isLoaded() || !juce::isPositiveAndBelow (index, model().numTracks()))
        return;
    const bool changed = doc.select (index);
    showTrack();
    if (changed)
        videoSide->trackChanged();
    if (changed && onSelectionChanged)
        onSelectionChanged();
}

void MainComponent::showTrack()
{
    shownRow = doc.current();
    tracks->show();
    updateHeader();
}

void MainComponent::commitIntro() { doc.setIntro (tracks->introField().getText()); }
TrackList* MainComponent::getTrackList() const noexcept { return &tracks->list(); }
WaveformView* MainComponent::getWaveform() const noexcept { return &tracks->waveform(); }
juce::TextEditor& MainComponent::getIntroField() noexcept { return tracks->introField(); }

void MainComponent::restoreDeleted (const juce::String& name)
{
    if (doc.restoreDeleted (name))
        analyze (false);
}

void MainComponent::showTrackMenu (int index) { tracks->showMenu (index); }

// ---- menus and choosers -----------------------------------------------------------------------------

juce::PopupMenu MainComponent::buildMenu()
{
    auto state = TabMenu::State::of (doc, jobs, shared);
    state.canExportAe = canExportAe (protocol::toName (protocol::OutputKind::single));
    state.projectSaving = tabProject->isSaving();
    return TabMenu::build (state);
}

void MainComponent::showMenu()
{
    juce::Component::SafePointer<MainComponent> self (this);
    buildMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&header->menuButton()),
                               [self] (int id)
                               {
                                   if (self != nullptr && id != 0)
                                       self->menuChosen (id);
                               });
}

void MainComponent::menuChosen (int id) { TabMenu::choose (id, *this); }

void MainComponent::chooseAlbum() { choosers->album (getBrowseDir()); }
void MainComponent::chooseFile() { choosers->audioFile (getBrowseDir()); }
void MainComponent::chooseAlbums() { choosers->albums (getBrowseDir()); }

// ---- drops --------------------------------------------------------------------------------------

void MainComponent::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty() || !juce::File::isAbsolutePath (files[0]))
        return;
    const juce::File f (files[0]);

    if (f.existsAsFile() && StyleFiles::isCoverImage (f) && isLoaded())
    {
        setCover (f);
        return;
    }

    if (project::looksLikeProject (f))
    {
        if (shared.openProjectFile)
            shared.openProjectFile (f);
        return;
    }

    const bool itself = f.isDirectory() || (f.existsAsFile() && f.hasFileExtension (audioExtensions()));
    choosers->open (itself ? f : f.getParentDirectory());
}

// ---- timer ----------------------------------------------------------------------------------------

void MainComponent::timerCallback()
{
    playback->tick();
    if (autoSaveOnTimer)
        autoSaveTick();

    if (jobRunning())
        statusBar->setJob (jobs.progress(), jobs.jobStart()); // the elapsed time
    else if (playback->isIdle() && !hasUnsavedEdits() && !isBusy())
        stopTimer();
}

void MainComponent::ensureTimer()
{
    if (!isTimerRunning())
        startTimerHz (timerHz);
}
} // namespace elvane
