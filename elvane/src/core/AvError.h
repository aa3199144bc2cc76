#pragma once

#include <string>

namespace elvane
{
/** FFmpeg's own text for one of its error codes. */
std::string avErrorText (int code);
} // namespace elvane
