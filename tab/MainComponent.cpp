#include "tab/MainComponent.h"

#include "app/Format.h"
#include "app/Shared.h"
#include "app/brand/Brand.h"
#include "tab/AudioPanel.h"
#include "tab/ElvanePlayer.h"
#include "tab/HighlightPanel.h"
#include "tab/InspectorTabs.h"
#include "tab/TrackList.h"
#include "tab/WaveformView.h"
#include "tool/CliJob.h"
#include "tool/CliProcess.h"

namespace elvane
{
const juce::Colour MainComponent::grey { 0xffc8c8c8 }, MainComponent::amber { 0xfff9c21a },
    MainComponent::red { 0xffff4f4f }, MainComponent::green { 0xff4fd18b };

namespace
{
constexpr int headerHeight = 64, statusHeight = 44;
const juce::Colour background { 0xff0e0e0e }, lineColour { 0xff2a2a2a }, dim { 0xff8c8c8c }, accent { 0xffff6a34 };

juce::ColourGradient brandGradient (float x1, float x2, float y)
{
    juce::ColourGradient g (juce::Colour (0xffff4f4f), x1, y, juce::Colour (0xffff8a1f), x2, y, false);
    g.addColour (0.55, accent);
    return g;
}

int textWidth (const juce::String& text, float size)
{
    return juce::roundToInt (std::ceil (juce::Font (size).getStringWidthFloat (text)));
}

/** A path with the home folder written as "~". */
juce::String tildePath (const juce::File& f)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();
    const auto path = f.getFullPathName();
    if (home.isNotEmpty() && (path == home || path.startsWith (home + "/")))
        return "~" + path.substring (home.length());
    return path;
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

/** Stands for a line break when a tooltip is shown on the one status line. */
juce::String lineJoin() { return juce::String::fromUTF8 ("   \xc2\xb7   "); }

/** The first tooltip from `c` up to (not including) `stop`, on one line. */
juce::String hintFor (juce::Component* c, juce::Component* stop)
{
    juce::String tip;
    for (; c != nullptr && c != stop && tip.isEmpty(); c = c->getParentComponent())
        if (auto* client = dynamic_cast<juce::TooltipClient*> (c))
            tip = client->getTooltip();
    return tip.replace ("\r\n", "\n").replace ("\n", lineJoin());
}

/** The tab's hint line follows the tooltip of whatever the pointer enters. */
struct HintWatcher : juce::MouseListener
{
    explicit HintWatcher (MainComponent& t) : tab (t) { }

    void mouseEnter (const juce::MouseEvent& e) override
    {
        if (e.eventComponent == &tab)
            return;
        if (!tab.shared.tooltips())
        {
            tab.setHint ({});
            return;
        }
        tab.setHint (hintFor (e.eventComponent, &tab));
    }

    void mouseExit (const juce::MouseEvent& e) override
    {
        if (e.eventComponent != &tab)
            tab.setHint ({});
    }

    // Over the tab itself only the source name has a tip: its paths.
    void mouseMove (const juce::MouseEvent& e) override
    {
        if (e.eventComponent == &tab)
            tab.setHint (tab.shared.tooltips() ? tab.getTooltip().replace ("\n", lineJoin()) : juce::String());
    }

