#pragma once

#include "base/Juce.h"
#include "model/Model.h"
#include "model/TabListener.h"
#include "protocol/AudioFiles.h"
#include "tab/TabDocument.h"
#include "tab/TabJobs.h"
#include "tab/TabRecipes.h"
#include "tab/TabSource.h"
#include "tab/TabVideo.h"

#include <functional>
#include <memory>
#include <optional>

namespace elvane
{
class Shared;
class TrackList;
class WaveformView;
class AudioPanel;
class HighlightPanel;
class InspectorTabs;
class ElvanePlayer;
class Panel;
class TabPlayback;
class TabChoosers;
class TabPanels;
class TabTrackViews;
class TabHeader;
class TabProject;
class StartPage;
class StatusBar;
class TabPublishing;
struct TabControls;

/** One tab of the main window: the editor of one album folder or one audio file.

    The tab composes its rooms and wires them together: the document (TabDocument: the source, the
    model, the edits and their history), the jobs (TabJobs: the tool runs, the queue, the end of a
    chain) and what each job does (TabRecipes), the header (TabHeader) and the status bar (StatusBar)
    with their own painting, the track views (TabTrackViews), the settings panels (TabPanels), the
    preview playback (TabPlayback) and the demo player. What every control shows comes from
    TabControls, where the body's regions go from TabLayout. Its public operations are the ones the
    shell and the other views call; most of them hand straight on to the room that does the work.
    All members are touched on the message thread only. */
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

    TabDocument& document() noexcept { return doc; }
    TabJobs& jobList() noexcept { return jobs; }
    TabRecipes& recipeList() noexcept { return recipes; }
    Model& model() noexcept { return doc.model(); }
    const Model& model() const noexcept { return doc.model(); }

    // ---- identity (bound source) -------------------------------------------------------
    const juce::File& getSource() const noexcept { return doc.source().source; }
    const juce::File& getOutDir() const noexcept { return doc.source().outDir; }
    const juce::File& getBrowseDir() const noexcept { return doc.source().browseDir; }
    Mode getMode() const noexcept { return doc.mode(); }
    juce::File workDir() const { return doc.source().workDir(); }
    static juce::File outDirFor (const juce::File& source, juce::PropertiesFile* props)
    {
        return TabSource::outDirFor (source, props);
    }
    static bool isAudioFile (const juce::File& f) { return TabSource::isAudioFile (f); }
    static const char* audioExtensions() noexcept { return protocol::audioExtensionList; }

    /** Binds the tab to a source (any argument may be empty). */
    void openTarget (const juce::File& src,
                     const juce::File& projectFile,
                     const juce::var& pendingConfig,
                     const juce::File& out);
    void chooseOutDir();
    /** The choosers of the tab menu: what is chosen opens through the shell, or in this tab. */
    void chooseAlbum();
    void chooseFile();
    void chooseAlbums();
    /** Takes a chosen output folder (refused inside the source folder). */
    void useOutDir (const juce::File& dir);

    // ---- what the shell asks of a tab (the project side is TabProject's) ---------------------
    /** The package this tab was opened from or last saved to; empty otherwise. */
    const juce::File& packageFile() const noexcept;
    bool hasPackage() const noexcept;
    /** The package's name, else the source's. */
    juce::String projectName() const;
    /** The package, or where a first save proposes to put it. */
    juce::File projectFile() const;
    bool isSavingProject() const noexcept;
    double saveProgress() const noexcept;
    void openProject (const juce::File& f);
    /** False (and a red status) when the package cannot be read. `out`, when given, is the output
        folder to work in instead of the one the package leads to. */
    bool openProjectFile (const juce::File& f, const juce::File& out = {});
    /** A package cannot be written now (one is being written, or edits it must hold wait for the job). */
    bool mustWaitToSave() const;
    void saveProject (bool asNew, std::function<void (bool)> done);
    void writePackage (const juce::File& target, std::function<void (bool)> done);
    void saveNow (std::function<void()> then);
    TabProject& projectSide() noexcept { return *tabProject; }
    StartPage& getStartPage() noexcept;

    bool jobRunning() const { return jobs.isRunning(); }
    bool isQueued() const noexcept { return jobs.isQueued(); }
    bool isBusy() const { return jobs.isBusy(); }
    double getProgress() const noexcept { return jobs.progress(); }
    double getJobStart() const noexcept { return jobs.jobStart(); }
    const juce::String& getCurrentLabel() const noexcept { return jobs.currentLabel(); }
    bool hasUnsavedEdits() const noexcept { return doc.hasUnsavedEdits(); }
    bool hasUnsavedProject() const noexcept { return doc.hasUnsavedProject(); }
    bool isLoaded() const { return doc.isLoaded(); }

