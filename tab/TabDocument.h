#pragma once

#include "base/Juce.h"
#include "model/Model.h"
#include "model/TabSource.h"

#include <functional>
#include <optional>

namespace elvane
{
/** What a tab edits, without any of its views: the source it is bound to, the model of the tool's last
    state, the edits made since (undo and redo, the dirty and project-modified flags, the automatic-save
    countdown), the current track and every edit of the tracks.

    Every change of the configuration ends in markDirty(), which records the undo step and tells the
    views through onEdited. Edits that would race a job (renames, reorders, removals, undo) are refused
    while `busy` says a job of the tab runs or waits; the others only mark the edits pending, and they
    reach the tool after the job. The document writes the edit file; handing it to the tool is the
    jobs' part (TabJobs). Message thread only. */
class TabDocument
{
public:
    TabDocument();

    // ---- what the document asks and tells ------------------------------------------------------
    /** Whether a job of the tab runs or waits in the queue; empty means never. */
    std::function<bool()> busy;
    /** The millisecond clock of the undo coalescing. */
    std::function<double()> clock;
    /** After every markDirty: the views show the configuration again. */
    std::function<void()> onEdited;
    /** Before tracks move, go, or a configuration replaces the current one: playback stops. */
    std::function<void()> onTracksWillChange;
    /** After tracks moved or went: the list drops its multi-selection and follows the current row. */
    std::function<void()> onTracksChanged;
    /** After an undo, a redo or a restore replaced the configuration, before its markDirty: editors
        close without committing, the list and the panels load again. */
    std::function<void()> onReplaced;
    /** Titles and artists changed places: the views that show names load again. */
    std::function<void()> onNamesSwapped;
    /** An edit moved the current track (a reorder or a removal). */
    std::function<void()> onCurrentMoved;
    /** Edits wait for the tool again (the tab's timer must run for the automatic save). */
    std::function<void()> onPending;
    std::function<void (const juce::String&, juce::Colour)> onStatus;

    // ---- the source ----------------------------------------------------------------------------------
    const TabSource& source() const noexcept { return src; }
    TabMode mode() const noexcept { return src.mode; }
    bool isSingle() const noexcept { return src.mode == TabMode::single; }
    /** Binds to a new source: the model, the history, the pending edits and the current track go. */
    void bind (const TabSource& s);
    /** Another output folder for the same source: the model goes (the tool there has its own), the
        history stays. */
    void setOutDir (const juce::File& dir);

    // ---- the model -------------------------------------------------------------------------------------
    Model& model() noexcept { return mdl; }
    const Model& model() const noexcept { return mdl; }
    bool isLoaded() const { return mdl.config.isObject(); }
    /** Takes the tool's state (its last JSON line). Edits that have not reached the tool, and the undo
        and redo steps, are replayed onto the configuration the tool holds now. The current track stays
        when it still exists, else the first. False when the line holds no configuration. */
    bool loadState (const juce::String& lastLine);
    /** The one-member wrapper {"config": ...} the preview renders read; void without a configuration. */
    juce::var configForPreview() const;

    // ---- the edit path ---------------------------------------------------------------------------------
    void markDirty();
    void undo();
    void redo();
    int undoCount() const noexcept { return undoList.size(); }
    int redoCount() const noexcept { return redoList.size(); }
    /** Replaces the configuration by a snapshot (an undo step); ignored unless it is a JSON object. */
    void restoreConfig (const juce::String& json);
    /** Files the configuration names have moved (a package renamed its copies): `rename` rewrites a
        configuration in place, and is applied to the configuration, to every undo and redo step and to
        the baseline, so that no step brings a gone file back. The change waits for the tool like an
        edit but leaves the project as saved as it was. False when nothing changed. */
    bool renameFiles (const std::function<void (juce::var& config)>& rename);

    /** Edits the tool has not received yet. */
    bool hasPendingEdits() const noexcept { return dirty && isLoaded(); }
    bool hasUnsavedEdits() const noexcept { return dirty; }
    bool hasUnsavedProject() const noexcept { return projectModified; }
    void projectSaved() noexcept { projectModified = false; }
    /** One tick of the tab's 20 Hz timer: true on the tick at which pending edits should go to the tool
        (the twelfth since the last change, when no job runs or waits). */
    bool autoSaveTick();

    juce::File editFile() const;
    /** Writes `config` into the edit file for the tool's `apply`; on failure the status says where, and
        the automatic save waits a full countdown before it tries again. */
    bool writeEditFile (const juce::var& config, const juce::String& label);
    /** The pending edits are on their way to the tool: returns what was sent, as snapshot text. */
    juce::String handOver();
    /** The tool took `sent`: it is the common ancestor of the next replay. */
    void handedOver (const juce::String& sent) { toolConfig = sent; }
    /** The tool refused the edits: they stay pending, and the automatic save tries again. */
    void handOverFailed();
    /** A project's configuration replaces whatever was pending. */
    void dropPendingEdits() noexcept { dirty = false; }

    // ---- the current track -----------------------------------------------------------------------------
    int current() const noexcept { return row; }
    /** Makes a track current; false when the index is not a track or already current. */
    bool select (int index);
    juce::var currentTrack() const { return mdl.track (row); }
    /** In an album the 1-based number of the current row (0 when none); in a single file 1 when there
        is a track. */
    int selectedTrack() const;
    juce::String selectedTitle() const;
    /** The current track is the first that takes part in an album: only it has an intro. */
    bool currentHasIntro() const;

    // ---- track edits -------------------------------------------------------------------------------------
    void renameTrack (int index, const juce::String& title, const juce::String& artist);
    void resetTrackName (int index);
    void toggleSkip (int row);
    void moveTrack (int from, int to);
    void deleteTracks (const juce::Array<int>& rows);
    juce::StringArray deletedFiles() const;
    /** Lets a removed file back in; true when it did (the caller then analyses, which finds it). */
    bool restoreDeleted (const juce::String& name);
    void swapNames();
    /** The intro field's text for the current track ("" or a length in seconds). */
    void setIntro (const juce::String& text);
    void pickCandidate (int number);
    void setStart (double seconds);
    void backToCandidate();

private:
    bool isBusy() const { return busy && busy(); }
    void status (const juce::String& text, juce::Colour colour);
    void forgetHistory();

    TabSource src;
    Model mdl;
    int row = -1; // the current track

    juce::StringArray undoList, redoList;
    juce::String baseline;
    /** What the tool holds as far as the tab knows (the configuration of the last load or of the last
        hand-over), as snapshot text: the common ancestor when edits are replayed onto a new state. */
    juce::String toolConfig;
    /** When the last step-recording change happened; none right after an undo or redo, so that the
        next edit is a step of its own and never merges into the one before the undo. */
    std::optional<double> lastChange;
    bool restoring = false, dirty = false, projectModified = false;
    int saveCountdown = 0;

    JUCE_DECLARE_NON_COPYABLE (TabDocument)
};
} // namespace elvane
