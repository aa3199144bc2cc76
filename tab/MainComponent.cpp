#include "tab/MainComponent.h"

#include "app/Shared.h"
#include "app/applog/AppLog.h"
#include "app/brand/Brand.h"
#include "tab/AudioPanel.h"
#include "tab/ElvanePlayer.h"
#include "tab/FilePlayer.h"
#include "tab/HighlightPanel.h"
#include "tab/HintWatcher.h"
#include "tab/InspectorTabs.h"
#include "tab/StatusBar.h"
#include "tab/StatusColours.h"
#include "tab/TabControls.h"
#include "tab/TabHeader.h"
#include "tab/TabMenu.h"
#include "tab/TrackList.h"
#include "tab/TrackMenu.h"
#include "tab/WaveformView.h"
#include "tool/CliProcess.h"

namespace elvane
{
const juce::Colour MainComponent::grey = status::info, MainComponent::amber = status::attention,
                   MainComponent::red = status::failure, MainComponent::green = status::finished;

namespace
{
const juce::Colour background { 0xff0e0e0e };
constexpr int timerHz = 20;
/** The playhead moves on screen only by more than this (seconds). */
constexpr double playheadStep = 0.02;

int textWidth (const juce::String& text, float size)
{
    return juce::roundToInt (std::ceil (juce::Font (size).getStringWidthFloat (text)));
}

bool looksLikeProject (const juce::File& f)
{
    return f.hasFileExtension ("elvpack") || (f.isDirectory() && f.getChildFile ("project.json").existsAsFile());
}

/** Stands in for a view that arrives later (the start page, the inline preview). */
struct EmptyView : juce::Component
{
    explicit EmptyView (bool filled) : fill (filled) { }
    void paint (juce::Graphics& g) override
    {
        if (fill)
        {
            g.setColour (juce::Colour (0xff161616));
            g.fillRoundedRectangle (getLocalBounds().toFloat(), 10.0f);
        }
    }
    bool fill;
};

bool setting (const Shared& s, const char* key, bool fallback)
{
    return s.props == nullptr ? fallback : s.props->getBoolValue (key, fallback);
}

void show (juce::Component& c, const TabControls::Control& state)
{
    c.setVisible (state.visible);
    c.setEnabled (state.enabled);
}
} // namespace

MainComponent::MainComponent (Shared& s) : shared (s), jobs (s, doc, this)
{
    setOpaque (true);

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
    header->setTicks (setting (shared, "video", true), setting (shared, "shorts", false));
    header->onTicks = [this] (bool video, bool shorts)
    {
        if (auto* p = shared.props.get())
        {
            p->setValue ("video", video);
            p->setValue ("shorts", shorts);
        }
    };
    addAndMakeVisible (*header);

    statusBar = std::make_unique<StatusBar>();
    statusBar->onOutFolder = [this]
    {
        if (getOutDir().isDirectory())
            getOutDir().revealToUser();
    };
    statusBar->setVolume (shared.props != nullptr ? shared.props->getDoubleValue ("previewVolume", 0.7) : 0.7);
    statusBar->onVolume = [this] (double v) { shared.setVolume ((float) v); };
    addAndMakeVisible (*statusBar);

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

    preview = std::make_unique<FilePlayer> (shared, this);
    buildTrackViews();

    audioPanel = std::make_unique<AudioPanel>();
    highlightPanel = std::make_unique<HighlightPanel>();
    videoPanel = std::make_unique<Panel> (U ("영상"));
    for (Panel* p : { (Panel*) audioPanel.get(), (Panel*) highlightPanel.get(), videoPanel.get() })
    {
        p->onChange = [this] { panelsEdited(); };
        addChildComponent (*p);
    }

    inspector = std::make_unique<InspectorTabs>();
    inspector->onChange = [this] (int page) { inspectorPageChanged (page); };
    addChildComponent (*inspector);

    player = std::make_unique<ElvanePlayer> (shared);
    addChildComponent (*player);

    previewPane = std::make_unique<EmptyView> (true);
    addChildComponent (*previewPane);
    startPage = std::make_unique<EmptyView> (false);
    addAndMakeVisible (*startPage);

    auto watcher = std::make_unique<HintWatcher> (*this, *header);
    watcher->enabled = [this] { return shared.tooltips(); };
    watcher->show = [this] (const juce::String& text) { setHint (text); };
    hintWatcher = std::move (watcher);

    wireDocument();
    wireJobs();

    if (cliPrefix().isEmpty())
        setStatus (U ("elvane CLI를 찾을 수 없음 — 번들이 없으면 uv 설치 필요"), red);
    else
        setStatus (U ("Elvane를 만들지, 음악 비주얼 영상을 만들지 선택"), grey);

    if (auto* p = shared.props.get())
        p->addChangeListener (this);
    setSize (1280, 820);
    startTimerHz (timerHz);
}

MainComponent::~MainComponent()
{
    if (auto* p = shared.props.get())
        p->removeChangeListener (this);
    if (auto* q = existingQuestion.getComponent())
        delete q; // its answer would have nothing to act on
    hintWatcher.reset();
    stopTimer();
    stopPlayback();
    // The inspector only shows the pages; they are owned here and leave it first.
    if (inspector != nullptr)
        inspector->setPages ({});
}

void MainComponent::wireDocument()
{
    doc.busy = [this] { return jobs.isBusy(); };
    doc.onStatus = [this] (const juce::String& text, juce::Colour colour) { setStatus (text, colour); };
    doc.onPending = [this] { ensureTimer(); };
    doc.onTracksWillChange = [this] { stopPlayback(); };
    doc.onTracksChanged = [this]
    {
        trackList->clearSelection();
        trackList->setCurrent (doc.current());
        if (doc.current() < 0)
            waveform->setTrack ({}, {}, Model::crossfade ({}), Model::sectionLength ({}), false);
    };
    doc.onReplaced = [this]
    {
        trackList->endEdit (false);
        trackList->clearSelection();
        trackList->setModel (&doc.model());
        trackList->setCurrent (doc.current());
        trackList->fitToViewport();
        loadPanels();
    };
    doc.onNamesSwapped = [this]
    {
        videoPanel->load (doc.model()); // it shows the names
        trackList->repaint();
    };
    doc.onCurrentMoved = [this]
    {
        if (onSelectionChanged)
            onSelectionChanged();
    };
    doc.onEdited = [this]
    {
        trackList->fitToViewport(); // removals and restores change the number of rows
        trackList->repaint();
        showTrack();
        if (onEdited)
            onEdited();
    };
}

void MainComponent::wireJobs()
{
    jobs.onStatus = [this] (const juce::String& text, juce::Colour colour) { setStatus (text, colour); };
    jobs.onChanged = [this] { resized(); };
    jobs.onLoaded = [this] { stateLoaded(); };
    jobs.onAskExisting = [this] (const juce::var& files) { askExisting (files); };
    jobs.onStopPlayback = [this] { stopPlayback(); };
}

// ---- status and header ------------------------------------------------------------------------------

void MainComponent::setStatus (const juce::String& text, juce::Colour colour) { statusBar->setStatus (text, colour); }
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
    header->setSource (getSource(), getMode(), getOutDir());
    header->apply (c);
    statusBar->apply (c);
    statusBar->setJob (jobs.progress(), jobs.isRunning() ? jobs.jobStart() : 0.0);

