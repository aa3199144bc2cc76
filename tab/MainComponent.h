#pragma once

#include "app/Juce.h"
#include "protocol/AudioFiles.h"
#include "tab/Model.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace elvane
{
class Shared;
class CliJob;
class TrackList;
class WaveformView;
class AudioPanel;
class HighlightPanel;
class InspectorTabs;
class ElvanePlayer;
class Panel;

/** One tab of the main window: the editor of one album folder or one audio file.

    The class is split over several files by concern:
      MainComponent.cpp          construction, layout, header, status bar, drops, timer
      MainComponentMenu.cpp      the tab menu and its choosers
      MainComponentJobs.cpp      runCli and the job recipes, chains, existing outputs
      MainComponentEdit.cpp      state load, markDirty/undo/redo/saveThen, track edits
      MainComponentPlayback.cpp  preview playback
      MainComponentProject.cpp   binding to a source, output folder, projects
    All members are touched on the message thread only. */
class MainComponent : public juce::Component,
                      public juce::FileDragAndDropTarget,
                      public juce::TooltipClient,
                      private juce::Timer
{
public:
    enum class Mode
    {
        none = 0,
        album = 1,
        single = 2
    };

    explicit MainComponent (Shared& shared);
    ~MainComponent() override;

    // ---- identity (bound source) -------------------------------------------------------
    const juce::File& getSource() const noexcept { return source; }
    const juce::File& getOutDir() const noexcept { return outDir; }
    const juce::File& getBrowseDir() const noexcept { return browseDir; }
    Mode getMode() const noexcept { return mode; }
    juce::File workDir() const;
    static juce::File outDirFor (const juce::File& source, juce::PropertiesFile* props);
    static bool isAudioFile (const juce::File& f);
    static const char* audioExtensions() noexcept { return protocol::audioExtensionList; }

    /** Binds the tab to a source (any argument may be empty). */
    void openTarget (const juce::File& src,
                     const juce::File& projectFile,
                     const juce::var& pendingConfig,
                     const juce::File& out);
    void chooseOutDir();
    /** Takes a chosen output folder (refused inside the source folder). */
    void useOutDir (const juce::File& dir);

    // ---- what the shell asks of a tab --------------------------------------------------
    juce::File projectFile;
    juce::String projectName;
    bool projectSaving = false; // a project package is being written
    void openProject (const juce::File& f);
    void openProjectFile (const juce::File& f);
    void saveProject (bool asNew, std::function<void (bool)> done);

    bool jobRunning() const;
    bool isQueued() const noexcept { return queued; }
    bool isBusy() const { return jobRunning() || queued; }
    double getProgress() const noexcept { return progress; }
    double getJobStart() const noexcept { return jobStart; }
    const juce::String& getCurrentLabel() const noexcept { return currentLabel; }
    bool hasUnsavedEdits() const noexcept { return dirty; }
    bool hasUnsavedProject() const noexcept { return projectModified; }
    bool isLoaded() const { return model.config.isObject(); }

    void setStatus (const juce::String& text, juce::Colour colour);
    const juce::String& getStatusText() const noexcept { return statusText; }
    juce::Colour getStatusColour() const noexcept { return statusColour; }
    void setHint (const juce::String& text);
    const juce::String& getHint() const noexcept { return hint; }
    void setJobsCount (int n);
    juce::Rectangle<int> jobsButtonBounds() const;

    // Hooks the shell fills in.
    std::function<void (const juce::String&)> onShowVideo;
    std::function<void()> onShowJobs;
    std::function<void()> onEdited, onSelectionChanged, onStateLoaded;
    std::function<void()> onSetupPages;

    // ---- jobs (MainComponentJobs.cpp) -----------------------------------------------------
    void runCli (juce::StringArray args, const juce::String& label, std::function<void (bool)> onDone, bool heavy);
    void startJob (juce::StringArray args, const juce::String& label, std::function<void (bool)> onDone);
    void stopJob();
    juce::StringArray common() const;
    void reloadState (std::function<void()> then);
    void analyze (bool force);
    void render (bool withVideo);
    void make (const juce::String& kind);
    void videoOnly();
    void shorts (std::function<void()> then);
    void makeSingle (bool vertical, std::function<void()> then);
    void thumbnailOnly();
    void exportAe (const juce::String& kind);
    bool canMake (const juce::String& kind) const;
    bool canExportAe (const juce::String& kind) const;
    void notifyDone (bool ok);
    void startNotifyChain();
    /** The make-all batch: when loaded and idle, makes everything with `policy` for existing
        outputs ("overwrite", "keep" or "skip"); 1 when a chain started, else 0. */
    int batchMake (const juce::String& policy);
    /** Existing-output question after an exit 3 with an `exists` event. */
    void askExisting (const juce::var& files);
    static juce::String existingList (const juce::var& files);
    /** The answer to the existing-output question: 1 overwrite, 2 keep existing, 0 cancel. */
    void answerExisting (int result);
    const juce::String& getLastResult() const noexcept { return lastResult; }
    const juce::String& getExistingChoice() const noexcept { return existingChoice; }
    std::function<void (bool)> renderHook; // self-check modes only

    // ---- edits (MainComponentEdit.cpp) ------------------------------------------------------
    void markDirty();
    void panelsEdited();
    void saveThen (std::function<void()> then);
    void undo();
    void redo();
    void restoreConfig (const juce::String& json);
    void restoreConfigObject (const juce::var& config);
    juce::var configForPreview() const;
    juce::File editFile() const;
    static juce::String snapshotOf (const juce::var& config);
    static bool writeToolJson (const juce::File& f, const juce::var& wrapper);
    int undoCount() const noexcept { return undoList.size(); }
    int redoCount() const noexcept { return redoList.size(); }
    void loadState (const juce::String& lastLine);
    /** The automatic save: called by the tab's 20 Hz timer. */
    void autoSaveTick();
    /** False in tests that drive the automatic save's ticks by hand: the tab's own timer then stays quiet. */
    bool timerTicks = true;
    /** Millisecond clock of the undo coalescing; tests replace it. */
    std::function<double()> editClock;

    void selectTrack (int index);
    int selectedTrack() const;
    juce::String selectedTitle() const;
    int currentRow() const noexcept { return current; }
    void renameTrack (int index, const juce::String& title, const juce::String& artist);
    void resetTrackName (int index);
    void deleteTracks (juce::Array<int> rows);
    juce::StringArray deletedFiles() const;
    void restoreDeleted (const juce::String& name);
    void showTrackMenu (int index);
    void swapNames();
    void toggleSkip (int row);
    void moveTrack (int from, int to);
    void commitIntro();
    TrackList* getTrackList() const noexcept { return trackList.get(); }
    WaveformView* getWaveform() const noexcept { return waveform.get(); }
    juce::TextEditor& getIntroField() noexcept { return introField; }
    juce::Button& getBackButton() noexcept { return backButton; }

    // ---- playback (MainComponentPlayback.cpp) ---------------------------------------------
    void playFile (const juce::File& f, double start, double end);
    void stopPlayback();
    void playSegment();
    void playWhole();
    void playPreview();
    void togglePlay();
    bool isPlaying() const;
    /** What playSegment plays of a track: from its fade-in to the end of its section. */
    static std::optional<juce::Range<double>>
    sectionBounds (const juce::var& config, const juce::var& track, bool single);
    /** The joins preview the tool renders for the n-th active track ("preview_03.wav"). */
    static juce::String previewFileName (int n);

    // ---- layout, header, menus (MainComponent.cpp) -----------------------------------------
    void updateHeader();
    void showMenu();
    void makeReport();
    void setInspectorPages (std::unique_ptr<juce::Component> cards,
                            std::unique_ptr<juce::Component> youtube,
                            std::function<int (int)> cardsHeight,
                            std::function<int (int)> youtubeHeight);
    void placePanels();
    juce::PopupMenu buildMenu();
    void menuChosen (int id);
    /** The kinds the inline preview offers, following the mode and the inspector page. */
    const juce::StringArray& getPreviewKinds() const noexcept { return previewKinds; }
    InspectorTabs& getInspector() noexcept { return *inspector; }
    ElvanePlayer& getPlayer() noexcept { return *player; }

    // juce::Component
    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void mouseUp (const juce::MouseEvent&) override;
    juce::String getTooltip() override;
    // juce::FileDragAndDropTarget
    bool isInterestedInFileDrag (const juce::StringArray&) override { return true; }
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    Shared& shared;
    Model model;

    static const juce::Colour grey, amber, red, green;

private:
    // Writes the configuration where `apply` reads it; a failure is shown in the status line as label's.
    bool writeEditFile (const juce::var& config, const juce::String& label);
    juce::StringArray applyArgs() const; // `apply` of the edit file, with the common arguments
    void loadPanels();                   // the inspector panels show the model again
    // Reloads the state, then shows `done` followed by the output folder.
    void reloadAndReport (const juce::String& done);
    std::function<void()> thenOrReport (std::function<void()> then, const juce::String& done);
    // Runs `command` with the common arguments and `extra`; onSuccess runs only when the tool succeeded.
    void runStep (const juce::String& command,
                  const juce::StringArray& extra,
                  const juce::String& label,
                  std::function<void()> onSuccess,
                  bool heavy);
    void timerCallback() override;
    void ensureTimer();
    void buildTrackViews(); // creates and wires the track list and the waveform view
    void chooseAlbum();
    void chooseFile();
    void chooseAlbums();
    void openChosen (const juce::File& f); // through the shell when it opens albums, else in this tab
    void layoutHeader();
    void layoutAlbum (juce::Rectangle<int> body);
    void layoutSingle (juce::Rectangle<int> body);
    void showPreviewKinds (const juce::StringArray& kinds, int delayMs);
    void inspectorPageChanged (int page);
    void showPlayhead (double seconds);
    void stopPreview(); // the tab's own playback, leaving the demo player alone
    juce::Rectangle<int> statusBar() const;

    // identity
    juce::File source, browseDir, outDir, lastSetupSource;
    Mode mode = Mode::none;
    juce::var pendingConfig;

    // job state
    /** Leaves the cross-tab queue when the tab goes; declared before the runner so that the
        runner (and its tool) is stopped first and the next waiting tab starts after. */
    struct QueueExit
    {
        Shared& shared;
        const void* owner;
        ~QueueExit();
    } queueExit { shared, this };
    std::unique_ptr<CliJob> runner;
    bool queued = false;
    juce::String currentLabel, lastResult;
    double progress = -1.0, jobStart = 0.0;
    struct Request
    {
        juce::StringArray args;
        juce::String label;
        std::function<void (bool)> onDone;
        bool heavy = false;
    } lastRequest;
    juce::String existingChoice;
    juce::Component::SafePointer<juce::Component> existingQuestion; // open while the user decides
    bool notifyChain = false;

    // edit state
    juce::StringArray undoList, redoList;
    juce::String baseline;
    /** What the tool holds as far as the tab knows (the configuration of the last load or of the last
        hand-over), as snapshot text: the common ancestor when edits are replayed onto a new state. */
    juce::String toolConfig;
    double lastChange = 0.0;
    bool restoring = false, dirty = false, projectModified = false;
    int saveCountdown = 0;
    int current = -1; // current track row

    // display state
    juce::String statusText, hint;
    juce::Colour statusColour { 0xffc8c8c8 };
    juce::Rectangle<int> nameRect;

    // playback state
    juce::AudioTransportSource transport;
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    juce::File playingFile;
    double endTime = -1.0;
    double shownPlayhead = -1.0;

    // children
    juce::TextButton menuButton, jobsButton, analyseButton, renderButton;
    juce::ToggleButton videoToggle, shortsToggle;
    juce::TextButton playSectionButton, stopButton, joinsButton, backButton, fromStartButton, outFolderButton;
    juce::Label introLabel;
    juce::TextEditor introField;
    juce::Slider volume;
    std::unique_ptr<juce::Viewport> listViewport;
    std::unique_ptr<TrackList> trackList;
    std::unique_ptr<WaveformView> waveform;
    std::unique_ptr<AudioPanel> audioPanel;
    std::unique_ptr<HighlightPanel> highlightPanel;
    std::unique_ptr<InspectorTabs> inspector;
    std::unique_ptr<ElvanePlayer> player;
    std::unique_ptr<Panel> videoPanel;            // the video style panel; a plain panel until it lands
    std::unique_ptr<juce::Component> previewPane; // the inline preview; an empty view until it lands
    juce::StringArray previewKinds;
    std::unique_ptr<juce::MouseListener> hintWatcher; // shows the tooltip of what the pointer is over
    std::unique_ptr<juce::Component> startPage, cardsPage, youtubePage;
    std::function<int (int)> cardsHeight, youtubeHeight;
    std::unique_ptr<juce::FileChooser> chooser;

    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);

    JUCE_DECLARE_WEAK_REFERENCEABLE (MainComponent)
    JUCE_DECLARE_NON_COPYABLE (MainComponent)
};
} // namespace elvane