    MainComponent& tab;
};
} // namespace

MainComponent::MainComponent (Shared& s) : shared (s)
{
    setOpaque (true);

    menuButton.setButtonText (U ("☰"));
    menuButton.setTooltip (U ("메뉴"));
    menuButton.onClick = [this] { showMenu(); };
    addAndMakeVisible (menuButton);

    jobsButton.setButtonText (U ("작업"));
    jobsButton.setTooltip (U ("지금 걸려 있는 작업 목록 (모든 탭)"));
    jobsButton.onClick = [this]
    {
        if (onShowJobs)
            onShowJobs();
    };
    addAndMakeVisible (jobsButton);

    analyseButton.onClick = [this] { analyze (false); };
    addChildComponent (analyseButton);

    auto* props = shared.props.get();
    videoToggle.setButtonText (U ("영상"));
    videoToggle.setTooltip (U ("렌더 끝나면 MP4 영상·썸네일까지 이어서 만듦"));
    videoToggle.setToggleState (props == nullptr || props->getBoolValue ("video", true), juce::dontSendNotification);
    videoToggle.onClick = [this]
    {
        if (auto* p = shared.props.get())
            p->setValue ("video", videoToggle.getToggleState());
    };
    shortsToggle.setButtonText (U ("숏츠"));
    shortsToggle.setTooltip (U ("렌더 끝나면 세로 숏츠(3분 안)까지 이어서 만듦"));
    shortsToggle.setToggleState (props != nullptr && props->getBoolValue ("shorts", false), juce::dontSendNotification);
    shortsToggle.onClick = [this]
    {
        if (auto* p = shared.props.get())
            p->setValue ("shorts", shortsToggle.getToggleState());
    };
    for (auto* t : { &videoToggle, &shortsToggle })
    {
        t->setColour (juce::ToggleButton::tickColourId, accent);
        t->setColour (juce::ToggleButton::textColourId, juce::Colours::white);
        addChildComponent (*t);
    }

    renderButton.getProperties().set ("brandPrimary", true);
    renderButton.onClick = [this]
    {
        if (isBusy())
            stopJob();
        else if (mode == Mode::single)
            make ("all");
        else
            render (videoToggle.getToggleState());
    };
    addChildComponent (renderButton);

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

    outFolderButton.setButtonText (U ("결과 폴더"));
    outFolderButton.onClick = [this]
    {
        if (outDir.isDirectory())
            outDir.revealToUser();
    };
    addChildComponent (outFolderButton);

    volume.setSliderStyle (juce::Slider::LinearHorizontal);
    volume.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    volume.setRange (0.0, 1.0, 0.01);
    volume.setColour (juce::Slider::trackColourId, accent);
    volume.setColour (juce::Slider::thumbColourId, juce::Colours::white);
    volume.setColour (juce::Slider::backgroundColourId, lineColour);
    volume.setTooltip (U ("미리듣기 볼륨 (구간·하이라이트·Elvane 전체 듣기 공통). 결과 파일에는 영향 없음"));
    volume.setValue (props != nullptr ? props->getDoubleValue ("previewVolume", 0.7) : 0.7, juce::dontSendNotification);
    volume.onValueChange = [this] { shared.setVolume ((float) volume.getValue()); };
    addChildComponent (volume);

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

    hintWatcher = std::make_unique<HintWatcher> (*this);
    addMouseListener (hintWatcher.get(), true);

    if (cliPrefix().isEmpty())
        setStatus (U ("elvane CLI를 찾을 수 없음 — 번들이 없으면 uv 설치 필요"), red);
    else
        setStatus (U ("Elvane를 만들지, 음악 비주얼 영상을 만들지 선택"), grey);

    setSize (1280, 820);
    startTimerHz (20);
}

MainComponent::~MainComponent()
{
    alive->store (false);
    if (auto* q = existingQuestion.getComponent())
        delete q; // its answer would have nothing to act on
    removeMouseListener (hintWatcher.get());
    stopTimer();
    stopPlayback();
    // The inspector only shows the pages; they are owned here and leave it first.
    if (inspector != nullptr)
        inspector->setPages ({});
}

bool MainComponent::jobRunning() const { return runner != nullptr && runner->isThreadRunning(); }

void MainComponent::setStatus (const juce::String& text, juce::Colour colour)
{
    statusText = text;
    statusColour = colour;
    repaint (statusBar().expanded (0, 4));
}

void MainComponent::setHint (const juce::String& text)
{
    if (text == hint)
        return;
    hint = text;
    repaint (statusBar());
}

void MainComponent::setJobsCount (int n)
{
    const auto text = n <= 0 ? U ("작업") : U ("작업 ") + juce::String (n);
    if (jobsButton.getButtonText() != text)
        jobsButton.setButtonText (text);
}

juce::Rectangle<int> MainComponent::jobsButtonBounds() const { return jobsButton.getBounds(); }

juce::Rectangle<int> MainComponent::statusBar() const
{
    return { 0, getHeight() - statusHeight, getWidth(), statusHeight };
}

// ---- header and visibility ------------------------------------------------------------------

void MainComponent::updateHeader()
{
    const bool hasSource = source != juce::File();
    const bool loaded = isLoaded();
    const bool single = mode == Mode::single;
    const bool album = loaded && !single;
    const bool busy = isBusy();

    analyseButton.setButtonText (single ? U ("하이라이트 찾기") : U ("분석"));
    analyseButton.setVisible (hasSource);
    analyseButton.setEnabled (hasSource && !busy);
    videoToggle.setVisible (hasSource);
    shortsToggle.setVisible (hasSource);

    if (busy)
    {
        renderButton.setButtonText (U ("■ 중지"));
        renderButton.setTooltip (U ("지금 작업(대기 포함)을 멈춤. 만들다 만 파일은 남지 않음"));
    }
    else if (single)
    {
        renderButton.setButtonText (U ("만들기"));
        renderButton.setTooltip (U ("썸네일 + 체크한 것 (영상 = 곡 전체 가로 영상, 숏츠 = 하이라이트 세로 숏츠)"));
    }
    else
    {
        renderButton.setButtonText (U ("렌더"));
        renderButton.setTooltip (U ("Elvane 음원 렌더 (영상·숏츠 체크하면 이어서 만듦)"));
    }
    renderButton.setVisible (hasSource);
    renderButton.setEnabled (loaded || busy);

    startPage->setVisible (!hasSource);

    playSectionButton.setButtonText (single ? U ("▶ 하이라이트 듣기") : U ("▶ 구간 듣기"));
    for (juce::Component* c : { (juce::Component*) &playSectionButton,
                                (juce::Component*) &stopButton,
                                (juce::Component*) &backButton,
                                previewPane.get(),
                                (juce::Component*) &volume,
                                (juce::Component*) &outFolderButton })
        c->setVisible (loaded);
    if (waveform != nullptr)
        waveform->setVisible (loaded);

    if (listViewport != nullptr)
        listViewport->setVisible (album);
    joinsButton.setVisible (album);
    inspector->setVisible (album);
    player->setVisible (album);

    highlightPanel->setVisible (loaded && single);
    fromStartButton.setVisible (loaded && single);
    if (videoPanel->getParentComponent() == this)
        videoPanel->setVisible (loaded && single);
    if (audioPanel->getParentComponent() == this)
        audioPanel->setVisible (false);

    const bool intro = album && model.activeIndexOf (current) == 1;
    introLabel.setVisible (intro);
    introField.setVisible (intro);

    // A button under the pointer may have just changed its tooltip (Render becoming Stop).
    if (hint.isNotEmpty())
        if (auto* under = getComponentAt (getMouseXYRelative()); under != nullptr && under != this)
            setHint (hintFor (under, this));
    repaint();
}

void MainComponent::layoutHeader()
{
    const bool single = mode == Mode::single;
    const auto toggleWidth = [] (juce::ToggleButton& t)
    { return juce::jmax (56, textWidth (t.getButtonText(), 14.0f) + 34); };
    struct Slot
    {
        juce::Component* c;
        int width, gap;
    };
    const Slot slots[] = { { &menuButton, 40, 8 },
                           { &jobsButton, 80, 20 },
                           { &analyseButton, single ? 130 : 80, 4 },
                           { &videoToggle, toggleWidth (videoToggle), 8 },
                           { &shortsToggle, toggleWidth (shortsToggle), 8 },
                           { &renderButton, single ? 120 : 100, 0 } };

    int total = 0, lastGap = 0;
    for (auto& s : slots)
        if (s.c->isVisible())
        {
            total += s.width + s.gap;
            lastGap = s.gap;
        }
    total -= lastGap;

    const int h = juce::jlimit (0, 36, getHeight() - 14);
    int x = getWidth() - 16 - total;
    for (auto& s : slots)
        if (s.c->isVisible())
        {
            s.c->setBounds (x, 14, s.width, h);
            x += s.width + s.gap;
        }
}

void MainComponent::resized()
{
    updateHeader();
    layoutHeader();

    const auto bar = statusBar();
    outFolderButton.setBounds (bar.getRight() - 16 - 100, bar.getY() + 8, 100, 28);
    const auto volumeArea = juce::Rectangle<int> (outFolderButton.getX() - 16 - 150, bar.getY(), 150, bar.getHeight());
    volume.setBounds (volumeArea.withTrimmedLeft (26).withSizeKeepingCentre (150 - 26, 20));

    const auto body =
        juce::Rectangle<int> (0, headerHeight, getWidth(), juce::jmax (0, getHeight() - headerHeight - statusHeight));
    startPage->setBounds (body);

    if (!isLoaded())
        return;
    placePanels();
    if (mode == Mode::single)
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
    if (waveform != nullptr)
        waveform->setBounds (left.removeFromBottom (juce::jmin (168, left.getHeight())));
    left.removeFromBottom (12);
    if (listViewport != nullptr)
    {
        listViewport->setBounds (left);
        if (trackList != nullptr)
            trackList->fitToViewport();
    }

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
    if (waveform != nullptr)
        waveform->setBounds (area.removeFromTop (waveHeight));
    else
        area.removeFromTop (waveHeight);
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

    if (mode == Mode::single)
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
    auto audioHeight = [p = audioPanel.get()] (int) { return p->preferredHeight() + 24; };
    auto videoHeight = [p = videoPanel.get()] (int) { return p->preferredHeight() + 24; };
    inspector->setPages ({ { U ("오디오"), audioPanel.get(), audioHeight },
                           { U ("영상"), videoPanel.get(), videoHeight },
                           { U ("인트로·엔딩"), cardsPage.get(), cardsHeight },
                           { U ("설명란"), youtubePage.get(), youtubeHeight } });
    showPreviewKinds ({ "elvane", "shorts", "thumb" }, 300);
}

void MainComponent::setInspectorPages (std::unique_ptr<juce::Component> cards,
                                       std::unique_ptr<juce::Component> youtube,
                                       std::function<int (int)> cardsH,
                                       std::function<int (int)> youtubeH)
{
    const bool inInspector = inspector->getNumPages() == 4;
    cardsHeight = std::move (cardsH);
    youtubeHeight = std::move (youtubeH);
    if (!inInspector)
    {
        cardsPage = std::move (cards);
        youtubePage = std::move (youtube);
        return;
    }
    auto audioHeight = [p = audioPanel.get()] (int) { return p->preferredHeight() + 24; };
    auto videoHeight = [p = videoPanel.get()] (int) { return p->preferredHeight() + 24; };
    // The new pages replace the old ones in the inspector before the old views are deleted.
    inspector->setPages ({ { U ("오디오"), audioPanel.get(), audioHeight },
                           { U ("영상"), videoPanel.get(), videoHeight },
                           { U ("인트로·엔딩"), cards.get(), cardsHeight },
                           { U ("설명란"), youtube.get(), youtubeHeight } });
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
    if (mode == Mode::single)
        return;
    if (page == 2)
        showPreviewKinds ({ "card_bumper", "card_title", "card_tracklist", "card_release" }, 0);
    else if (previewKinds.size() > 0 && previewKinds[0].startsWith ("card_"))
        showPreviewKinds ({ "elvane", "shorts", "thumb" }, 0);
}

// ---- painting -----------------------------------------------------------------------------------

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (background);

