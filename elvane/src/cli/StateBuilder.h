#pragma once

#include "core/Json.h"
#include "core/Source.h"
#include "core/WorkDir.h"

#include <functional>
#include <string>

namespace elvane::cli
{
using WarningSink = std::function<void (const std::string&)>;

/** The configuration the jobs work from: the saved one, or (none saved yet) a fresh one with the discovered
    tracks, filled with defaults; a track entry repeating a file is dropped with a warning. False, with the
    reason, when the saved one is damaged: whatever a job made of it would not be the user's work, so nothing
    is (a copy of it is kept aside, and the reason says where). */
bool currentConfig (const Source& source,
                    const WorkDir& work,
                    const WarningSink& warn,
                    Json& config,
                    std::string& error);

/** The whole state object (protocol/StateMembers.h): config, exists, cover, outputs, timestamps, durations, ...
    A damaged saved configuration is kept aside and reported, and the state shows a fresh one, so the album
    still opens and the next edit saves over it. */
Json buildState (const Source& source, const WorkDir& work, const WarningSink& warn);
} // namespace elvane::cli
