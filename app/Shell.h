#pragma once

#include "app/Shared.h"
#include "tab/MainComponent.h"

namespace elvane
{
/** Content of the main window: the tab strip and the active tab. */
class Shell : public juce::Component
{
public:
    explicit Shell (bool persistent);
    ~Shell() override;

    void openAlbum (const juce::File& f);
    void openProjectFile (const juce::File& f);
    void confirmQuit (std::function<void()> then);
    int numTabs() const { return tabs.size(); }
    MainComponent* tab (int i) const { return tabs[i]; }

    void paint (juce::Graphics&) override;
    void resized() override;

    Shared shared;

private:
    juce::OwnedArray<MainComponent> tabs;
    int active = -1;
};
} // namespace elvane
