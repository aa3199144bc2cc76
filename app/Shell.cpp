#include "app/Shell.h"

namespace elvane
{
Shell::Shell (bool persistent) : shared (persistent)
{
    auto* t = tabs.add (new MainComponent (shared));
    addAndMakeVisible (t);
    active = 0;
    setSize (1280, 858);
}

Shell::~Shell() { tabs.clear(); }
void Shell::openAlbum (const juce::File&) {}
void Shell::openProjectFile (const juce::File&) {}
void Shell::confirmQuit (std::function<void()> then) { then(); }
void Shell::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xff0e0e0e)); }
void Shell::resized()
{
    for (auto* t : tabs)
        t->setBounds (getLocalBounds().withTrimmedTop (39));
}
} // namespace elvane
