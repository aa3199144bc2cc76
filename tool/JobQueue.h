#pragma once

#include <deque>
#include <functional>

namespace elvane
{
/** The cross-tab heavy-job slot: one heavy job runs at a time, the others wait first-in, first-out.
    Owners are identities only, compared and never dereferenced. Message thread only; start functions
    run synchronously inside acquire() or release() and may themselves release the slot. */
class JobQueue
{
public:
    /** A waiting owner and the function that starts its job once the slot is its own. */
    struct Wait
    {
        const void* owner = nullptr;
        std::function<void()> start;
    };

    /** True when `start` ran at once (the slot was free or already owner's); otherwise `owner` waits
        at the back of the line. */
    bool acquire (const void* owner, std::function<void()> start);
    /** Gives the slot back when `owner` holds it; the first waiter then takes it and starts. */
    void release (const void* owner);
    /** Removes every waiting entry of `owner`, keeping the others' order, then releases its slot. */
    void forget (const void* owner);
    /** 1-based place of owner's first entry in the waiting line, 0 when absent. */
    int placeInLine (const void* owner) const;
    const void* slotOwner() const noexcept { return slot; }
    /** Drops every waiting entry without starting any. */
    void clear() { waiting.clear(); }

private:
    const void* slot = nullptr;
    std::deque<Wait> waiting;
};
} // namespace elvane