    // Header: the mark, the product name, and the source.
    brand::drawLogo (g, { 16.0f, 12.0f, 40.0f, 40.0f });
    brand::drawGradientText (g, "Elvanist", { 66, 12, 140, 40 }, 24.0f);

    nameRect = {};
    if (source != juce::File())
    {
        int right = getWidth() - 16;
        for (auto* b :
             { (juce::Component*) &menuButton, (juce::Component*) &jobsButton, (juce::Component*) &analyseButton })
            if (b->isVisible())
                right = juce::jmin (right, b->getX());
        const int room = juce::jmax (0, right - 12 - 216);

        g.setColour (dim);
        g.setFont (11.5f);
        g.drawText (
            mode == Mode::single ? U ("곡 하나") : U ("Elvane"), 216, 8, room, 20, juce::Justification::topLeft, true);

        const auto name =
            source.isDirectory() || mode == Mode::album ? source.getFileName() : source.getFileNameWithoutExtension();
        const juce::Font nameFont (15.0f, juce::Font::bold);
        const int w = juce::jmin (room, juce::roundToInt (std::ceil (nameFont.getStringWidthFloat (name))));
        g.setColour (juce::Colours::white);
        g.setFont (nameFont);
        g.drawText (name, 216, 32, w, 22, juce::Justification::centredLeft, true);
        nameRect = { 216, 8, w, 48 };
    }

