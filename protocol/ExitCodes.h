#pragma once

// How the tool's process ends, as both sides read it. Header-only and free of dependencies.

namespace elvane::protocol::exitcode
{
constexpr int ok = 0;
constexpr int failure = 1; // the command could not do its work (bad input, unreadable files, ...)
constexpr int usage = 2;   // unknown command, bad arguments, or an internal fault
constexpr int exists = 3;  // outputs already exist under "--if-exists ask"; the last event is `exists`
constexpr int busy = 4;    // another job is making an output this one would make or read; the last event is `error`
} // namespace elvane::protocol::exitcode
