/*
 * Checks how a later launch passes its command line through a socket file to the instance already
 * running. handOver() returns false when nobody listens. Otherwise the line reaches the running
 * instance's callback by way of the message loop, so the test has to pump before it reads what
 * arrived. The listener owns the socket file, which disappears with it.
 */
#include "app/SingleInstance.h"

#include "SpineFixtures.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace elvane;

TEST (SingleInstance, SecondLaunchHandsItsCommandLineToTheRunningOne)
{
    test::SpineHome home;
    const auto socket = home.dir.getChildFile ("run").getChildFile ("elvanist.sock");
    EXPECT_FALSE (SingleInstance::handOver ("--album /x", socket)) << "nobody listens yet";

    // A socket file left behind by a crashed instance does not stop a new one.
    socket.getParentDirectory().createDirectory();
    socket.replaceWithText ("stale");

    juce::StringArray received;
    {
        SingleInstance running ([&received] (const juce::String& cl) { received.add (cl); }, socket);
        ASSERT_TRUE (running.isListening());
        struct stat st
        {
        };
        ASSERT_EQ (::stat (socket.getParentDirectory().getFullPathName().toRawUTF8(), &st), 0);
        // The mask 077 keeps the group's and others' permission bits: a folder with mode 0700
        // gives 0, one with 0755 gives 055 and fails.
        EXPECT_EQ (st.st_mode & 077, 0u) << "the socket's folder is private";

        const auto line = juce::String::fromUTF8 ("\"/음악/첫 번째 앨범.elvpack\" --album /y");
        EXPECT_TRUE (SingleInstance::handOver (line, socket));
        // A launch without arguments must be delivered too, as an empty line.
        EXPECT_TRUE (SingleInstance::handOver ("", socket));
        ASSERT_TRUE (test::runUntil ([&] { return received.size() == 2; }));
        EXPECT_EQ (received[0], line);
        EXPECT_EQ (received[1], "");
    }
    EXPECT_FALSE (socket.exists()) << "the socket goes with the instance";
    EXPECT_FALSE (SingleInstance::handOver ("late", socket));
    test::pump (20);
    EXPECT_EQ (received.size(), 2);
}

TEST (SingleInstance, SocketLivesInTheRuntimeFolderOrAPrivateTmpFolder)
{
    test::SpineHome home;
    home.home.setEnv ("XDG_RUNTIME_DIR", home.dir.getFullPathName());
    EXPECT_EQ (SingleInstance::socketPath(), home.dir.getChildFile ("elvanist.sock"));
    home.home.setEnv ("XDG_RUNTIME_DIR", {});
    EXPECT_EQ (SingleInstance::socketPath().getParentDirectory().getParentDirectory(), juce::File ("/tmp"));
}
