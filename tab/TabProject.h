#pragma once

#include "base/Juce.h"
#include "project/Read.h"
#include "tab/PackageChooser.h"

#include <functional>
#include <memory>

namespace elvane
{
class Shared;
class TabDocument;
class TabJobs;

/** The project side of a tab: which package it belongs to, opening one into the tab, and saving the
    tab as one with a background writer. The writer works on copies and talks back only through posted
    messages that expire with this object. Message thread only. */
class TabProject
{
public:
    TabProject (Shared& shared, TabDocument& document, TabJobs& jobs);
    ~TabProject();

    // ---- what the tab shows ---------------------------------------------------------------------
    std::function<void (const juce::String&, juce::Colour)> onStatus;
    /** A refusal or failure the user must get to read: it stays until the user acts. */
    std::function<void (const juce::String&, juce::Colour)> onResult;
    /** The saving flag or its progress changed: the strip shows it. */
    std::function<void()> onChanged;
    /** Binds the tab: the source, the package, a configuration to restore (void for none) and the
        output folder (the tab's openTarget). */
    std::function<
        void (const juce::File& source, const juce::File& package, const juce::var& pending, const juce::File& out)>
        bind;
    /** Asks where to save, proposing a place; calls back with the choice, or an empty file when the user
        cancelled. Tests replace it; by default a save chooser opens. */
    std::function<void (const juce::File& proposed, std::function<void (const juce::File&)> chosen)> chooseTarget;

    // ---- state ------------------------------------------------------------------------------------
    /** The package this tab was opened from or last saved to; empty otherwise. */
    const juce::File& packageFile() const noexcept { return file; }
    bool hasPackage() const noexcept { return file != juce::File(); }
    /** The folder the package's audio was copied from, as the package says; empty without one. */
    const juce::File& packageOrigin() const noexcept { return origin; }
    /** The package's configuration could not be given to the tool: the tab shows the tool's, and a
        save would put that into the package in its place, so saving asks where. */
    bool packageNotRestored() const noexcept { return notRestored; }
    /** The package's name; without one the source folder's name, or the source file's without
        extension; empty without a source. */
    juce::String projectName() const;
    /** The package, or where a first save proposes to put it: the output folder, the name, the
        extension. */
    juce::File projectFile() const;
    bool isSaving() const noexcept { return saving; }
    double saveProgress() const noexcept { return progress; }
    const juce::String& lastSaveError() const noexcept { return lastError; }
    /** A plain source was opened: the tab no longer belongs to a package. */
    void forget();
    /** The tab was bound to `package` (empty for a plain source): it takes the name read with it. */
    void bound (const juce::File& package);
    /** The package's configuration reached the tool: what was left out of it is said again. */
    void loaded();
    /** The tool refused the package's configuration (`why`, its own words). */
    void restoreFailed (const juce::String& why);
    /** A package cannot be written now: one is being written, or the edits it must hold wait for a job
        of the tab to end (saveThen would refuse them). */
    bool mustWaitToSave() const;

    // ---- operations ---------------------------------------------------------------------------------
    /** Opens `package` into the tab, in `out` when given, else in the output folder outDirOf() gives;
        false (and a red status) when it cannot be read. */
    bool openProjectFile (const juce::File& package, const juce::File& out = {});
    /** Saves the tab, asking where when `saveAs` is set or it has no package yet. `done` gets true only
        when a package was written. */
    void saveProject (bool saveAs, std::function<void (bool)> done);
    /** Hands pending edits to the tool, then writes `target`. */
    void writePackage (const juce::File& target, std::function<void (bool)> done);
    /** Hands pending edits to the tool, then calls `then`; writes no package. */
    void saveNow (std::function<void()> then);

    // ---- rules, pure ----------------------------------------------------------------------------------
    /** The output folder of an opened package: the stored one while its parent exists, else one named
        after the project under `outRoot` (when set and nothing was stored) or under `musicElvanist`. */
    static juce::File outDirFor (const juce::File& stored,
                                 const juce::String& name,
                                 const juce::File& musicElvanist,
                                 const juce::String& outRoot);
    /** outDirFor() of what a read package stores, with the music folder and ELVANE_OUT_ROOT of this run. */
    static juce::File outDirOf (const project::Data& data);
    /** What an asset value of a configuration becomes after `package` was saved: the file the package
        now keeps under its own name, when the value named a copy in its assets folder that the save
        renamed (and so removed); otherwise the value as it is. */
    static juce::var renamedAsset (const juce::File& package, const juce::String& stem, const juce::String& value);
    /** The status text for a read that failed with `code`. */
    static juce::String readFailure (const juce::String& code);
    /** A chosen save name, with the extension added when it has none. */
    static juce::File withExtension (const juce::File& chosen);

private:
    void status (const juce::String& text, juce::Colour colour);
    void result (const juce::String& text, juce::Colour colour);
    void changed();
    void launchChooser (const juce::File& proposed, std::function<void (const juce::File&)> chosen);
    void startWriter (const juce::File& target, std::function<void (bool)> finish);
    void writerDone (const juce::String& error,
                     const juce::File& target,
                     const juce::String& savedName,
                     const juce::String& snapshot,
                     const juce::File& source,
                     const juce::File& savedOrigin,
                     const std::function<void (bool)>& finish);

    Shared& shared;
    TabDocument& doc;
    TabJobs& jobs;

    juce::File file, origin;
    juce::String name;
    bool notRestored = false;
    bool saving = false;
    double progress = 0.0;
    juce::String lastError;
    juce::String pendingName; // the name of the package being bound
    juce::File pendingOrigin; // and its origin
    juce::String note;        // what was left out of it, said once its configuration is restored

    PackageChooser chooser;
    /** Expires with this object: posted results and chooser answers then do nothing. */
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);

    JUCE_DECLARE_NON_COPYABLE (TabProject)
};
} // namespace elvane
