#pragma once

#include "base/Juce.h"

#include <functional>

namespace elvane
{
class TabDocument;
class TabJobs;
struct TabSource;

/** What each job of a tab does and how jobs chain: loading a source, analysing, rendering and the
    steps that follow it, the videos, the thumbnail, the After Effects export, the joins preview and a
    project's configuration. Every recipe first hands pending edits to the tool, and each ends in a
    reload of the state; the running, the queue and the chain's end are TabJobs'. Message thread only. */
class TabRecipes
{
public:
    TabRecipes (TabJobs& jobs, TabDocument& document);

    /** Which outputs follow a render, and which a single file's make: the tab's ticks. */
    struct Outputs
    {
        bool video = true, shorts = false;
    };

    std::function<void (const juce::String&, juce::Colour)> onStatus;
    /** Before a job that writes the demo or its videos: preview playback stops. */
    std::function<void()> onStopPlayback;
    /** A project's configuration reached the tool and the state reloaded. */
    std::function<void()> onProjectLoaded;
    /** The tool refused a project's configuration, or it could not be handed over; `why` says why. */
    std::function<void (const juce::String& why)> onProjectFailed;
    /** Taken out and called once with the outcome when a render chain ends: what waits for a chain. */
    std::function<void (bool)> renderHook;
    /** The tab's ticks, which the operations without explicit outputs follow; the defaults when empty. */
    std::function<Outputs()> ticks;

    /** Binds the document to a source and loads it. Refused while a job runs or waits, and for anything
        but a folder or an audio file. Pending edits of the current source go to the tool first.
        `bound` runs right after the document took the new source, before its state loads. */
    void open (const TabSource& source,
               const juce::var& pending,
               const juce::File& projectFile,
               std::function<void()> bound);
    /** Another output folder for the source (refused inside the source folder), remembered in `props`
        for the next opening; the state there loads. `moved` runs once the document took the folder. */
    void useOutDir (const juce::File& dir, juce::PropertiesFile* props, std::function<void()> moved);
    /** After binding or a new output folder: loads the state, then restores `pending` (a project's
        configuration, when it differs from the tool's) or analyses when no analysis exists. */
    void loadBound (const juce::var& pending, const juce::File& projectFile);
    /** A project's configuration replaces the tool's, then the state reloads. */
    void restoreProject (const juce::var& config, const juce::File& projectFile);
    void analyze (bool force);
    void render (bool withVideo, Outputs outputs);
    void make (const juce::String& kind, Outputs outputs);
    /** The album's render chain: Video as asked, Shorts as the ticks say. */
    void render (bool withVideo) { render (withVideo, tabTicks()); }
    /** One kind of output; a single file's "all" makes what the ticks say. */
    void make (const juce::String& kind) { make (kind, tabTicks()); }
    void videoOnly();
    void shorts (std::function<void()> then);
    void makeSingle (bool vertical, std::function<void()> then);
    void thumbnailOnly();
    void exportAe (const juce::String& kind);
    /** The joins around the n-th active track, rendered by the tool; `play` gets the file. */
    void renderJoins (int n, std::function<void (const juce::File&)> play);
    bool canMake (const juce::String& kind) const;
    bool canExportAe (const juce::String& kind) const;
    /** The make-all batch: when loaded and idle, makes everything with `policy` for existing outputs;
        1 when a chain started, else 0. */
    int batchMake (const juce::String& policy, Outputs outputs);
    int batchMake (const juce::String& policy) { return batchMake (policy, tabTicks()); }
    /** A removed file back into the album, then an analysis, which finds it. */
    void restoreDeleted (const juce::String& name);

    /** The joins preview the tool renders for the n-th active track ("preview_03.wav"). */
    static juce::String previewFileName (int n);

private:
    Outputs tabTicks() const { return ticks ? ticks() : Outputs(); }
    void status (const juce::String& text, juce::Colour colour);
    /** The end of a chain that succeeded: `text`, then `note` and what its steps skipped, in green
        unless there is something to read. */
    void finished (const juce::String& text, juce::String note = {});
    void reloadAndReport (const juce::String& done);
    std::function<void()> thenOrReport (std::function<void()> then, const juce::String& done);

    TabJobs& jobs;
    TabDocument& doc;

    JUCE_DECLARE_NON_COPYABLE (TabRecipes)
};
} // namespace elvane
