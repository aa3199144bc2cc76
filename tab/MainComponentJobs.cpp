// Job recipes of a tab: runCli, the chains, stop, notifications.
#include "tab/MainComponent.h"

#include "app/Shared.h"
#include "tool/CliJob.h"

namespace elvane
{
void MainComponent::runCli (juce::StringArray, const juce::String&, std::function<void (bool)>, bool) {}
void MainComponent::startJob (juce::StringArray, const juce::String&, std::function<void (bool)>) {}
void MainComponent::stopJob() {}
juce::StringArray MainComponent::common() const
{
    return { source.getFullPathName(), "--out", outDir.getFullPathName(), "--progress", "json" };
}
void MainComponent::reloadState (std::function<void()>) {}
void MainComponent::analyze (bool) {}
void MainComponent::render (bool) {}
void MainComponent::make (const juce::String&) {}
void MainComponent::videoOnly() {}
void MainComponent::shorts (std::function<void()>) {}
void MainComponent::makeSingle (bool, std::function<void()>) {}
void MainComponent::thumbnailOnly() {}
void MainComponent::exportAe (const juce::String&) {}
bool MainComponent::canMake (const juce::String&) const { return false; }
bool MainComponent::canExportAe (const juce::String&) const { return false; }
void MainComponent::notifyDone (bool) {}
void MainComponent::startNotifyChain() {}
} // namespace elvane