    show (*startPage, c.startPage);
    show (*waveform, c.waveform);
    show (*listViewport, c.trackList);
    show (*inspector, c.inspector);
    show (*player, c.player);
    show (*previewPane, c.previewPane);
    show (*highlightPanel, c.highlightPanel);
    if (videoPanel->getParentComponent() == this)
        show (*videoPanel, c.videoPanel);
    if (audioPanel->getParentComponent() == this)
        audioPanel->setVisible (false);

    playSectionButton.setButtonText (c.playSection.text);
    show (playSectionButton, c.playSection);
    show (stopButton, c.stop);
    show (joinsButton, c.joins);
    show (backButton, c.back);
    show (fromStartButton, c.fromStart);
    introLabel.setVisible (c.intro.visible);
    introField.setVisible (c.intro.visible);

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
    auto area = body.reduced (12);
    player->setBounds (area.removeFromBottom (juce::jmin (44, area.getHeight())));
    area.removeFromBottom (10);

    auto right = area.removeFromRight (juce::jmin (432, juce::jmax (0, (area.getWidth() - 12) / 2)));
    area.removeFromRight (12);
    previewPane->setBounds (right.removeFromBottom (juce::jmin (278, right.getHeight())));
    right.removeFromBottom (12);
    inspector->setBounds (right);

