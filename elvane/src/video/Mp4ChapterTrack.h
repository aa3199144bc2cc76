#pragma once

#include <string>

namespace elvane::video
{
/** FFmpeg's MP4 muxer writes chapters twice: as a list in the movie's user data, which ffprobe and most
    players read, and as a text track that the first tracks point at as their chapters. Players that don't
    know the pointer list that track as a subtitle with no words ("SubtitleHandler"). These turn the track and
    the pointers into free space, leaving the list; no byte moves, so the offsets into the media stay true. */
namespace mp4
{
/** Over the bytes of a whole "moov" box, header included: how many chapter tracks were hidden (0 when there
    were none, or when the box isn't laid out as expected, which leaves it untouched). */
int hideChapterTracks (std::string& moov);

/** Over a written file, in place. False only when it can't be read or written back (err says why); a file
    without such a track is left as it is. */
bool hideChapterTracks (const std::string& path, std::string& err);
} // namespace mp4
} // namespace elvane::video
