// Test entry point for the application's tests: JUCE's message manager must exist on the main
// thread before any component, timer or callAsync is used.
#include "app/Juce.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main (int argc, char** argv)
{
    // The interface speaks its source language in tests, whatever the machine's locale; tests of the
    // language choice set their own variables.
    ::setenv ("ELVANE_LANG", "ko", 1);
    ::unsetenv ("ELVANE_LANG_FROM_APP");

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
