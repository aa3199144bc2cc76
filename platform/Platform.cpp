// Desktop notifications through the freedesktop notification service (libnotify). The service is
// reached over D-Bus, which may be missing or slow to answer: every post goes to a worker thread
// and a failure leaves no trace.
#include "platform/Platform.h"
#include "base/Environment.h"

#include <mutex>
#include <string>
#include <thread>

#if ELVANIST_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace
{
bool haveSessionBus()
{
    // Without a session bus address GLib would try to launch a bus of its own.
    return elvane::Environment::read().sessionBus;
}
} // namespace

void elvaneRequestNotifications()
{
    // The desktop asks no permission for notifications.
}

void elvaneSendNotification (const char* titleUtf8, const char* bodyUtf8)
{
#if ELVANIST_HAVE_LIBNOTIFY
    if (titleUtf8 == nullptr || bodyUtf8 == nullptr || !haveSessionBus())
        return;
    std::thread (
        [title = std::string (titleUtf8), body = std::string (bodyUtf8)]
        {
            static std::mutex serial;
            const std::lock_guard<std::mutex> l (serial);
            if (!notify_is_initted() && !notify_init ("Elvanist"))
                return;
            NotifyNotification* n = notify_notification_new (title.c_str(), body.c_str(), nullptr);
            if (n == nullptr)
                return;
            notify_notification_set_timeout (n, NOTIFY_EXPIRES_DEFAULT);
            GError* error = nullptr;
            notify_notification_show (n, &error);
            if (error != nullptr)
                g_error_free (error);
            g_object_unref (G_OBJECT (n));
        })
        .detach();
#else
    (void) titleUtf8;
    (void) bodyUtf8;
#endif
}

// The desktop does not throttle background processes, so there is no activity to hold.
void* elvaneBeginUserActivity() { return nullptr; }
void elvaneEndUserActivity (void*) { }
