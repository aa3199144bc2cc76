#pragma once

#include "render/Chapters.h"

#include <string>
#include <vector>

struct AVFormatContext;

namespace elvane::render
{
/** Gives a muxer the chapters to write (in milliseconds, named "NN. Title", with the track's artist when it
    is not `albumArtist`), before its header is written. FFmpeg's MP3 muxer writes them as ID3v2 CHAP frames
    under a top-level ordered CTOC, its MP4 muxer as a chapter track and a chapter list. False when out of
    memory. */
bool setAvChapters (AVFormatContext* fmt,
                    const std::vector<Chapter>& chapters,
                    const std::string& albumArtist,
                    std::string& error);
} // namespace elvane::render
