/*
 * Decides whether a notification is posted and by what. send() drops it when notifications are
 * silenced or the application is in front, then hands it to the replacement backend if one is set,
 * else to the platform. Both replacements are function-local statics reached by reference, with no
 * lock around them.
 */
#include "platform/Notify.h"

#include "base/Environment.h"
#include "platform/Platform.h"

namespace elvane::notify
{
namespace
{
std::function<void (const juce::String&, const juce::String&)>& backend()
{
    static std::function<void (const juce::String&, const juce::String&)> b;
    return b;
}

std::function<bool()>& foregroundCheck()
{
    static std::function<bool()> f;
    return f;
}

bool inForeground()
{
    if (auto& f = foregroundCheck())
        return f();
    return juce::Process::isForegroundProcess();
}

bool silenced() { return Environment::read().noNotify; }
} // namespace

void request()
{
    if (!silenced())
        elvaneRequestNotifications();
}

void send (const juce::String& title, const juce::String& body, juce::Component*)
{
    // Silencing is tested first, so a replaced foreground check is not even called then.
    if (silenced() || inForeground())
        return;
    if (auto& b = backend())
        b (title, body);
    else
        elvaneSendNotification (title.toRawUTF8(), body.toRawUTF8());
}

void setBackend (std::function<void (const juce::String&, const juce::String&)> b) { backend() = std::move (b); }
void setForegroundCheck (std::function<bool()> check) { foregroundCheck() = std::move (check); }
} // namespace elvane::notify
