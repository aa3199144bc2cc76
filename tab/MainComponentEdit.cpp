// Edits of a tab: state load, undo/redo, the edit file handed to the tool, track edits.
#include "tab/MainComponent.h"

#include "app/Shared.h"

namespace elvane
{
void MainComponent::buildTrackViews() {}
void MainComponent::markDirty() {}
void MainComponent::panelsEdited() {}
void MainComponent::saveThen (std::function<void()> then)
{
    if (then)
        then();
}
void MainComponent::undo() {}
void MainComponent::redo() {}
void MainComponent::restoreConfig (const juce::String&) {}
void MainComponent::restoreConfigObject (const juce::var&) {}
juce::var MainComponent::configForPreview() const { return {}; }
juce::File MainComponent::editFile() const { return workDir().getChildFile (".elvanist_app_edit.json"); }
juce::String MainComponent::snapshotOf (const juce::var& config) { return juce::JSON::toString (config, true, 15); }
bool MainComponent::writeToolJson (const juce::File&, const juce::var&) { return false; }
void MainComponent::loadState (const juce::String&) {}
void MainComponent::selectTrack (int) {}
int MainComponent::selectedTrack() const { return 0; }
juce::String MainComponent::selectedTitle() const { return {}; }
void MainComponent::renameTrack (int, const juce::String&, const juce::String&) {}
void MainComponent::resetTrackName (int) {}
void MainComponent::deleteTracks (juce::Array<int>) {}
juce::StringArray MainComponent::deletedFiles() const { return {}; }
void MainComponent::restoreDeleted (const juce::String&) {}
void MainComponent::showTrackMenu (int) {}
void MainComponent::swapNames() {}
void MainComponent::toggleSkip (int) {}
void MainComponent::moveTrack (int, int) {}
void MainComponent::commitIntro() {}
} // namespace elvane
