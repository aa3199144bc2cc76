/*
 * Holds a restart request until no job is busy, then clears it and relaunches, or cancels if edits
 * remain unwritten.
 */
#include "app/RestartGate.h"

namespace elvane
{
bool RestartGate::request (bool busy) noexcept
{
    if (busy)
        return false;
    isPending = true;
    return true;
}

RestartGate::Step RestartGate::check (bool busy, bool dirty) noexcept
{
    if (!isPending || busy)
        return Step::none;
    isPending = false;
    return dirty ? Step::cancel : Step::relaunch;
}
} // namespace elvane
