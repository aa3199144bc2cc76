// Test entry point for the application's tests: JUCE's message manager must exist on the main
// thread before any component, timer or callAsync is used.
#include "app/Juce.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
