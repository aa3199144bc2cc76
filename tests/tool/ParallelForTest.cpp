// The one thread pool of the tool: every index once, side by side, never on more threads than asked.
#include "core/ParallelFor.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

using namespace elvane;

// Each index has its own counter, so a skipped index reads 0 and a repeated one 2. The counters
// are read straight after the call, which holds only if parallelFor waits for its workers. Thread
// counts of 0 and -3 must still give all ten calls.
TEST (ParallelFor, CallsEveryIndexOnceAndReturnsWhenAllAreDone)
{
    const struct
    {
        size_t count;
        int threads;
    } cases[] = { { 0, 4 }, { 1, 4 }, { 7, 1 }, { 100, 3 }, { 5, 16 }, { 10, 0 }, { 10, -3 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.count) + " on " + std::to_string (c.threads));
        // Atomics can't be copied or moved, so the vector gets its full size here and never grows.
        std::vector<std::atomic<int>> calls (c.count);
        parallelFor (c.count, c.threads, [&] (size_t i) { ++calls[i]; });
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_EQ (calls[i].load(), 1) << "index " << i;
    }
}

TEST (ParallelFor, RunsAsManyAtOnceAsAskedAndNoMore)
{
    // Four calls that each wait until all four are running: one after the other they would never meet.
    std::mutex m;
    std::condition_variable cv;
    int running = 0;
    bool met = true;
    parallelFor (4,
                 4,
                 [&] (size_t)
                 {
                     std::unique_lock<std::mutex> lock (m);
                     ++running;
                     cv.notify_all();
                     // Waiting releases the lock so the other calls can enter. The time limit
                     // turns a pool that runs them in turn into a failure instead of a hang.
                     if (!cv.wait_for (lock, std::chrono::seconds (10), [&] { return running == 4; }))
                         met = false;
                 });
    EXPECT_TRUE (met) << "the four calls ran side by side";

    std::atomic<int> now { 0 }, most { 0 };
    parallelFor (200,
                 3,
                 [&] (size_t)
                 {
                     const int n = ++now;
                     // A failed exchange reloads seen, so the loop ends once another thread has
                     // stored an equal or higher peak.
                     for (int seen = most.load(); n > seen && !most.compare_exchange_weak (seen, n);)
                         ;
                     // The volatile sum can't be optimised away, which keeps each call busy long
                     // enough to overlap others.
                     volatile double sink = 0;
                     for (int k = 0; k < 20000; ++k)
                         sink = sink + k;
                     --now;
                 });
    EXPECT_LE (most.load(), 3);
    EXPECT_GE (most.load(), 1);
}
