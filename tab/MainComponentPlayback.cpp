// Preview playback of a tab: sections, whole tracks and rendered joins.
#include "tab/MainComponent.h"

#include "app/Shared.h"

namespace elvane
{
void MainComponent::playFile (const juce::File&, double, double) {}
void MainComponent::stopPlayback() {}
void MainComponent::playSegment() {}
void MainComponent::playWhole() {}
void MainComponent::playPreview() {}
void MainComponent::togglePlay() {}
bool MainComponent::isPlaying() const { return false; }
} // namespace elvane
