/*
 * Lets tests drive a tab through plain calls and read back what it did. Making, rendering,
 * analysing and exporting go to recipes, which works on jobs and doc; edits and undo go straight
 * to doc; stopping, saving and reloading go to jobs. All three report through status(), which
 * keeps the latest text and colour and adds the text to log. open() comes first, as it hands over
 * the source that the other operations work on.
 */
#pragma once
// A tab without any view: its document and its jobs, wired to each other as the tab wires them, with the
// status line kept as text. The Video and Shorts ticks are the settings' (a tab's ticks follow them).

#include "tab/StatusColours.h"
#include "tab/TabControls.h"
#include "tab/TabDocument.h"
#include "tab/TabJobs.h"
#include "tab/TabRecipes.h"
#include "ui/Shared.h"

namespace elvane::test
{
struct HeadlessTab
{
    // The callbacks set here capture this, so the object must stay at one address: a copy or a
    // move would leave them pointing at the old one.
    explicit HeadlessTab (Shared& s) : shared (s), jobs (s, doc, this), recipes (jobs, doc)
    {
        // The document is built before the jobs and holds no reference to them, so it asks through
        // this callback whether one is busy.
        doc.busy = [this] { return jobs.isBusy(); };
        doc.onStatus = [this] (const juce::String& text, juce::Colour colour) { status (text, colour); };
        jobs.onStatus = [this] (const juce::String& text, juce::Colour colour) { status (text, colour); };
        recipes.onStatus = [this] (const juce::String& text, juce::Colour colour) { status (text, colour); };
        jobs.onLoaded = [this] { ++loads; };
        // Only records the question. The test plays the user and replies later with
        // answerExisting().
        jobs.onAskExisting = [this] (const juce::var& files) { asked = files; };
    }

    /** Binds to `src` and loads its state, as opening it in a tab does. */
    void
    open (const juce::File& src, const juce::File& out, const juce::var& pending = {}, const juce::File& project = {})
    {
        // Kept for restoreConfigObject(), which passes it on later. Opening without a project
        // resets it to an empty file.
        projectFile = project;
        recipes.open (TabSource::bind (src, out, shared.props.get()), pending, project, {});
    }

    TabRecipes::Outputs ticks() const
    {
        // Read from the settings at each call, so a test can change a tick between two operations.
        // Without a stored value, video is on and shorts is off.
        return { shared.props->getBoolValue ("video", true), shared.props->getBoolValue ("shorts", false) };
    }
    // Computed afresh from the document and the jobs, so a result kept in a variable does not
    // follow later changes.
    TabControls controls() const { return TabControls::compute (TabControls::Input::of (doc, jobs)); }

    // The tab's operations, under the names it gives them.
    void render (bool withVideo) { recipes.render (withVideo, ticks()); }
    void make (const juce::String& kind) { recipes.make (kind, ticks()); }
    int batchMake (const juce::String& policy) { return recipes.batchMake (policy, ticks()); }
    void analyze (bool force) { recipes.analyze (force); }
    void reloadState (std::function<void()> then) { jobs.reloadState (std::move (then)); }
    void saveThen (std::function<void()> then) { jobs.saveThen (std::move (then)); }
    void stopJob() { jobs.stopJob(); }
    void exportAe (const juce::String& kind) { recipes.exportAe (kind); }
    bool canMake (const juce::String& kind) const { return recipes.canMake (kind); }
    bool canExportAe (const juce::String& kind) const { return recipes.canExportAe (kind); }
    void answerExisting (int answer) { jobs.answerExisting (answer); }
    void runCli (juce::StringArray args, const juce::String& label, std::function<void (bool)> onDone, bool heavy)
    {
        jobs.runCli (std::move (args), label, std::move (onDone), heavy);
    }
    void autoSaveTick() { jobs.autoSaveTick(); }
    void markDirty() { doc.markDirty(); }
    // Restores against the project file given to the last open(), which is an empty file if none
    // was given.
    void restoreConfigObject (const juce::var& config) { recipes.restoreProject (config, projectFile); }
    void selectTrack (int index) { doc.select (index); }
    void toggleSkip (int row) { doc.toggleSkip (row); }
    void deleteTracks (juce::Array<int> rows) { doc.deleteTracks (rows); }
    void undo() { doc.undo(); }
    void redo() { doc.redo(); }
    int undoCount() const { return doc.undoCount(); }
    int redoCount() const { return doc.redoCount(); }
    int currentRow() const { return doc.current(); }
    int selectedTrack() const { return doc.selectedTrack(); }
    juce::String selectedTitle() const { return doc.selectedTitle(); }
    juce::var configForPreview() const { return doc.configForPreview(); }
    bool hasUnsavedProject() const { return doc.hasUnsavedProject(); }

    bool jobRunning() const { return jobs.isRunning(); }
    bool isQueued() const { return jobs.isQueued(); }
    bool isBusy() const { return jobs.isBusy(); }
    bool isLoaded() const { return doc.isLoaded(); }
    double getProgress() const { return jobs.progress(); }
    const juce::String& getCurrentLabel() const { return jobs.currentLabel(); }
    const juce::String& getLastResult() const { return jobs.lastResult(); }
    const juce::String& getExistingChoice() const { return jobs.existingChoice(); }
    const juce::String& getStatusText() const { return statusText; }
    juce::Colour getStatusColour() const { return statusColour; }
    TabMode getMode() const { return doc.mode(); }
    // Refers to the document's own source, so copy the value if it has to outlast another open().
    const juce::File& getOutDir() const { return doc.source().outDir; }
    juce::File editFile() const { return doc.editFile(); }
    Model& model() { return doc.model(); }
    bool hasUnsavedEdits() const { return doc.hasUnsavedEdits(); }

    // Not owned: the Shared object has to outlive this one.
    Shared& shared;
    juce::File projectFile;
    // The order of these three matters. Members are built in the order of declaration, and jobs
    // takes doc while recipes takes both. They are destroyed in reverse, so neither user outlives
    // what it refers to.
    TabDocument doc;
    TabJobs jobs;
    TabRecipes recipes;
    juce::String statusText;
    juce::Colour statusColour { status::info };
    int loads = 0;         // states loaded so far
    juce::var asked;       // the files of the last existing-output question
    juce::StringArray log; // every status, in order

private:
    void status (const juce::String& text, juce::Colour colour)
    {
        statusText = text;
        statusColour = colour;
        // Repeated texts are added again, so a test can count them. Colours are not logged; only
        // the last one is kept.
        log.add (text);
    }
};
} // namespace elvane::test