    auto left = area;
    auto row = left.removeFromBottom (juce::jmin (32, left.getHeight()));
    left.removeFromBottom (8);
    waveform->setBounds (left.removeFromBottom (juce::jmin (168, left.getHeight())));
    left.removeFromBottom (12);
    listViewport->setBounds (left);
    trackList->fitToViewport();

    struct Button
    {
        juce::Button* b;
        int min;
    };
    for (auto [b, min] : { Button { &playSectionButton, 110 },
                           Button { &stopButton, 72 },
                           Button { &joinsButton, 110 },
                           Button { &backButton, 120 } })
    {
        const int w = juce::jmin (row.getWidth(), juce::jmax (min, textWidth (b->getButtonText(), 14.0f) + 28));
        b->setBounds (row.removeFromLeft (w));
        row.removeFromLeft (8);
    }
    introField.setBounds (row.removeFromRight (juce::jmin (70, row.getWidth())));
    row.removeFromRight (6);
    introLabel.setBounds (
        row.removeFromRight (juce::jmin (row.getWidth(), textWidth (introLabel.getText(), 14.0f) + 12)));
}

void MainComponent::layoutSingle (juce::Rectangle<int> body)
{
    auto area = body.reduced (16);
    const int waveHeight = juce::jmin (area.getHeight(), juce::jmax (220, juce::roundToInt (area.getHeight() * 0.46)));
    waveform->setBounds (area.removeFromTop (waveHeight));
    area.removeFromTop (12);

    auto row = area.removeFromTop (juce::jmin (32, area.getHeight()));
    struct Button
    {
        juce::Button* b;
        int width;
    };
    for (auto [b, w] : { Button { &playSectionButton, 140 },
                         Button { &stopButton, 80 },
                         Button { &fromStartButton, 120 },
                         Button { &backButton, 130 } })
    {
        b->setBounds (row.removeFromLeft (juce::jmin (w, row.getWidth())));
        row.removeFromLeft (8);
    }
    row.removeFromLeft (12); // 20 in all after the last button
    highlightPanel->setBounds (row);

    area.removeFromTop (8);
    const int half = area.getWidth() / 2;
    previewPane->setBounds (area.withWidth (juce::jmax (0, half - 8)));
    videoPanel->setBounds (area.withTrimmedLeft (half + 8));
}

// ---- panels and the inspector ---------------------------------------------------------------

void MainComponent::placePanels()
{
    if (!isLoaded())
        return;

    if (getMode() == Mode::single)
    {
        const juce::StringArray singleKinds { "single", "shorts", "thumb_single" };
        if (videoPanel->getParentComponent() != this)
        {
            inspector->setPages ({});
            for (Panel* p : { (Panel*) audioPanel.get(), videoPanel.get() })
            {
                p->setPageLook (false);
                addChildComponent (*p);
            }
            audioPanel->setVisible (false); // this mode shows the highlight panel instead
            videoPanel->setVisible (true);
        }
        if (previewKinds != singleKinds)
            showPreviewKinds (singleKinds, 300);
        return;
    }

    if (audioPanel->getParentComponent() != this && videoPanel->getParentComponent() != this)
        return;
    audioPanel->setPageLook (true);
    videoPanel->setPageLook (true);
    showPages (cardsPage.get(), youtubePage.get());
    showPreviewKinds ({ "elvane", "shorts", "thumb" }, 300);
}

void MainComponent::showPages (juce::Component* cards, juce::Component* youtube)
{
    auto audioHeight = [p = audioPanel.get()] (int) { return p->preferredHeight() + 24; };
    auto videoHeight = [p = videoPanel.get()] (int) { return p->preferredHeight() + 24; };
    inspector->setPages ({ { U ("오디오"), audioPanel.get(), audioHeight },
                           { U ("영상"), videoPanel.get(), videoHeight },
                           { U ("인트로·엔딩"), cards, cardsHeight },
                           { U ("설명란"), youtube, youtubeHeight } });
}

void MainComponent::setInspectorPages (std::unique_ptr<juce::Component> cards,
                                       std::unique_ptr<juce::Component> youtube,
                                       std::function<int (int)> cardsH,
                                       std::function<int (int)> youtubeH)
{
    const bool inInspector = inspector->getNumPages() == 4;
    cardsHeight = std::move (cardsH);
    youtubeHeight = std::move (youtubeH);
    // The new pages replace the old ones in the inspector before the old views are deleted.
    if (inInspector)
        showPages (cards.get(), youtube.get());
    cardsPage = std::move (cards);
    youtubePage = std::move (youtube);
}

