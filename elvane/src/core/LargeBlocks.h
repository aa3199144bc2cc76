#pragma once

namespace elvane
{
/** Sections, frames and encoder inputs are buffers of several megabytes made and freed on many threads. Left to
    itself the allocator keeps such blocks in per-thread heaps, so a process's memory would grow with the length
    of the album and with every thread that ever held one; blocks of 4 MB and more are given back to the system
    at once instead. Called by the commands that make such buffers, before they start. */
void returnLargeBlocks();
} // namespace elvane
