/*
 * Calls one listener method over a snapshot of the list, skipping listeners removed meanwhile.
 */
#include "ui/TabPort.h"

namespace elvane
{
TabPort::~TabPort() = default;

void TabPort::tell (void (TabListener::*what)())
{
    const auto now = listeners;
    for (auto* l : now)
        if (listeners.contains (l))
            (l->*what)();
}
} // namespace elvane
