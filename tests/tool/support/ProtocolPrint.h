#pragma once

// Test failures name a choice by the name it is stored under ("glass"), not by its number.
#include "protocol/Options.h"
#include "protocol/OutputKinds.h"
#include "protocol/StateMembers.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace elvane::protocol
{
template <typename E, typename = decltype (choiceOf (E {}))>
std::ostream& operator<< (std::ostream& os, E value)
{
    return os << '"' << toName (value) << '"';
}

/** For the tables of the tests: the value stored under `name`, which must be one of the names. */
template <typename E>
E named (const char* name)
{
    const auto v = choiceOf (E {}).find (name);
    if (!v)
        throw std::invalid_argument (std::string ("no such name: ") + name);
    return *v;
}
} // namespace elvane::protocol
