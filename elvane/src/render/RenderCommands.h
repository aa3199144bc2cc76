#pragma once

#include "cli/Context.h"

namespace elvane::cli
{
// Commands of the audio render (render/RenderCommands.cpp).
int runRender (Context& ctx);
int runPreview (Context& ctx);
int runDescribe (Context& ctx);
} // namespace elvane::cli