    g.setColour (lineColour);
    g.fillRect (0, headerHeight - 1, getWidth(), 1);

    // Body message while the first state loads.
    if (source != juce::File() && !isLoaded())
    {
        juce::String text = U ("불러오는 중…");
        if (queued)
            text = currentLabel + U (" 대기 중…");
        else if (jobRunning())
            text = currentLabel + U (" 중…");
        g.setColour (grey);
        g.setFont (16.0f);
        g.drawText (text,
                    0,
                    headerHeight,
                    getWidth(),
                    getHeight() - headerHeight - statusHeight,
                    juce::Justification::centred,
                    true);
    }

    // Status bar.
    const auto bar = statusBar();
    g.setColour (lineColour);
    g.fillRect (0, bar.getY(), getWidth(), 1);
    if (progress >= 0.0)
    {
        const float w = (float) juce::jlimit (0.0, 1.0, progress) * (float) getWidth();
        g.setGradientFill (brandGradient (0.0f, (float) getWidth(), (float) bar.getY() - 3.0f));
        g.fillRect (juce::Rectangle<float> (0.0f, (float) bar.getY() - 3.0f, w, 3.0f));
    }

    int textRoom = getWidth() - 32 - (volume.isVisible() ? 300 : 120);
    if (jobRunning() && jobStart > 0.0)
    {
        auto elapsed = mmss ((juce::Time::getMillisecondCounterHiRes() - jobStart) / 1000.0);
        if (progress >= 0.0)
            elapsed = juce::String (juce::roundToInt (juce::jlimit (0.0, 1.0, progress) * 100.0)) + " %" + lineJoin()
                      + elapsed;
        const int w = textWidth (elapsed, 13.5f) + 4;
        g.setColour (dim);
        g.setFont (13.5f);
        g.drawText (
            elapsed, 16 + textRoom - w, bar.getY(), w, bar.getHeight(), juce::Justification::centredRight, false);
        textRoom -= w + 16;
    }
    g.setFont (13.5f);
    g.setColour (hint.isNotEmpty() ? grey : statusColour);
    g.drawText (hint.isNotEmpty() ? hint : statusText,
                16,
                bar.getY(),
                juce::jmax (0, textRoom),
                bar.getHeight(),
                juce::Justification::centredLeft,
                true);

