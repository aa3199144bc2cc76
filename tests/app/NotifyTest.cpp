// Notifications must never get in the way: silenced by ELVANE_NO_NOTIFY, harmless without a service.
#include "platform/Notify.h"
#include "platform/Platform.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

using namespace elvane;

TEST (Notify, SilencedOrWithoutServiceNothingHappens)
{
    test::TempHome home;
    juce::StringArray sent;
    notify::setBackend ([&] (const juce::String& t, const juce::String& b) { sent.add (t + "|" + b); });
    home.setEnv ("ELVANE_NO_NOTIFY", "yes");
    notify::request();
    notify::send ("Elvanist", "Album — Finished", nullptr);
    EXPECT_TRUE (sent.isEmpty());
    home.setEnv ("ELVANE_NO_NOTIFY", {});
    bool front = true;
    notify::setForegroundCheck ([&] { return front; });
    notify::send ("Elvanist", "Album — Finished", nullptr);
    EXPECT_TRUE (sent.isEmpty());
    front = false;
    notify::send ("Elvanist", "Album — Finished", nullptr);
    EXPECT_EQ (sent, juce::StringArray ("Elvanist|Album — Finished"));
    notify::setBackend ({});
    notify::setForegroundCheck ({});

    // A session bus that is not there: the call returns at once and nothing breaks.
    home.setEnv ("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.folder().getChildFile ("no-bus").getFullPathName());
    elvaneRequestNotifications();
    elvaneSendNotification ("Elvanist", "nobody listens");
    home.setEnv ("DBUS_SESSION_BUS_ADDRESS", {});
    elvaneSendNotification ("Elvanist", "no bus at all");
    elvaneEndUserActivity (elvaneBeginUserActivity());
    juce::Thread::sleep (300); // let the background post give up before the process ends
}