void MainComponent::showPreviewKinds (const juce::StringArray& kinds, int /*delayMs*/)
{
    // The inline preview takes these kinds and renders after the delay once it exists.
    previewKinds = kinds;
}

void MainComponent::inspectorPageChanged (int page)
{
    if (getMode() == Mode::single)
        return;
    if (page == 2)
        showPreviewKinds ({ "card_bumper", "card_title", "card_tracklist", "card_release" }, 0);
    else if (previewKinds.size() > 0 && previewKinds[0].startsWith ("card_"))
        showPreviewKinds ({ "elvane", "shorts", "thumb" }, 0);
}

void MainComponent::loadPanels()
{
    audioPanel->load (model());
    highlightPanel->load (model());
    videoPanel->load (model());
}

void MainComponent::panelsEdited()
{
    if (!isLoaded())
        return;
    if (getMode() == Mode::single)
        highlightPanel->store (model());
    else
        audioPanel->store (model());
    videoPanel->store (model());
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
    if (isVisible())
        if (auto* p = shared.props.get())
            statusBar->setVolume (p->getDoubleValue ("previewVolume", 0.7));
}

void MainComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The settings changed, maybe in another tab: the ticks show what they hold now.
    header->setTicks (setting (shared, "video", true), setting (shared, "shorts", false));
}

// ---- the state and the current track ----------------------------------------------------------------

void MainComponent::stateLoaded()
{
    const bool loaded = isLoaded();
    if (loaded)
    {
        trackList->endEdit (false);
        trackList->setModel (&model());
        trackList->clearSelection();
        trackList->fitToViewport();
        loadPanels();
        const auto wav = model().state.getProperty ("outputs", {}).getProperty ("wav", {}).toString();
        if (juce::File::isAbsolutePath (wav))
            player->setSource (juce::File (wav), model().state.getProperty ("timestamps", {}).toString());
        else
            player->setSource ({}, {});
    }
    resized();

    if (loaded)
    {
        const bool moved = doc.current() != shownRow;
        trackList->setCurrent (doc.current());
        showTrack();
        if (moved && onSelectionChanged)
            onSelectionChanged();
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
}

void MainComponent::selectTrack (int index)
{
    if (!isLoaded() || !juce::isPositiveAndBelow (index, model().numTracks()))
        return;
    const bool changed = doc.select (index);
    trackList->setCurrent (index);
    showTrack();
    if (changed && onSelectionChanged)
        onSelectionChanged();
}

void MainComponent::showTrack()
{
    const int row = doc.current();
    shownRow = row;
    if (row < 0)
    {
        updateHeader();
        return;
    }
    const auto t = model().track (row);
    const auto& config = model().config;
    waveform->setTrack (doc.source().trackFile (t),
                        t,
                        Model::sectionFade (config),
                        Model::sectionLength (config),
                        doc.currentHasIntro());
    if (!introField.hasKeyboardFocus (true))
    {
        const auto intro = t.getProperty ("intro_sec", {});
        introField.setText (intro.isVoid() ? juce::String() : juce::String ((double) intro, 1), false);
    }
    updateHeader();
}

void MainComponent::buildTrackViews()
{
    trackList = std::make_unique<TrackList>();
    listViewport = std::make_unique<juce::Viewport>();
    listViewport->setViewedComponent (trackList.get(), false);
    listViewport->setScrollBarsShown (true, false);
    addAndMakeVisible (*listViewport);

    waveform = std::make_unique<WaveformView> (shared.formats);
    addAndMakeVisible (*waveform);

    trackList->onSelect = [this] (int row) { selectTrack (row); };
    trackList->onToggleSkip = [this] (int row) { toggleSkip (row); };
    trackList->onMove = [this] (int from, int to) { moveTrack (from, to); };
    trackList->onRename = [this] (int row, const juce::String& t, const juce::String& a) { renameTrack (row, t, a); };
    trackList->onMenu = [this] (int row) { showTrackMenu (row); };
    trackList->onDelete = [this] (juce::Array<int> rows) { deleteTracks (rows); };
    trackList->canReorder = [this] { return !isBusy(); };

    waveform->onPick = [this] (int number) { doc.pickCandidate (number); };
    waveform->onStartDragged = [this] (double seconds) { doc.setStart (seconds); };
    waveform->onPlayFrom = [this] (double seconds) { playFile (waveform->getFile(), seconds, -1.0); };

    introLabel.setText (U ("인트로(초)"), juce::dontSendNotification);
    styleLabel (introLabel);
    styleEditor (introField);
    introField.setInputRestrictions (6, "0123456789.");
    introField.setTextToShowWhenEmpty (U ("없음"), juce::Colour (0xff8c8c8c));
    introField.onReturnKey = [this] { commitIntro(); };
    introField.onFocusLost = [this] { commitIntro(); };
    addChildComponent (introLabel);
    addChildComponent (introField);

    backButton.setButtonText (U ("후보로 되돌리기"));
    backButton.setEnabled (false);
    backButton.onClick = [this] { doc.backToCandidate(); };
    addAndMakeVisible (backButton);
}

void MainComponent::commitIntro() { doc.setIntro (introField.getText()); }

void MainComponent::restoreDeleted (const juce::String& name)
{
    if (doc.restoreDeleted (name))
        analyze (false);
}

void MainComponent::showTrackMenu (int index)
{
    const auto t = model().track (index);
    if (!t.isObject())
        return;
    auto rows = trackList->effectiveSelection();
    if (rows.isEmpty())
        rows.add (index);

    TrackMenu::State state;
    state.rows = rows.size();
    state.busy = isBusy();
    state.album = getMode() == Mode::album;
    state.renamed = t.hasProperty ("orig_title");
    state.skipped = (bool) t.getProperty ("skip", false);

    const auto file = doc.source().trackFile (t);
    juce::Component::SafePointer<MainComponent> self (this);
    TrackMenu::build (state).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (trackList.get()),
                                            [self, index, rows, file] (int id)
                                            {
                                                if (self == nullptr)
                                                    return;
                                                switch ((TrackMenuId) id)
                                                {
                                                    case TrackMenuId::rename:
                                                        self->trackList->beginEdit (index);
                                                        break;
                                                    case TrackMenuId::resetName:
                                                        self->resetTrackName (index);
                                                        break;
                                                    case TrackMenuId::skip:
                                                        self->toggleSkip (index);
                                                        break;
                                                    case TrackMenuId::remove:
                                                        self->deleteTracks (rows);
                                                        break;
                                                    case TrackMenuId::reveal:
                                                        file.revealToUser();
                                                        break;
                                                }
                                            });
}