    if (volume.isVisible())
    {
        // Speaker: a box and a cone, then two arcs.
        const float x = (float) volume.getX() - 26.0f, cy = (float) bar.getCentreY();
        juce::Path speaker;
        speaker.addRectangle (x + 2.0f, cy - 3.0f, 4.0f, 6.0f);
        speaker.startNewSubPath (x + 6.0f, cy - 3.0f);
        speaker.lineTo (x + 11.0f, cy - 7.0f);
        speaker.lineTo (x + 11.0f, cy + 7.0f);
        speaker.lineTo (x + 6.0f, cy + 3.0f);
        speaker.closeSubPath();
        g.setColour (grey);
        g.fillPath (speaker);
        juce::Path waves;
        waves.addCentredArc (x + 11.0f, cy, 4.0f, 4.0f, 0.0f, 0.6f, 2.54f, true);
        waves.addCentredArc (x + 11.0f, cy, 7.5f, 7.5f, 0.0f, 0.6f, 2.54f, true);
        g.strokePath (waves, juce::PathStrokeType (1.3f));
    }
}

void MainComponent::visibilityChanged()
{
    if (isVisible())
        if (auto* p = shared.props.get())
            volume.setValue (p->getDoubleValue ("previewVolume", 0.7), juce::dontSendNotification);
}

void MainComponent::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent == this && juce::Rectangle<int> (0, 0, 206, headerHeight).contains (e.getPosition())
        && shared.showCredits)
        shared.showCredits();
}

juce::String MainComponent::getTooltip()
{
    if (source == juce::File() || !nameRect.contains (getMouseXYRelative()))
        return {};
    return U ("원본: ") + tildePath (source) + "\n" + U ("결과 폴더: ") + tildePath (outDir);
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
    const auto target = itself ? f : f.getParentDirectory();
    openChosen (target);
}

// ---- timer ----------------------------------------------------------------------------------------

void MainComponent::timerCallback()
{
    if (!timerTicks)
    {
        stopTimer();
        return;
    }
    if (transport.isPlaying())
    {
        const double p = transport.getCurrentPosition();
        const bool currentFile = waveform != nullptr && playingFile == waveform->getFile();
        showPlayhead (currentFile ? p : -1.0);
        if (endTime > 0.0 && p >= endTime)
            stopPlayback();
    }
    else if (playingFile != juce::File() && transport.hasStreamFinished())
        stopPlayback();

    autoSaveTick();

    if (jobRunning())
        repaint (statusBar()); // elapsed time
    else if (!transport.isPlaying() && playingFile == juce::File() && !dirty && !isBusy())
        stopTimer();
}

void MainComponent::ensureTimer()
{
    if (!isTimerRunning())
        startTimerHz (20);
}

} // namespace elvane
