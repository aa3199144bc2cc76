#pragma once

#include "base/Juce.h"

#include <atomic>
#include <functional>
#include <memory>

namespace elvane
{
/** Reads the tool's PNG off the message thread: a 1080p still takes longer to decode than a frame of
    typing may wait. Only the newest read delivers, on the message thread, and nothing is delivered once
    the reader is cancelled or gone. Message thread only. */
class StillReader
{
public:
    StillReader();
    ~StillReader();

    /** The image of the newest read; an unreadable file gives an invalid image. */
    std::function<void (const juce::Image&)> onRead;
    /** How a file becomes an image, on the reading thread (JUCE's readers when empty); a read keeps the
        decoder set when it started. */
    std::function<juce::Image (const juce::File&)> decode;

    /** Starts reading `png`, replacing a read still on its way. */
    void read (const juce::File& png);
    /** Forgets the read on its way, if any. */
    void cancel();
    bool isReading() const noexcept { return reading; }

private:
    struct Token
    {
        std::atomic<bool> alive { true };
        std::atomic<int> generation { 0 };
    };
    std::shared_ptr<Token> token = std::make_shared<Token>();
    bool reading = false;

    JUCE_DECLARE_NON_COPYABLE (StillReader)
};
} // namespace elvane
