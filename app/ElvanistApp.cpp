#include "app/ElvanistApp.h"

bool ElvanistApp::moreThanOneInstanceAllowed()
{
    const auto cl = getCommandLineParameters();
    return cl.contains ("--selftest") || cl.contains ("--snapshot");
}

void ElvanistApp::initialise (const juce::String&)
{
    window = std::make_unique<Window> (true);
}

void ElvanistApp::shutdown() { window.reset(); }
void ElvanistApp::anotherInstanceStarted (const juce::String& commandLine) { openProjectFiles (commandLine); }
void ElvanistApp::systemRequestedQuit() { quit(); }
bool ElvanistApp::openProjectFiles (const juce::String&) { return false; }

ElvanistApp::Window::Window (bool persistent)
    : juce::DocumentWindow ("Elvanist", juce::Colour (0xff0e0e0e), juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
    setResizable (true, false);
    setResizeLimits (1100, 758, 2400, 1600);
    setContentOwned (new elvane::Shell (persistent), true);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
}

void ElvanistApp::Window::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}