    void setStatus (const juce::String& text, juce::Colour colour);
    /** A result or refusal the user must get to read: it stays until the user acts in the tab. */
    void setResult (const juce::String& text, juce::Colour colour);
    const juce::String& getStatusText() const noexcept;
    juce::Colour getStatusColour() const noexcept;
    void setHint (const juce::String& text);
    const juce::String& getHint() const noexcept;
    void setJobsCount (int n);
    juce::Rectangle<int> jobsButtonBounds() const;

    // Hooks the shell fills in.
    std::function<void (const juce::String&)> onShowVideo;
    std::function<void()> onShowJobs;
    std::function<void()> onEdited, onSelectionChanged, onStateLoaded;
    std::function<void()> onSetupPages;
    /** Views that follow the configuration and the state, beside the shell's hooks above. */
    void addListener (TabListener* l) { listeners.addIfNotAlreadyThere (l); }
    void removeListener (TabListener* l) { listeners.removeFirstMatchingValue (l); }

    // ---- jobs ---------------------------------------------------------------------------------
    void runCli (juce::StringArray args, const juce::String& label, std::function<void (bool)> onDone, bool heavy)
    {
        jobs.runCli (std::move (args), label, std::move (onDone), heavy);
    }
    void startJob (juce::StringArray args, const juce::String& label, std::function<void (bool)> onDone)
    {
        jobs.startJob (std::move (args), label, std::move (onDone));
    }
    void stopJob() { jobs.stopJob(); }
    juce::StringArray common() const { return jobs.common(); }
    void reloadState (std::function<void()> then) { jobs.reloadState (std::move (then)); }
    void analyze (bool force) { recipes.analyze (force); }
    /** The album's render chain; Video as asked, Shorts as this tab's tick says. */
    void render (bool withVideo);
    /** One kind of output; a single file's "all" makes what this tab's ticks say. */
    void make (const juce::String& kind);
    void videoOnly() { recipes.videoOnly(); }
    void shorts (std::function<void()> then) { recipes.shorts (std::move (then)); }
    void makeSingle (bool vertical, std::function<void()> then) { recipes.makeSingle (vertical, std::move (then)); }
    void thumbnailOnly() { recipes.thumbnailOnly(); }
    void exportAe (const juce::String& kind) { recipes.exportAe (kind); }
    bool canMake (const juce::String& kind) const { return recipes.canMake (kind); }
    bool canExportAe (const juce::String& kind) const { return recipes.canExportAe (kind); }
    void notifyDone (bool ok) { jobs.notifyDone (ok); }
    void startNotifyChain() { jobs.startNotifyChain(); }
    /** The make-all batch: when loaded and idle, makes everything with `policy` for existing
        outputs ("overwrite", "keep" or "skip"); 1 when a chain started, else 0. */
    int batchMake (const juce::String& policy);
    /** Existing-output question after an exit 3 with an `exists` event. */
    void askExisting (const juce::var& files);
    static juce::String existingList (const juce::var& files) { return TabJobs::existingList (files); }
    /** The answer to the existing-output question: 1 overwrite, 2 keep existing, 0 cancel. */
    void answerExisting (int result) { jobs.answerExisting (result); }
    const juce::String& getLastResult() const noexcept { return jobs.lastResult(); }
    const juce::String& getExistingChoice() const noexcept { return jobs.existingChoice(); }

    // ---- edits ----------------------------------------------------------------------------------
    void markDirty() { doc.markDirty(); }
    void panelsEdited();
    void saveThen (std::function<void()> then) { jobs.saveThen (std::move (then)); }
    void undo() { doc.undo(); }
    void redo() { doc.redo(); }
    void restoreConfig (const juce::String& json) { doc.restoreConfig (json); }
    void restoreConfigObject (const juce::var& config) { recipes.restoreProject (config, packageFile()); }
    juce::var configForPreview() const { return doc.configForPreview(); }
    juce::File editFile() const { return doc.editFile(); }
    int undoCount() const noexcept { return doc.undoCount(); }
    int redoCount() const noexcept { return doc.redoCount(); }
    /** The automatic save: called by the tab's 20 Hz timer. */
    void autoSaveTick() { jobs.autoSaveTick(); }
    /** Whether the tab's timer runs the automatic save by itself; tests that tick it by hand turn it off. */
    void setAutoSaveOnTimer (bool on) noexcept { autoSaveOnTimer = on; }

    // ---- the cover and the logos -------------------------------------------------------------------
    void chooseCover() { videoSide->chooseCover(); }
    void setCover (const juce::File& image) { videoSide->setCover (image); }
    void chooseLogo (bool background) { videoSide->chooseLogo (background); }
    void setLogo (const juce::File& png, bool background) { videoSide->setLogo (png, background); }
    void resetLogo (bool background) { videoSide->resetLogo (background); }
    bool hasCustomLogo() const { return videoSide->hasCustomLogo(); }