// ---- binding ----------------------------------------------------------------------------------------

void MainComponent::openTarget (const juce::File& src,
                                const juce::File& project,
                                const juce::var& pending,
                                const juce::File& out)
{
    if (isBusy())
    {
        setStatus (U ("작업이 끝난 뒤 다시 시도"), grey);
        return;
    }
    if (!TabSource::canBind (src))
        return;

    if (doc.hasPendingEdits())
    {
        // Hand the last edits of the current source to the tool before letting go of them.
        juce::Component::SafePointer<MainComponent> self (this);
        jobs.saveThen (
            [self, src, project, pending, out]
            {
                if (self != nullptr)
                    self->openTarget (src, project, pending, out);
            });
        return;
    }

    stopPlayback();
    doc.bind (TabSource::bind (src, out, shared.props.get()));
    trackList->endEdit (false);
    trackList->clearSelection();
    trackList->setModel (&model());
    trackList->setCurrent (-1);
    waveform->setTrack ({}, {}, Model::crossfade ({}), Model::sectionLength ({}), false);
    projectFile = project;
    if (project == juce::File())
        projectName.clear();
    resized();
    repaint();
    jobs.loadBound (pending, project);
}

void MainComponent::chooseOutDir()
{
    if (getSource() == juce::File())
        return;
    chooser = std::make_unique<juce::FileChooser> (U ("결과 폴더 고르기"), getOutDir());
    juce::Component::SafePointer<MainComponent> self (this);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                          [self] (const juce::FileChooser& fc)
                          {
                              const auto dir = fc.getResult();
                              if (self != nullptr && dir != juce::File())
                                  self->useOutDir (dir);
                          });
}

