/*
 * Hands a single slot from owner to owner in arrival order, with each release starting the next
 * waiter.
 */
#include "tool/JobQueue.h"

namespace elvane
{
bool JobQueue::acquire (const void* owner, std::function<void()> start)
{
    if (slot == nullptr || slot == owner)
    {
        slot = owner;
        if (start)
            start();
        return true;
    }
    waiting.push_back ({ owner, std::move (start) });
    return false;
}

void JobQueue::release (const void* owner)
{
    if (owner == nullptr || slot != owner)
        return;
    slot = nullptr;
    if (waiting.empty())
        return;
    // Taken out of the line, and the slot assigned, before the start function runs, because that
    // function may change both.
    auto next = std::move (waiting.front());
    waiting.pop_front();
    slot = next.owner;
    // The start function may itself release the slot (a failed start), which serves the next one.
    if (next.start)
        next.start();
}

void JobQueue::forget (const void* owner)
{
    // Waiting entries go first; otherwise release() could hand the slot straight back to this
    // owner.
    for (auto it = waiting.begin(); it != waiting.end();)
        it = it->owner == owner ? waiting.erase (it) : it + 1;
    release (owner);
}

int JobQueue::placeInLine (const void* owner) const
{
    for (size_t i = 0; i < waiting.size(); ++i)
        if (waiting[i].owner == owner)
            return (int) i + 1;
    return 0;
}
} // namespace elvane
