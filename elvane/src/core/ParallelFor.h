#pragma once

#include <cstddef>
#include <functional>

namespace elvane
{
/** Calls work (i) once for every i from 0 to count - 1, on up to `threads` threads at once (the calling thread
    is one of them), each thread taking the next index as soon as it is free, and returns when every call has
    returned. work must be safe to call from several threads at once; a thread count below 1 counts as 1. */
void parallelFor (size_t count, int threads, const std::function<void (size_t index)>& work);

/** The cores this process may run on: a container or taskset may allow fewer than the machine has. */
int usableCores();
} // namespace elvane
