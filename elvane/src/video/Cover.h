#pragma once

#include "core/Json.h"
#include "core/Source.h"
#include "core/WorkDir.h"
#include "settings/Settings.h"

namespace elvane::video
{
/** The cover the videos use: {kind, path, preview, problem} (protocol/StateMembers.h); embedded artwork is
    extracted into the work folder (when it can be written) so there is a file to show. `problem` is the
    warning the videos give when the cover can't be drawn (missing, a folder, not an image, damaged), empty
    when it can; `preview` is then empty. */
Json findCover (const Source& source, const WorkDir& work, const Settings& settings);
} // namespace elvane::video
