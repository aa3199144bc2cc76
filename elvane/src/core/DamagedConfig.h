#pragma once

#include "core/WorkDir.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace elvane::config
{
/** A name for a copy of the damaged configuration in the work folder: "config.damaged-" and the local time
    ("20260314-153012"), then "-2", "-3", ... for the second and later copies of the same second. */
std::filesystem::path damagedName (const WorkDir& work, std::time_t when, int copy);

/** True for the names damagedName gives. */
bool isDamagedName (const std::string& fileName);

/** Makes sure a copy of the saved configuration file, as it is now, lies beside it: an earlier copy with the
    same bytes is taken as it is, else a new one is written under a name no file has (nothing is ever
    replaced). `kept` is the copy; false with a reason when none could be made. */
bool keepDamaged (const WorkDir& work, std::filesystem::path& kept, std::string& error);
} // namespace elvane::config
