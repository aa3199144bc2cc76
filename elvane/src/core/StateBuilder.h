#pragma once

#include "core/Json.h"
#include "core/Source.h"
#include "core/WorkDir.h"
#include "settings/Settings.h"

#include <functional>
#include <string>

namespace elvane
{
using WarningSink = std::function<void (const std::string&)>;

/** The configuration in force for the source: the saved one, or (none saved yet, or a damaged
    one, which is reported) a fresh one with the discovered tracks. Always filled with defaults. */
Json currentConfig (const Source& source, const WorkDir& work, const WarningSink& warn);

/** The whole state object: config, exists, cover, outputs, timestamps, durations. */
Json buildState (const Source& source, const WorkDir& work, const WarningSink& warn);

/** The cover the tool will use: {kind, path, preview, problem}; embedded artwork is extracted into
    the work folder (when it can be written) so there is a file to show. `problem` is the warning the
    videos give when the cover can't be drawn (missing, a folder, not an image, damaged), empty when
    it can; `preview` is then empty. */
Json findCover (const Source& source, const WorkDir& work, const Settings& settings);
/** The same for a configuration not read yet. */
Json findCover (const Source& source, const WorkDir& work, const Json& config);
} // namespace elvane
