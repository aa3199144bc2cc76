#pragma once

#include "base/Juce.h"

#include <functional>

namespace juce
{
// JUCE's own step of its message loop (the public loop-with-timeout needs modal loops, which the
// application turns off): dispatches one pending message, or returns false when there is none.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace elvane::test
{
/** Delivers every message pending now, then waits up to `ms` for more. */
inline void dispatchFor (int ms)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + ms;
    for (;;)
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return;
        juce::Thread::sleep (1);
    }
}

/** Runs the message loop until `done` answers true or the time runs out; returns done(). */
inline bool runUntil (std::function<bool()> done, int timeoutMs = 30000)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (!done())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return done();
        dispatchFor (2);
    }
    return true;
}

/** Runs the message loop for a while. */
inline void pump (int ms) { dispatchFor (ms); }

/** Waits up to `timeoutMs` for `done` without running the message loop, so that what other threads
    post meanwhile stays undelivered; returns done(). */
inline bool waitUndelivered (std::function<bool()> done, int timeoutMs = 30000)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (!done())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return done();
        juce::Thread::sleep (2);
    }
    return true;
}
} // namespace elvane::test
