// Binding a tab to a source and an output folder, and opening projects.
#include "tab/MainComponent.h"

#include "app/Shared.h"

namespace elvane
{
juce::File MainComponent::workDir() const { return outDir.getChildFile (".elvane"); }
juce::File MainComponent::outDirFor (const juce::File& src, juce::PropertiesFile*)
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory).getChildFile ("Elvanist").getChildFile (src.getFileNameWithoutExtension());
}
bool MainComponent::isAudioFile (const juce::File& f)
{
    return f.existsAsFile() && f.hasFileExtension (audioExtensions());
}
void MainComponent::openTarget (const juce::File&, const juce::File&, const juce::var&, const juce::File&) {}
void MainComponent::chooseOutDir() {}
void MainComponent::openProject (const juce::File& f) { openTarget (f, {}, {}, {}); }
void MainComponent::openProjectFile (const juce::File&) {}
void MainComponent::saveProject (bool, std::function<void (bool)> done)
{
    if (done)
        done (false);
}
} // namespace elvane
