#pragma once

#include "base/Juce.h"

#include <utility>

namespace elvane
{
/** A callback that calls `method` on `owner` while the component lives and does nothing once it is
    gone: the one way the shell hands its services to Shared and its tabs. The arguments are passed
    on as given, so the result fits any std::function whose arguments the method accepts. */
template <typename Owner, typename Method>
auto bindTo (juce::Component::SafePointer<Owner> owner, Method Owner::*method)
{
    return [owner, method] (auto&&... args)
    {
        if (auto* o = owner.getComponent())
            (o->*method) (std::forward<decltype (args)> (args)...);
    };
}
} // namespace elvane
