/*
 * Shares out indexes among threads through one atomic counter, and counts the cores open to this
 * process.
 */
#include "core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <sched.h>
#include <thread>
#include <vector>

namespace elvane
{
void parallelFor (size_t count, int threads, const std::function<void (size_t index)>& work)
{
    std::atomic<size_t> next { 0 };
    const auto worker = [&]
    {
        for (size_t i; (i = next++) < count;)
            work (i);
    };
    // The caller is one of the workers: 10 items on 4 threads need 3 helpers. With no items
    // nothing is subtracted, so the unsigned result can't wrap.
    const size_t helpers = std::min (count, (size_t) std::max (1, threads)) - (count > 0 ? 1 : 0);
    std::vector<std::thread> pool;
    pool.reserve (helpers);
    for (size_t t = 0; t < helpers; ++t)
        pool.emplace_back (worker);
    worker();
    for (auto& t : pool)
        t.join();
}

int usableCores()
{
    cpu_set_t set;
    CPU_ZERO (&set);
    if (sched_getaffinity (0, sizeof (set), &set) == 0 && CPU_COUNT (&set) > 0)
        return CPU_COUNT (&set);
    // hardware_concurrency may return 0 when the number is unknown.
    return (int) std::max (1u, std::thread::hardware_concurrency());
}
} // namespace elvane
