/*
 * Builds the main window and checks its name, the starting size of its shell, the resize limits,
 * and that a shortcut arriving at the window itself changes the selected tab.
 */
#include "app/ElvanistApp.h"

#include "SpineFixtures.h"

#include <gtest/gtest.h>

using namespace elvane;

TEST (MainWindow, OpensAtTheShellsSizeWithinItsLimitsAndForwardsShortcuts)
{
    test::SpineHome home;
    ElvanistApp::Window window (false);
    auto* shell = window.shell();
    ASSERT_NE (shell, nullptr);
    EXPECT_EQ (shell->getWidth(), 1280);
    EXPECT_EQ (shell->getHeight(), 858);
    EXPECT_EQ (window.getName(), "Elvanist");
    auto* limits = window.getConstrainer();
    ASSERT_NE (limits, nullptr);
    EXPECT_EQ (limits->getMinimumWidth(), 1100);
    EXPECT_EQ (limits->getMinimumHeight(), 758);
    EXPECT_EQ (limits->getMaximumWidth(), 2400);
    EXPECT_EQ (limits->getMaximumHeight(), 1600);

    // A key that reaches the window itself (nothing focused, say after a prompt closed) still works.
    shell->addTab ({});
    shell->addTab ({});
    // Goes back to the first tab, so that the index 2 expected below can only come from the key
    // press.
    shell->select (0);
    EXPECT_TRUE (window.keyPressed (juce::KeyPress ('9', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ (shell->activeIndex(), 2);
}
