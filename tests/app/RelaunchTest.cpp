// The restart's new instance: started a second later, detached in a session of its own, with this
// process's environment, whatever characters its path holds.
#include "platform/Platform.h"

#include "support/MessageLoop.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace elvane;

TEST (Relaunch, StartsTheExecutableLaterInItsOwnSessionWithTheEnvironment)
{
    test::TempHome home;
    home.setEnv ("ELVANE_RELAUNCH_PROBE", "handed over");
    const auto marker = home.folder().getChildFile ("started");
    // A name that a shell would split or unquote if the path went into the script.
    const auto exe = home.folder().getChildFile ("my \"app\" it's $HOME");
    ASSERT_TRUE (exe.replaceWithText ("#!/bin/sh\nprintf '%s\\n%s\\n' \"$$\" \"$ELVANE_RELAUNCH_PROBE\" > '"
                                          + marker.getFullPathName() + ".tmp'\nmv '" + marker.getFullPathName()
                                          + ".tmp' '" + marker.getFullPathName() + "'\nsleep 2\n",
                                      false,
                                      false,
                                      "\n"));
    ASSERT_TRUE (exe.setExecutePermission (true));

    ASSERT_TRUE (elvaneRelaunch (exe.getFullPathName().toRawUTF8()));
    test::pump (300);
    EXPECT_FALSE (marker.exists()) << "the old instance gets a second to quit first";
    ASSERT_TRUE (test::runUntil ([&] { return marker.existsAsFile(); }, 10000)) << "never started";

    juce::StringArray lines;
    lines.addLines (marker.loadFileAsString().trimEnd());
    ASSERT_EQ (lines.size(), 2);
    EXPECT_EQ (lines[1], "handed over");
    const pid_t pid = (pid_t) lines[0].getIntValue();
    ASSERT_GT (pid, 0);
    EXPECT_EQ (getsid (pid), pid) << "leads a session of its own, so it outlives the old one";
    EXPECT_NE (getsid (pid), getsid (0));
    // An instance that ends while this one runs is waited for: a zombie would still answer kill().
    kill (pid, SIGTERM);
    EXPECT_TRUE (test::runUntil ([&] { return kill (pid, 0) != 0; }, 10000)) << "left a zombie";
}

TEST (Relaunch, RefusesAnEmptyPath)
{
    EXPECT_FALSE (elvaneRelaunch (nullptr));
    EXPECT_FALSE (elvaneRelaunch (""));
}
