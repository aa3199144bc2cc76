#pragma once

#include "app/Shell.h"

/** The application object: start-up, second launch, quit and shutdown. */
class ElvanistApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Elvanist"; }
    const juce::String getApplicationVersion() override { return "1.4.0"; }
    bool moreThanOneInstanceAllowed() override;
    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;
    bool openProjectFiles (const juce::String& commandLine);

    class Window : public juce::DocumentWindow
    {
    public:
        explicit Window (bool persistent);
        void closeButtonPressed() override;
        elvane::Shell* shell() const { return dynamic_cast<elvane::Shell*> (getContentComponent()); }
    };

private:
    std::unique_ptr<Window> window;
};
