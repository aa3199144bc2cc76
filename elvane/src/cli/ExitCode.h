#pragma once

namespace elvane::cli
{
/** Process exit codes of the tool. Every failure ends with an `error` event as well. */
namespace exitcode
{
constexpr int ok = 0;
constexpr int failure = 1; // the command could not do its work (bad input, unreadable files, ...)
constexpr int usage = 2;   // unknown command, bad arguments, or an internal fault caught by run()
constexpr int exists = 3;  // outputs already exist under --if-exists ask; last event `exists`
} // namespace exitcode
} // namespace elvane::cli
