#pragma once

#include <filesystem>
#include <string>
#include <utility>

namespace elvane::partname
{
/** The name a file (or folder) is written under before it takes its own: the target's name with ".part."
    and this run's token before its extension, "Blue_ELVANE.wav" -> "Blue_ELVANE.part.4711-9f86d081.wav".
    The token (the process id and a random number drawn once per run) is the same for every call of a run,
    so a run finds its part files again by their targets, and two runs never write the same part file, not
    even two machines on one shared folder. A serial above 0 gives each of several copies that threads of
    one run write side by side a name of its own ("…part.4711-9f86d081-3.json"). */
std::filesystem::path of (const std::filesystem::path& target, unsigned serial = 0);

/** The serial of the next temporary copy of this run (see `of`), never 0. */
unsigned nextSerial();

/** True for a name the tool writes while it works: one that `of` makes, or one that earlier versions
    made (".part" without a token, or a temporary copy named after its file with ".tmp" and a process id).
    target, when given, gets the name the file was being written for. */
bool recognise (const std::string& fileName, std::string* target = nullptr);

/** A name of the tool's split before its extension: {"Blue_ELVANE", ".wav"}. Only the extensions the tool
    writes count: a dot in the album's name ("Vol. 2") or a name without one (an export folder) is all
    name. */
std::pair<std::string, std::string> split (const std::filesystem::path& target);
} // namespace elvane::partname
