#pragma once

#include "base/Juce.h"

#include <functional>
#include <memory>

namespace elvane
{
/** Hands a second launch's command line to the running instance.

    The running instance listens on a local socket in a folder only its user can enter and accepts
    command lines only from processes of the same user. A later launch connects, sends its command
    line and ends. (JUCE finds the running instance on Linux but has no way to pass it anything.) */
class SingleInstance
{
public:
    /** The socket's path: $XDG_RUNTIME_DIR/elvanist.sock, else /tmp/elvanist-<uid>/instance.sock. */
    static juce::File socketPath();

    /** Sends `commandLine` to a running instance; true when one took it. */
    static bool handOver (const juce::String& commandLine, const juce::File& socket = socketPath());

    /** Starts listening; `received` runs on the message thread with each command line handed over. */
    SingleInstance (std::function<void (const juce::String&)> received, const juce::File& socket = socketPath());
    ~SingleInstance();

    bool isListening() const;

private:
    struct Listener;
    std::unique_ptr<Listener> listener;
};
} // namespace elvane
