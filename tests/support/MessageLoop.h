#pragma once

#include "app/Juce.h"

#include <functional>

namespace elvane::test
{
/** Runs the message loop until `done` answers true or the time runs out; returns done(). */
inline bool runUntil (std::function<bool()> done, int timeoutMs = 5000)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (! done())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return done();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

/** Runs the message loop for a while. */
inline void pump (int ms)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + ms;
    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}
} // namespace elvane::test
