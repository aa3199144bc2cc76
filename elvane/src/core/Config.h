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

/** What reading the saved configuration found. */
struct Saved
{
    Json config;        ///< the saved object; null when none is saved, or it can't be used
    std::string damage; ///< why the saved file can't be used, naming it; empty when it can (or none is saved)
};

/** Reads the saved configuration: a file that can't be read, isn't JSON, goes past the bounds of a document
    or isn't an object is damage (the caller decides what to do about it). */
Saved read (const WorkDir& work);

/** Writes the configuration atomically (multi-line JSON), creating the work folder. A saved one that can't be
    used is first kept aside (see keepDamaged), and `note` then says why and where; when no copy of it can be
    kept, nothing is written, so the user's edits in it are never lost. `error` is the whole message for the user. */
bool save (const WorkDir& work, const Json& config, std::string& error, std::string& note);
} // namespace config
} // namespace elvane
