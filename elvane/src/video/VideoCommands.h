#pragma once

#include "cli/Context.h"

namespace elvane::cli
{
// Commands of the video part (video/VideoCommands.cpp).
int runVideo (Context& ctx);
int runShorts (Context& ctx);
int runSingle (Context& ctx);
int runThumbnail (Context& ctx);
int runStill (Context& ctx);
} // namespace elvane::cli
