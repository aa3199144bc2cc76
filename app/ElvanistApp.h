#pragma once

#include "app/Shell.h"
#include "app/SingleInstance.h"

/** The application object: start-up, second launch, quit and shutdown. */
class ElvanistApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Elvanist"; }
    const juce::String getApplicationVersion() override { return ELVANIST_VERSION; }
    /** JUCE's own hand-over finds the running instance on Linux but cannot pass it the command line,
        so JUCE is told to let every launch start and `initialise` hands the command line over itself. */
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise (const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted (const juce::String& commandLine) override;
    void systemRequestedQuit() override;
    bool openProjectFiles (const juce::String& commandLine);
    /** Opens the bare album folders and audio files of a command line; true when there were any. */
    bool openSourcePaths (const juce::String& commandLine);

    class Window : public juce::DocumentWindow
    {
    public:
        explicit Window (bool persistent);
        void closeButtonPressed() override;
        /** Keys that reach the window (nothing focused, or nothing below took them) go to the shell's shortcuts. */
        bool keyPressed (const juce::KeyPress& key) override;
        elvane::Shell* shell() const { return dynamic_cast<elvane::Shell*> (getContentComponent()); }
    };

    Window* getWindow() const { return window.get(); }

private:
    std::unique_ptr<Window> window;
    std::unique_ptr<elvane::SingleInstance> instance;
};
