// Binding a tab to a source and an output folder, and opening projects.
#include "tab/MainComponent.h"

#include "app/Shared.h"
#include "tab/TrackList.h"
#include "tab/WaveformView.h"

#include <filesystem>

namespace elvane
{
namespace
{
/** The path with symbolic links resolved as far as the folders exist. */
juce::File resolved (const juce::File& f)
{
    std::error_code ec;
    const auto p = std::filesystem::weakly_canonical (std::filesystem::path (f.getFullPathName().toStdString()), ec);
    // If the path cannot be resolved, the unresolved one is returned and the caller compares that.
    return ec ? f : juce::File (juce::String (p.string()));
}

bool insideOrSame (const juce::File& dir, const juce::File& folder) { return dir == folder || dir.isAChildOf (folder); }
} // namespace

// Derived from outDir on each call, so it follows a change of output folder by itself.
juce::File MainComponent::workDir() const { return outDir.getChildFile (".elvane"); }

// The first match wins: the folder saved for this source, then ELVANE_OUT_ROOT, then the user's
// music folder. The last two add a subfolder named after the source.
juce::File MainComponent::outDirFor (const juce::File& src, juce::PropertiesFile* props)
{
    if (props != nullptr)
    {
        const auto chosen = props->getValue ("out:" + src.getFullPathName());
        // getChildFile returns an absolute path unchanged, so the working directory matters only
        // for a relative one.
        if (chosen.isNotEmpty())
            return juce::File::getCurrentWorkingDirectory().getChildFile (chosen);
    }
    // Only files lose their extension. A folder called "Vol.1" keeps its full name, where cutting
    // would leave "Vol"; "song.wav" becomes "song".
    const auto name = src.isDirectory() ? src.getFileName() : src.getFileNameWithoutExtension();
    const auto root = juce::SystemStats::getEnvironmentVariable ("ELVANE_OUT_ROOT", {});
    if (root.isNotEmpty())
        return juce::File::getCurrentWorkingDirectory().getChildFile (root).getChildFile (name);
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory)
        .getChildFile ("Elvanist")
        .getChildFile (name);
}

bool MainComponent::isAudioFile (const juce::File& f)
{
    return f.existsAsFile() && f.hasFileExtension (audioExtensions());
}

void MainComponent::openTarget (const juce::File& src,
                                const juce::File& project,
                                const juce::var& pending,
                                const juce::File& out)
{
    // Checked before anything is changed, so a refused call leaves the current source fully in
    // place.
    if (isBusy())
    {
        setStatus (U ("작업이 끝난 뒤 다시 시도"), grey);
        return;
    }
    const bool folder = src.isDirectory();
    if (!folder && !isAudioFile (src))
        return;

    if (dirty && model.config.isObject())
    {
        // Hand the last edits of the current source to the tool before letting go of them.
        juce::Component::SafePointer<MainComponent> self (this);
        // The callback calls openTarget again with the same arguments and passes through the
        // checks above once more. This relies on dirty being clear by then, or it would save again
        // instead of going on.
        saveThen (
            [self, src, project, pending, out]
            {
                if (self != nullptr)
                    self->openTarget (src, project, pending, out);
            });
        return;
    }

    stopPlayback();
    source = src;
    mode = folder ? Mode::album : Mode::single;
    browseDir = folder ? src : src.getParentDirectory();
    // An explicitly given folder takes precedence over the saved or derived one.
    outDir = out != juce::File() ? out : outDirFor (src, shared.props.get());

    // Undo steps, baseline and tool configuration belong to the old source; kept, they could be
    // applied to the new one.
    model = Model();
    undoList.clear();
    redoList.clear();
    baseline.clear();
    toolConfig.clear();
    dirty = false;
    current = -1;
    if (trackList != nullptr)
    {
        // An open edit is ended and the selection dropped before the list is given the emptied
        // model, so nothing still refers to a row of the old source.
        trackList->endEdit (false);
        trackList->clearSelection();
        trackList->setModel (&model);
        trackList->setCurrent (-1);
    }
    if (waveform != nullptr)
        waveform->setTrack ({}, {}, 2.5, 30.0, false);
    projectFile = project;
    // Parked in a member because reloadState finishes later, and the wanted configuration can only
    // be compared once the model is filled.
    pendingConfig = pending;
    if (project == juce::File())
        projectName.clear();
    resized();
    repaint();

    juce::Component::SafePointer<MainComponent> self (this);
    reloadState (
        [self]
        {
            if (self == nullptr)
                return;
            if (!self->pendingConfig.isVoid())
            {
                const auto wanted = self->pendingConfig;
                // Cleared before it is applied, so a later reload does not bring it back.
                self->pendingConfig = juce::var();
                // Restores only on a real difference. In that case the callback ends here and does
                // not go on to analyze.
                if (snapshotOf (wanted) != snapshotOf (self->model.config))
                {
                    self->restoreConfigObject (wanted);
                    return;
                }
            }
            // A missing "exists" counts as false, so a source without results is analyzed at once.
            // If no state object was loaded, nothing is started.
            if (self->model.state.isObject() && !(bool) self->model.state.getProperty ("exists", false))
                self->analyze (false);
        });
}

void MainComponent::chooseOutDir()
{
    if (source == juce::File())
        return;
    chooser = std::make_unique<juce::FileChooser> (U ("결과 폴더 고르기"), outDir);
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
    if (source == juce::File() || dir == juce::File())
        return;
    // A link that leads into the source is the source too: outputs must never land among the originals.
    if (insideOrSame (dir, browseDir) || insideOrSame (resolved (dir), resolved (browseDir)))
    {
        setStatus (U ("결과 폴더는 원본 폴더 밖에 지정 (원본 보호)"), amber);
        return;
    }
    if (isBusy())
    {
        setStatus (U ("작업이 끝난 뒤 다시 시도"), grey);
        return;
    }
    juce::Component::SafePointer<MainComponent> self (this);
    if (dirty && model.config.isObject())
    {
        saveThen (
            [self, dir]
            {
                if (self != nullptr)
                    self->useOutDir (dir);
            });
        return;
    }

    outDir = dir;
    // Uses the key that outDirFor reads, so the next opening of this source finds the folder
    // again.
    if (shared.props != nullptr)
        shared.props->setValue ("out:" + source.getFullPathName(), dir.getFullPathName());
    // Only the model is emptied and reloaded from the new folder; source, mode and undo lists
    // stay, unlike in openTarget.
    model = Model();
    if (trackList != nullptr)
        trackList->setModel (&model);
    resized();
    reloadState (
        [self]
        {
            if (self != nullptr && self->model.state.isObject()
                && !(bool) self->model.state.getProperty ("exists", false))
                self->analyze (false);
        });
}

void MainComponent::openProject (const juce::File& f)
{
    // The extension alone decides. A folder or audio file goes on with no project, no pending
    // configuration and no explicit output folder, so outDirFor picks one.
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
} // namespace elvane
