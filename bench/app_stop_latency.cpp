// How long stopping a running tool takes: the tool ignores SIGTERM and has a child of its own,
// and the runner must take the whole group down. Prints the time of stop() and until the
// stopped exit reaches the message thread, over a number of runs.
#include "tests/support/MessageLoop.h"
#include "tool/CliJob.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const int runs = argc > 1 ? std::atoi (argv[1]) : 20;
    ::setenv ("ELVANE_CLI", "sh", 1);
    ::setenv ("ELVANE_LOG_DIR", "/tmp/elvanist-bench-logs", 1);

    std::vector<double> stopMs, exitMs;
    elvane::CliJob job;
    for (int i = 0; i < runs; ++i)
    {
        bool started = false, ended = false;
        job.onLine = [&] (const juce::String& l) { started = started || l == "started"; };
        job.onExit = [&] (int, const juce::String&) { ended = true; };
        job.start ({ "-c", "trap '' TERM; sleep 30 & echo started; sleep 30" });
        if (!elvane::test::runUntil ([&] { return started; }, 5000))
        {
            std::fprintf (stderr, "the tool did not start\n");
            return 1;
        }
        const auto t0 = juce::Time::getMillisecondCounterHiRes();
        job.stop();
        const auto t1 = juce::Time::getMillisecondCounterHiRes();
        elvane::test::runUntil ([&] { return ended; }, 5000);
        const auto t2 = juce::Time::getMillisecondCounterHiRes();
        stopMs.push_back (t1 - t0);
        exitMs.push_back (t2 - t0);
    }
    auto report = [] (const char* what, std::vector<double> v)
    {
        std::sort (v.begin(), v.end());
        std::printf ("%-22s median %6.1f ms   max %6.1f ms\n", what, v[v.size() / 2], v.back());
    };
    report ("stop() returns", stopMs);
    report ("stopped exit arrives", exitMs);
    return 0;
}
