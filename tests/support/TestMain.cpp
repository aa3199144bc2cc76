// Test entry point for the application's tests: JUCE's message manager must exist on the main
// thread before any component, timer or callAsync is used.
#include "base/Juce.h"
#include "base/i18n/Lang.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
/** Xvfb runs without a window manager, so the atoms a window manager would create do not exist.
    JUCE reads WM_STATE of every new window without checking for that, and X ends the process on the
    BadAtom error; creating the atoms first lets alert boxes and windows open in the tests. */
void createWindowManagerAtoms()
{
    void* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (x11 == nullptr)
        return;
    using Open = void* (*) (const char*);
    using Intern = unsigned long (*) (void*, const char*, int);
    auto open = (Open) dlsym (x11, "XOpenDisplay");
    auto intern = (Intern) dlsym (x11, "XInternAtom");
    if (open != nullptr && intern != nullptr)
        if (void* display = open (nullptr))
        {
            for (auto* name : { "WM_STATE", "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_CHANGE_STATE" })
                intern (display, name, 0);
            // Kept open: the server forgets its atoms when its last client leaves.
        }
}
/** With ELVANIST_TEST_DISPLAY=private every test process gets an X server of its own. Tests run in
    parallel, and on a shared display one process's new window takes the keyboard focus from another's
    text editor, which makes focus-dependent tests fail at random. */
struct PrivateDisplay
{
    pid_t pid = -1;

    bool start()
    {
        int fds[2];
        if (pipe (fds) != 0)
            return false;
        pid = fork();
        if (pid == 0)
        {
            close (fds[0]);
            const auto fd = std::to_string (fds[1]);
            execlp ("Xvfb",
                    "Xvfb",
                    "-displayfd",
                    fd.c_str(),
                    "-screen",
                    "0",
                    "1600x1000x24",
                    "-nolisten",
                    "tcp",
                    "-noreset",
                    (char*) nullptr);
            _exit (127);
        }
        close (fds[1]);
        if (pid < 0)
        {
            close (fds[0]);
            return false;
        }
        // Xvfb writes the display number it chose once it accepts clients.
        std::string number;
        pollfd p { fds[0], POLLIN, 0 };
        while (poll (&p, 1, 10000) > 0)
        {
            char c = 0;
            if (read (fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close (fds[0]);
        if (number.empty())
        {
            stop();
            return false;
        }
        setenv ("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }

    void stop()
    {
        if (pid > 0)
        {
            kill (pid, SIGTERM);
            waitpid (pid, nullptr, 0);
            pid = -1;
        }
    }

    ~PrivateDisplay() { stop(); }
};

/** The language is process-wide: a test that switched it must not change what the next test reads. */
class ResetLanguage : public ::testing::EmptyTestEventListener
{
    void OnTestStart (const ::testing::TestInfo&) override { elvane::currentLang() = elvane::Lang::ko; }
};

bool listingOnly (int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp (argv[i], "--gtest_list_tests", 18) == 0)
            return true;
    return false;
}
} // namespace

int main (int argc, char** argv)
{
    // The interface speaks its source language in tests, whatever the machine's locale; tests of the
    // language choice set their own variables.
    ::setenv ("ELVANE_LANG", "ko", 1);
    ::unsetenv ("ELVANE_LANG_FROM_APP");
    // No shell a test builds asks the real release host; the update tests serve their own feed.
    ::setenv ("ELVANE_NO_UPDATE", "1", 1);
    ::unsetenv ("ELVANE_UPDATE_URL");

    PrivateDisplay display;
    if (!listingOnly (argc, argv))
        if (const char* mode = std::getenv ("ELVANIST_TEST_DISPLAY");
            mode != nullptr && std::strcmp (mode, "private") == 0)
            if (!display.start())
                std::fprintf (stderr, "could not start a private Xvfb; using DISPLAY as it is\n");

    ::testing::InitGoogleTest (&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append (new ResetLanguage());
    createWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