void MainComponent::useOutDir (const juce::File& dir)
{
    if (getSource() == juce::File() || dir == juce::File())
        return;
    if (!TabSource::outDirAllowed (dir, getBrowseDir()))
    {
        setStatus (U ("결과 폴더는 원본 폴더 밖에 지정 (원본 보호)"), amber);
        return;
    }
    if (isBusy())
    {
        setStatus (U ("작업이 끝난 뒤 다시 시도"), grey);
        return;
    }
    if (doc.hasPendingEdits())
    {
        juce::Component::SafePointer<MainComponent> self (this);
        jobs.saveThen (
            [self, dir]
            {
                if (self != nullptr)
                    self->useOutDir (dir);
            });
        return;
    }

    doc.setOutDir (dir);
    if (shared.props != nullptr)
        shared.props->setValue ("out:" + getSource().getFullPathName(), dir.getFullPathName());
    trackList->setModel (&model());
    resized();
    jobs.loadBound ({}, {});
}

void MainComponent::openProject (const juce::File& f)
{
    if (f.hasFileExtension ("elvpack"))
        openProjectFile (f);
    else
        openTarget (f, {}, {}, {});
}

void MainComponent::openProjectFile (const juce::File&) { }

void MainComponent::saveProject (bool, std::function<void (bool)> done)
{
    if (done)
        done (false);
}

// ---- jobs ---------------------------------------------------------------------------------------------

TabJobs::Outputs MainComponent::ticks() const { return { header->videoTicked(), header->shortsTicked() }; }

void MainComponent::render (bool withVideo) { jobs.render (withVideo, ticks()); }

void MainComponent::make (const juce::String& kind) { jobs.make (kind, ticks()); }

int MainComponent::batchMake (const juce::String& policy) { return jobs.batchMake (policy, ticks()); }

void MainComponent::askExisting (const juce::var& files)
{
    const auto message = U ("결과 폴더에 같은 이름의 결과물이 이미 있음:") + existingList (files) + "\n\n"
                         + U ("기존 파일 보관 = 기존 것 이름 뒤에 _old_날짜를 붙여 남기고 새로 만듦");
    // Built here rather than through showAsync so that the tab can take the question with it when it closes.
    auto* question = new juce::AlertWindow (U ("이미 있는 결과물"), message, juce::MessageBoxIconType::QuestionIcon);
    question->addButton (U ("덮어쓰기"), 1);
    question->addButton (U ("기존 파일 보관"), 2);
    question->addButton (U ("취소"), 0, juce::KeyPress (juce::KeyPress::escapeKey));
    if (auto* old = existingQuestion.getComponent())
        delete old;
    existingQuestion = question;

    juce::Component::SafePointer<MainComponent> self (this);
    question->enterModalState (true,
                               juce::ModalCallbackFunction::create (
                                   [self] (int result)
                                   {
                                       if (self != nullptr)
                                           self->answerExisting (result);
                                   }),
                               true);
}

void MainComponent::makeReport()
{
    juce::String extra;
    extra << "Language: " << langCode (currentLang()) << "\n"
          << "Graphics acceleration: " << (setting (shared, "hwEncode", true) ? "on" : "off") << "\n"
          << "Mode: " << (getMode() == Mode::single ? "single" : "elvane") << "\n";

    const auto archive = applog::makeReport ("1.4.0", extra);
    if (archive == juce::File())
    {
        setStatus (U ("문제 제보용 파일을 만들지 못함"), red);
        return;
    }
    if (juce::SystemStats::getEnvironmentVariable ("ELVANE_NO_NOTIFY", {}).isEmpty())
        archive.revealToUser();
    setStatus (U ("문제 제보용 파일을 만듦 — 이 파일을 보내 주세요: ") + archive.getFileName(), green);
}

// ---- playback ------------------------------------------------------------------------------------------

std::optional<juce::Range<double>> MainComponent::sectionBounds (const juce::var& config, const juce::var& track)
{
    const double s = Model::startOf (track);
    if (s < 0.0)
        return std::nullopt;
    const bool single = Model::isSingle (config);
    const double fade = Model::sectionFade (config);
    const double length = Model::sectionLength (config);
    const double end = single ? s + length : s + length + fade;
    return juce::Range<double> (juce::jmax (0.0, s - fade), end);
}

void MainComponent::playFile (const juce::File& f, double start, double end)
{
    stopPlayback();
    if (!preview->load (f))
    {
        setStatus (U ("재생 못 함: ") + f.getFileName(), red);
        return;
    }
    endTime = end;
    juce::Component::SafePointer<MainComponent> self (this);
    // When another player takes the output, only this preview stops: that player may be the demo player.
    preview->play (start,
                   [self]
                   {
                       if (self != nullptr)
                           self->stopPreview();
                   });
    ensureTimer();
}