    // ---- the cards, the YouTube inputs and the style presets (TabPublishing) ---------------------------
    juce::var cardValue (const juce::String& card, const juce::String& key) const;
    void setCardValue (const juce::String& card, const juce::String& key, const juce::var& value);
    int collabLogoCount() const;
    void chooseCollabLogo (std::function<void()> then);
    void clearCollabLogos();
    void chooseCardBg (std::function<void()> then);
    void clearCardBg();
    bool hasCardBg() const;
    void chooseLabelLogoImage (std::function<void()> then);
    void chooseLogoMotion (std::function<void()> then);
    juce::String labelLogoImageName() const;
    juce::String logoMotionName() const;
    juce::String youtubeField (const juce::String& key) const;
    void setYoutubeField (const juce::String& key, const juce::String& text);
    void savePresetAsk();
    void applyPreset (const juce::String& name);
    TabPublishing& publishing() noexcept { return *publish; }

    void selectTrack (int index);
    int selectedTrack() const { return doc.selectedTrack(); }
    juce::String selectedTitle() const { return doc.selectedTitle(); }
    int currentRow() const noexcept { return doc.current(); }
    void renameTrack (int index, const juce::String& title, const juce::String& artist)
    {
        doc.renameTrack (index, title, artist);
    }
    void resetTrackName (int index) { doc.resetTrackName (index); }
    void deleteTracks (juce::Array<int> rows) { doc.deleteTracks (rows); }
    juce::StringArray deletedFiles() const { return doc.deletedFiles(); }
    void restoreDeleted (const juce::String& name);
    void showTrackMenu (int index);
    void swapNames() { doc.swapNames(); }
    void toggleSkip (int row) { doc.toggleSkip (row); }
    void moveTrack (int from, int to) { doc.moveTrack (from, to); }
    void commitIntro();
    TrackList* getTrackList() const noexcept;
    WaveformView* getWaveform() const noexcept;
    juce::TextEditor& getIntroField() noexcept;
    juce::Button& getBackButton() noexcept { return backButton; }

    // ---- playback ---------------------------------------------------------------------------------
    void playFile (const juce::File& f, double start, double end);
    void stopPlayback();
    void playSegment();
    void playWhole();
    void playPreview();
    void togglePlay();
    bool isPlaying() const;
    /** What playSegment plays of a track: from its fade-in to the end of its section. */
    static std::optional<juce::Range<double>> sectionBounds (const juce::var& config, const juce::var& track);
    /** The joins preview the tool renders for the n-th active track ("preview_03.wav"). */
    static juce::String previewFileName (int n) { return TabRecipes::previewFileName (n); }

    // ---- layout, header, menus ---------------------------------------------------------------------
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
    const juce::StringArray& getPreviewKinds() const noexcept;
    InspectorTabs& getInspector() noexcept;
    ElvanePlayer& getPlayer() noexcept { return *player; }
    TabHeader& getHeader() noexcept { return *header; }
    StatusBar& getStatusBar() noexcept { return *statusBar; }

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
    TabRecipes::Outputs ticks() const;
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
    juce::var pendingConfig;
    juce::File lastSetupSource;
    bool autoSaveOnTimer = true;
    int shownRow = -1; // the track the waveform and the buttons show

    // children
    std::unique_ptr<TabHeader> header;
    std::unique_ptr<StatusBar> statusBar;
    juce::TextButton playSectionButton, stopButton, joinsButton, backButton, fromStartButton;
    std::unique_ptr<TabTrackViews> tracks;
    std::unique_ptr<TabPanels> panels;
    std::unique_ptr<ElvanePlayer> player;
    std::unique_ptr<juce::MouseListener> hintWatcher; // shows the tooltip of what the pointer is over
    std::unique_ptr<StartPage> startPage;
    std::unique_ptr<TabProject> tabProject;
    std::unique_ptr<TabPlayback> playback;
    std::unique_ptr<TabChoosers> choosers;
    std::unique_ptr<TabVideo> videoSide;
    std::unique_ptr<TabPublishing> publish;
    juce::Component::SafePointer<juce::Component> existingQuestion; // open while the user decides
    juce::Array<TabListener*> listeners;
    /** Tells each listener, also when one of them goes or comes while being told. */
    void tellListeners (void (TabListener::*what)());

    JUCE_DECLARE_WEAK_REFERENCEABLE (MainComponent)
    JUCE_DECLARE_NON_COPYABLE (MainComponent)
};
} // namespace elvane
