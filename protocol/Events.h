#pragma once

// The tool's output lines: one JSON object per line whose `event` names what happened, other lines
// free text for the log. Names and members as both sides write and read them. Header-only and free of
// dependencies.

#include <array>

namespace elvane::protocol
{
/** The member that names a line's event. */
constexpr const char* eventKey = "event";

namespace event
{
constexpr const char* pid = "pid";           // {"pid": N}: the process group a caller may kill
constexpr const char* progress = "progress"; // {"i", "n", "msg"}: step i of n (n 0 when unknown)
constexpr const char* warning = "warning";   // {"msg", "file"?}: done, but worth a look
constexpr const char* skipped = "skipped";   // {"files"}: outputs left as they were under "skip"
constexpr const char* error = "error";       // {"msg"}: why the command fails
constexpr const char* exists = "exists";     // {"files"}: outputs already there under "ask" (exit 3)
constexpr const char* done = "done";         // the command's result, with members of its own
} // namespace event

/** Members of the events above. */
namespace member
{
constexpr const char* pid = "pid";
constexpr const char* step = "i";
constexpr const char* steps = "n";
constexpr const char* msg = "msg";
constexpr const char* file = "file";
constexpr const char* files = "files";
constexpr const char* aeFolder = "ae"; // the folder an After Effects export wrote (`done` of --ae)
/** The render's report (`done` of render, and the state): per track what the render did to its sound, the
    demo's levels, and `warnings`, the lines a mastering engineer would look at (an array of strings). */
constexpr const char* report = "report";
constexpr const char* reportWarnings = "warnings";
/** The `done` of describe: the YouTube title and description it composed. */
constexpr const char* title = "title";
constexpr const char* description = "description";
} // namespace member

/** What to do with outputs that already exist, the value after "--if-exists". */
namespace ifexists
{
constexpr const char* option = "--if-exists";
constexpr const char* ask = "ask";
constexpr const char* overwrite = "overwrite";
constexpr const char* keep = "keep";
constexpr const char* skip = "skip";
/** Commands that write outputs, and so take the option. */
constexpr std::array<const char*, 5> commands { "render", "video", "shorts", "single", "thumbnail" };
} // namespace ifexists
} // namespace elvane::protocol
