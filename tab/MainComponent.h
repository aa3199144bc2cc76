#pragma once

#include "base/Juce.h"
#include "model/Model.h"
#include "tab/ElvanePlayer.h"
#include "tab/StartPage.h"
#include "tab/StatusBar.h"
#include "tab/TabChoosers.h"
#include "tab/TabDocument.h"
#include "tab/TabHeader.h"
#include "tab/TabJobs.h"
#include "tab/TabPanels.h"
#include "tab/TabPlayback.h"
#include "tab/TabProject.h"
#include "tab/TabPublishing.h"
#include "tab/TabRecipes.h"
#include "tab/TabTrackViews.h"
#include "tab/TabVideo.h"

#include <functional>
#include <memory>

namespace elvane
{
class Shared;
struct TabControls;

/** One tab of the main window: the editor of one album folder or one audio file.

    The tab composes its rooms and wires them together: the document (TabDocument: the source, the
    model, the edits and their history), the jobs (TabJobs: the tool runs, the queue, the end of a
    chain) and what each job does (TabRecipes), the header (TabHeader) and the status bar (StatusBar)
    with their own painting, the track views (TabTrackViews), the settings panels (TabPanels), the
    preview playback (TabPlayback) and the demo player. What every control shows comes from
    TabControls, where the body's regions go from TabLayout. The shell and the tests talk to the rooms
    themselves; the tab keeps only what composes several of them. The publishing views get the narrow
    port the publishing side is (TabPort), never the tab. All members are touched on the message thread
    only. */
class MainComponent : public juce::Component,
                      public juce::FileDragAndDropTarget,
                      public juce::TooltipClient,
                      private juce::Timer,
                      private juce::ChangeListener
{
public:
    using Mode = TabMode;

    explicit MainComponent (Shared& shared);
    ~MainComponent() override;

    // ---- the rooms, which the shell and the tests talk to directly -----------------------------------
    TabDocument& document() noexcept { return doc; }
    const TabDocument& document() const noexcept { return doc; }
    TabJobs& jobList() noexcept { return jobs; }
    const TabJobs& jobList() const noexcept { return jobs; }
    TabRecipes& recipeList() noexcept { return recipes; }
    TabProject& projectSide() noexcept { return *tabProject; }
    const TabProject& projectSide() const noexcept { return *tabProject; }
    TabPublishing& publishing() noexcept { return *publish; }
    /** What the publishing views are given of this tab (the publishing side is it). */
    TabPort& port() noexcept { return *publish; }
    TabVideo& videoSide() noexcept { return *video; }
    TabPlayback& playback() noexcept { return *play; }
    TabTrackViews& trackViews() noexcept { return *tracks; }
    TabPanels& panels() noexcept { return *tabPanels; }
    TabChoosers& choosers() noexcept { return *tabChoosers; }
    TabHeader& getHeader() noexcept { return *header; }
    StatusBar& getStatusBar() noexcept { return *statusBar; }
    const StatusBar& getStatusBar() const noexcept { return *statusBar; }
    ElvanePlayer& getPlayer() noexcept { return *player; }
    StartPage& getStartPage() noexcept { return *startPage; }

    // ---- what composes several rooms ----------------------------------------------------------------
    /** Binds the tab to a source (any argument may be empty). */
    void openTarget (const juce::File& src,
                     const juce::File& projectFile,
                     const juce::var& pendingConfig,
                     const juce::File& out);
    /** A project package into this tab, or any other source. */
    void openProject (const juce::File& f);
    void chooseOutDir();
    /** Takes a chosen output folder (refused inside the source folder, and when another tab works there). */
    void useOutDir (const juce::File& dir);
    /** Makes a track current; the waveform, the buttons and the previews follow. */
    void selectTrack (int index);
    /** Whether the tab's timer runs the automatic save by itself; tests that tick it by hand turn it off. */
    void setAutoSaveOnTimer (bool on) noexcept { autoSaveOnTimer = on; }
    /** The header, the status bar and the body's controls show what the document and the jobs say now. */
    void updateHeader();

    // Hooks the shell fills in.
    std::function<void (const juce::String&)> onShowVideo;
    std::function<void()> onShowJobs;
    std::function<void()> onEdited, onSelectionChanged, onStateLoaded;
    std::function<void()> onSetupPages;

    // juce::Component
    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    juce::String getTooltip() override;
    // juce::FileDragAndDropTarget
    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    Shared& shared;

    static const juce::Colour grey, amber, red, green;

private:
    void buildHeader();
    void buildStatusBar();
    void buildBody();
    void wireDocument();
    void wireJobs();
    void wireProject();
    void stateLoaded();
    void timerCallback() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void ensureTimer();
    void showTrack(); // the waveform, the intro field and the buttons follow the current track
    void layoutAlbum (juce::Rectangle<int> body);
    void layoutSingle (juce::Rectangle<int> body);
    void applyControls (const TabControls& c);

    TabDocument doc;
    TabJobs jobs;
    TabRecipes recipes;
    juce::File lastSetupSource;
    bool autoSaveOnTimer = true;
    int shownRow = -1; // the track the waveform and the buttons show

    // children
    std::unique_ptr<TabHeader> header;
    std::unique_ptr<StatusBar> statusBar;
    std::unique_ptr<TabTrackViews> tracks;
    std::unique_ptr<TabPanels> tabPanels;
    std::unique_ptr<ElvanePlayer> player;
    std::unique_ptr<juce::MouseListener> hintWatcher; // shows the tooltip of what the pointer is over
    std::unique_ptr<StartPage> startPage;
    std::unique_ptr<TabProject> tabProject;
    std::unique_ptr<TabPlayback> play;
    std::unique_ptr<TabChoosers> tabChoosers;
    std::unique_ptr<TabVideo> video;
    /** Last, so that it goes first: the views it was handed out to then find it gone. */
    std::unique_ptr<TabPublishing> publish;
    juce::Component::SafePointer<juce::Component> existingQuestion; // open while the user decides

    JUCE_DECLARE_WEAK_REFERENCEABLE (MainComponent)
    JUCE_DECLARE_NON_COPYABLE (MainComponent)
};
} // namespace elvane