void MainComponent::stopPlayback()
{
    stopPreview();
    player->stop();
}

void MainComponent::stopPreview()
{
    preview->stop();
    endTime = -1.0;
    showPlayhead (-1.0);
}

void MainComponent::showPlayhead (double seconds)
{
    if (std::abs (seconds - shownPlayhead) <= playheadStep && (seconds < 0.0) == (shownPlayhead < 0.0))
        return;
    shownPlayhead = seconds;
    waveform->setPlayhead (seconds);
}

void MainComponent::playSegment()
{
    const int row = getMode() == Mode::single ? juce::jmax (0, currentRow()) : currentRow();
    const auto track = model().track (row);
    const auto bounds = sectionBounds (model().config, track);
    if (!bounds)
        return;
    playFile (doc.source().trackFile (track), bounds->getStart(), bounds->getEnd());
}

void MainComponent::playWhole()
{
    const int row = getMode() == Mode::single ? juce::jmax (0, currentRow()) : currentRow();
    const auto track = model().track (row);
    if (!track.isObject())
        return;
    playFile (doc.source().trackFile (track), 0.0, -1.0);
}

void MainComponent::playPreview()
{
    const int n = model().activeIndexOf (currentRow());
    if (n < 1)
        return;
    stopPlayback();
    juce::Component::SafePointer<MainComponent> self (this);
    jobs.renderJoins (n,
                      [self] (const juce::File& f)
                      {
                          if (self != nullptr)
                              self->playFile (f, 0.0, -1.0);
                      });
}

void MainComponent::togglePlay()
{
    if (isPlaying())
        stopPlayback();
    else if (isLoaded())
        playSegment();
}

bool MainComponent::isPlaying() const { return preview->isPlaying() || preview->isLoaded() || player->isPlaying(); }

// ---- menus and choosers -----------------------------------------------------------------------------

juce::PopupMenu MainComponent::buildMenu()
{
    TabMenu::State s;
    s.loaded = isLoaded();
    s.busy = isBusy();
    s.single = getMode() == Mode::single;
    s.hasSource = getSource() != juce::File();
    s.outDirExists = getOutDir().isDirectory();
    s.undoSteps = undoCount();
    s.redoSteps = redoCount();
    if (!s.single)
        s.removed = deletedFiles();
    s.canExportAe = canExportAe ("single");
    s.hintsOn = shared.tooltips();
    s.lang = shared.savedLang();
    s.savesProjects = savesProjects;
    s.projectSaving = projectSaving;
    s.openProject = (bool) shared.chooseProjectFile;
    s.makeAll = (bool) shared.makeAll;
    s.youtube = (bool) shared.showYoutube;
    s.cards = (bool) shared.showCards;
    s.languages = (bool) shared.chooseLang;
    s.settings = (bool) shared.showSettings;
    s.help = (bool) shared.showHelp;
    s.checkUpdate = (bool) shared.checkUpdate;
    return TabMenu::build (s);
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

void MainComponent::menuChosen (int id)
{
    if (const int restore = TabMenu::restoreIndex (id); restore >= 0)
    {
        const auto removed = deletedFiles();
        if (juce::isPositiveAndBelow (restore, removed.size()) && !isBusy())
            restoreDeleted (removed[restore]);
        return;
    }
    auto call = [] (const std::function<void()>& hook)
    {
        if (hook)
            hook();
    };
    switch ((MenuId) id)
    {
        case MenuId::openAlbum:
            chooseAlbum();
            break;
        case MenuId::openFile:
            chooseFile();
            break;
        case MenuId::openProject:
            call (shared.chooseProjectFile);
            break;
        case MenuId::saveProject:
        case MenuId::saveAs:
            if (savesProjects)
                saveProject ((MenuId) id == MenuId::saveAs, {});
            break;
        case MenuId::openSeveral:
            chooseAlbums();
            break;
        case MenuId::makeAll:
            call (shared.makeAll);
            break;
        case MenuId::undo:
            undo();
            break;
        case MenuId::redo:
            redo();
            break;
        case MenuId::swapNames:
            swapNames();
            break;
        case MenuId::analyseAgain:
            analyze (true);
            break;
        case MenuId::youtube:
            call (shared.showYoutube);
            break;
        case MenuId::cards:
            call (shared.showCards);
            break;
        case MenuId::openOutDir:
            if (getOutDir().isDirectory())
                getOutDir().revealToUser();
            break;
        case MenuId::changeOutDir:
            chooseOutDir();
            break;
        case MenuId::exportAe:
            exportAe ("single");
            break;
        case MenuId::langKo:
        case MenuId::langJa:
        case MenuId::langEn:
            if (shared.chooseLang)
                shared.chooseLang ((MenuId) id == MenuId::langKo   ? Lang::ko
                                   : (MenuId) id == MenuId::langJa ? Lang::ja
                                                                   : Lang::en);
            break;
        case MenuId::hints:
            shared.setTooltips (!shared.tooltips());
            break;
        case MenuId::settings:
            call (shared.showSettings);
            break;
        case MenuId::help:
            call (shared.showHelp);
            break;
        case MenuId::checkUpdate:
            call (shared.checkUpdate);
            break;
        case MenuId::report:
            makeReport();
            break;
        default:
            break;
    }
}

void MainComponent::openChosen (const juce::File& f)
{
    if (shared.openAlbum)
        shared.openAlbum (f);
    else
        openProject (f);
}

void MainComponent::chooseAlbum()
{
    chooser = std::make_unique<juce::FileChooser> (U ("앨범 폴더 고르기 (Elvane)"), getBrowseDir());
    juce::Component::SafePointer<MainComponent> self (this);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                          [self] (const juce::FileChooser& fc)
                          {
                              const auto f = fc.getResult();
                              if (self == nullptr || !f.isDirectory())
                                  return;
                              self->openChosen (f);
                          });
}

