#pragma once

// How the tool's process ends, as both sides read it. Header-only and free of dependencies.

namespace elvane::protocol::exitcode
{
constexpr int ok = 0;
constexpr int failure = 1; // the command could not do its work (bad input, unreadable files, ...)
constexpr int usage = 2;   // unknown command, bad arguments, or an internal fault
constexpr int exists = 3;  // outputs already exist under "--if-exists ask"; the last event is `exists`
} // namespace elvane::protocol::exitcode
