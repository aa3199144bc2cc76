#pragma once

#include "core/Json.h"
#include "core/WorkDir.h"

#include <string>
#include <vector>

namespace elvane
{
/** The tool's configuration for one source and output folder: defaults, validation, load and save.
    Keys the tool does not know are carried along untouched. */
namespace config
{
/** The seven file-name patterns an album leaves out until the user edits `exclude`. */
const std::vector<std::string>& defaultExclude();

/** Every settings group with its defaults (no tracks): `defaults`, `loudness`, `output`,
    `ending`, `video` (with `intro` and `outro`), `youtube`, `exclude`. */
Json defaultSettings (bool single);

/** Adds the default of every missing key, recursing into default objects; present values
    (even of another type) are left as they are. Sets a missing `mode` ("single" or "album"). */
void fillDefaults (Json& config, bool single);

/** Why an edit file's configuration cannot be taken (empty when it can): it must be an
    object whose known groups have their types (tracks: objects with a string `file`). */
std::string shapeError (const Json& config);

/** Reads the saved configuration. A missing file gives a null value and true; an
    unreadable or damaged file gives false with a reason (the caller decides). */
bool load (const WorkDir& work, Json& config, std::string& error);

/** Writes the configuration atomically (multi-line JSON), creating the work folder. */
bool save (const WorkDir& work, const Json& config, std::string& error);
} // namespace config
} // namespace elvane
