/*
 * Runs the application's life: start-up, paths handed over by later launches, quit requests and
 * shutdown. initialise either passes its command line to a running instance and leaves, or makes
 * the hand-over listener and then the window that holds the Shell. First and later launches open
 * files through the same two functions, openSourcePaths and openProjectFiles. The close button and
 * the system's quit request both end in systemRequestedQuit, which lets the shell ask about
 * unsaved work.
 */
#include "app/ElvanistApp.h"
#include "base/brand/Palette.h"

#include "app/CommandLine.h"
#include "base/Environment.h"
#include "base/applog/AppLog.h"

#include <cstdio>

void ElvanistApp::initialise (const juce::String& commandLine)
{
    using namespace elvane;

    // Comes before anything else is made, so a launch that is handed over gets no window and
    // writes no start entry to the log.
    if (SingleInstance::handOver (commandLine))
    {
        quit();
        return;
    }
    instance = std::make_unique<SingleInstance> ([this] (const juce::String& cl) { anotherInstanceStarted (cl); });

    const auto albums = cmdline::albumPaths (commandLine);

    applog::cleanup (14);
    applog::write ("=== Elvanist " + getApplicationVersion() + " start (" + juce::SystemStats::getOperatingSystemName()
                   + ", " + juce::SystemStats::getCpuModel() + ")");

    // Without a reachable display there is no screen to centre a window on; say so instead of crashing.
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        const juce::String why = "Elvanist needs a graphical display: none could be opened (DISPLAY is \""
                                 + Environment::read().display + "\")";
        applog::write (why);
        std::fprintf (stderr, "%s\n", why.toRawUTF8());
        setApplicationReturnValue (1);
        quit();
        return;
    }

    window = std::make_unique<Window> (albums.isEmpty());

    // Album paths may be relative: `--album a/b` started in /music opens /music/a/b, and an
    // absolute path is taken as it is. The two functions called below accept absolute paths only.
    if (auto* shell = window->shell())
        for (const auto& path : albums)
            shell->openAlbum (juce::File::getCurrentWorkingDirectory().getChildFile (path));

    openSourcePaths (commandLine);
    openProjectFiles (commandLine);
}

void ElvanistApp::shutdown()
{
    // The listener goes before the window, so that no hand-over reaches a window being destroyed.
    instance.reset();
    window.reset();
}

void ElvanistApp::anotherInstanceStarted (const juce::String& commandLine)
{
    elvane::applog::write ("second launch handed over: " + commandLine);
    // Kept in a variable so that both functions run: written straight into the `||` after
    // openProjectFiles, this call would be skipped whenever a project was found.
    const bool sources = openSourcePaths (commandLine);
    if ((openProjectFiles (commandLine) || sources) && window != nullptr)
    {
        window->setMinimised (false);
        window->toFront (true);
    }
}

void ElvanistApp::systemRequestedQuit()
{
    if (window != nullptr)
        if (auto* shell = window->shell())
        {
            // The quit happens only in the callback, so a cancelled question simply leaves the
            // application running.
            shell->confirmQuit ([] { juce::JUCEApplication::quit(); });
            return;
        }
    quit();
}

bool ElvanistApp::openProjectFiles (const juce::String& commandLine)
{
    auto* shell = window != nullptr ? window->shell() : nullptr;
    if (shell == nullptr)
        return false;
    const auto paths = elvane::cmdline::projectPaths (commandLine);
    for (const auto& p : paths)
        shell->openProjectFile (juce::File (p));
    return !paths.isEmpty();
}

bool ElvanistApp::openSourcePaths (const juce::String& commandLine)
{
    // A folder opened with the app from the file manager arrives as a bare path; unlike "--album" it keeps
    // the run an ordinary one, with its recent projects and its tabs kept for the next start.
    auto* shell = window != nullptr ? window->shell() : nullptr;
    if (shell == nullptr)
        return false;
    // Paths that are not UTF-8 text go the same way, and the shell says why they do not open.
    auto paths = elvane::cmdline::sourcePaths (commandLine);
    paths.addArray (elvane::cmdline::unreadablePaths (commandLine));
    for (const auto& p : paths)
        shell->openPath (juce::File (p));
    return !paths.isEmpty();
}

ElvanistApp::Window::Window (bool persistent)
    : juce::DocumentWindow ("Elvanist", elvane::brand::colours::background, juce::DocumentWindow::allButtons)
{
    setUsingNativeTitleBar (true);
    // Passing true sizes the window to the shell, and centreWithSize below relies on that size.
    setContentOwned (new elvane::Shell (persistent), true);
    setResizable (true, false);
    setResizeLimits (1100, 758, 2400, 1600);
    centreWithSize (getWidth(), getHeight());
    setVisible (true);
    // Focus can be taken only by a component on screen, so this follows setVisible.
    if (auto* s = shell())
        s->grabKeyboardFocus();
}

void ElvanistApp::Window::closeButtonPressed()
{
    if (auto* app = juce::JUCEApplication::getInstance())
        app->systemRequestedQuit();
}

bool ElvanistApp::Window::keyPressed (const juce::KeyPress& key)
{
    if (auto* s = shell())
        if (s->keyPressed (key))
            return true;
    return juce::DocumentWindow::keyPressed (key);
}
