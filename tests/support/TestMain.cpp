// Test entry point for the application's tests: JUCE's message manager must exist on the main
// thread before any component, timer or callAsync is used.
#include "app/Juce.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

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
} // namespace

int main (int argc, char** argv)
{
    // The interface speaks its source language in tests, whatever the machine's locale; tests of the
    // language choice set their own variables.
    ::setenv ("ELVANE_LANG", "ko", 1);
    ::unsetenv ("ELVANE_LANG_FROM_APP");

    ::testing::InitGoogleTest (&argc, argv);
    createWindowManagerAtoms();
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
