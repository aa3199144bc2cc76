#pragma once

#include "audio/DecodeDamage.h"
#include "core/Json.h"

#include <string>

namespace elvane
{
/** The damage found in a track file: kept with its analysis and said in the user's language. */
namespace damagenote
{
/** {"kind": "cut_short" | "lost" | "unmeasured", "read", "length", "lost"}; null when the file is whole. */
Json toJson (const DecodeDamage& damage);
/** The damage kept by toJson; a whole file for null or anything else. */
DecodeDamage fromJson (const Json& j);

/** One line naming the file and how it is damaged ("03 Song.flac is damaged: only 32 s of 98 s could be
    read"); empty for a whole file. */
std::string message (const std::string& fileName, const DecodeDamage& damage);
} // namespace damagenote
} // namespace elvane