void MainComponent::chooseFile()
{
    chooser = std::make_unique<juce::FileChooser> (U ("음원 파일 고르기 (음악 비주얼 영상)"),
                                                   getBrowseDir(),
                                                   "*." + juce::String (audioExtensions()).replace (";", ";*."));
    juce::Component::SafePointer<MainComponent> self (this);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [self] (const juce::FileChooser& fc)
                          {
                              const auto f = fc.getResult();
                              if (self == nullptr || !isAudioFile (f))
                                  return;
                              self->openChosen (f);
                          });
}

void MainComponent::chooseAlbums()
{
    chooser =
        std::make_unique<juce::FileChooser> (U ("앨범 폴더 여러 개 고르기 (⌘ 또는 Shift 로 여러 개)"), getBrowseDir());
    juce::Component::SafePointer<MainComponent> self (this);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories
                              | juce::FileBrowserComponent::canSelectMultipleItems,
                          [self] (const juce::FileChooser& fc)
                          {
                              for (auto& f : fc.getResults())
                              {
                                  if (self == nullptr)
                                      return;
                                  if (!f.isDirectory())
                                      continue;
                                  if (self->shared.openAlbum)
                                      self->shared.openAlbum (f);
                                  else
                                  {
                                      self->openProject (f);
                                      return;
                                  }
                              }
                          });
}

// ---- drops --------------------------------------------------------------------------------------

void MainComponent::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty() || !juce::File::isAbsolutePath (files[0]))
        return;
    const juce::File f (files[0]);

    if (f.existsAsFile() && f.hasFileExtension ("png;jpg;jpeg;webp") && isLoaded())
        return; // the cover arrives with the video style panel

    if (looksLikeProject (f))
    {
        if (shared.openProjectFile)
            shared.openProjectFile (f);
        return;
    }

    const bool itself = f.isDirectory() || (f.existsAsFile() && f.hasFileExtension (audioExtensions()));
    openChosen (itself ? f : f.getParentDirectory());
}

// ---- timer ----------------------------------------------------------------------------------------

void MainComponent::timerCallback()
{
    if (preview->isPlaying())
    {
        const double p = preview->position();
        showPlayhead (preview->file() == waveform->getFile() ? p : -1.0);
        if (endTime > 0.0 && p >= endTime)
            stopPlayback();
    }
    else if (preview->isLoaded() && preview->hasFinished())
        stopPlayback();

    if (autoSaveOnTimer)
        autoSaveTick();

    if (jobRunning())
        statusBar->setJob (jobs.progress(), jobs.jobStart()); // the elapsed time
    else if (!preview->isPlaying() && !preview->isLoaded() && !hasUnsavedEdits() && !isBusy())
        stopTimer();
}

void MainComponent::ensureTimer()
{
    if (!isTimerRunning())
        startTimerHz (timerHz);
}
} // namespace elvane
