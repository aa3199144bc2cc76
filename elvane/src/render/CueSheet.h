#pragma once

#include "render/Chapters.h"

#include <string>
#include <vector>

namespace elvane::render
{
/** CD frames per second: the unit of a cue sheet's INDEX times. */
constexpr int cueFramesPerSecond = 75;

/** A time as a cue sheet's "mm:ss:ff" (minutes unlimited, ff in 75ths of a second, rounded). */
std::string cueTime (double seconds);

/** A name as a quoted cue sheet string, made one line (a cue sheet has one command a line) with its double
    quotes turned into single ones (a cue sheet has no escapes, so nothing else could stand inside the quotes). */
std::string cueQuoted (const std::string& text);

/** The cue sheet of a demo WAV (`wavName`, the file's name beside the sheet): the album as the disc, one
    AUDIO track per chapter with its title, performer and INDEX 01 at its start. UTF-8 without a byte-order
    mark, one command a line. */
std::string cueSheet (const std::string& wavName,
                      const std::string& album,
                      const std::string& albumArtist,
                      const std::vector<Chapter>& chapters);
} // namespace elvane::render
