#include "tab/MainComponent.h"

#include "app/Shared.h"
#include "tab/AudioPanel.h"
#include "tab/ElvanePlayer.h"
#include "tab/HighlightPanel.h"
#include "tab/InspectorTabs.h"
#include "tab/TrackList.h"
#include "tab/WaveformView.h"
#include "tool/CliJob.h"

namespace elvane
{
const juce::Colour MainComponent::grey { 0xffc8c8c8 }, MainComponent::amber { 0xfff9c21a },
    MainComponent::red { 0xffff4f4f }, MainComponent::green { 0xff4fd18b };

MainComponent::MainComponent (Shared& s) : shared (s)
{
    buildTrackViews();
    setSize (1280, 820);
}

MainComponent::~MainComponent()
{
    alive->store (false);
}

bool MainComponent::jobRunning() const { return runner != nullptr && runner->isThreadRunning(); }

void MainComponent::setStatus (const juce::String& text, juce::Colour colour)
{
    statusText = text;
    statusColour = colour;
    repaint();
}

void MainComponent::setHint (const juce::String& text) { hint = text; }
void MainComponent::setJobsCount (int) {}
juce::Rectangle<int> MainComponent::jobsButtonBounds() const { return jobsButton.getBounds(); }
void MainComponent::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff0e0e0e)); }
void MainComponent::resized() {}
void MainComponent::visibilityChanged() {}
void MainComponent::mouseUp (const juce::MouseEvent&) {}
juce::String MainComponent::getTooltip() { return {}; }
void MainComponent::filesDropped (const juce::StringArray&, int, int) {}
void MainComponent::timerCallback() {}
void MainComponent::ensureTimer()
{
    if (! isTimerRunning())
        startTimerHz (20);
}
void MainComponent::chooseAlbum() {}
void MainComponent::chooseFile() {}
void MainComponent::chooseAlbums() {}
void MainComponent::updateHeader() {}
void MainComponent::showMenu() {}
void MainComponent::setInspectorPages (std::unique_ptr<juce::Component>, std::unique_ptr<juce::Component>,
                                       std::function<int (int)>, std::function<int (int)>)
{
}
void MainComponent::placePanels() {}
} // namespace elvane
