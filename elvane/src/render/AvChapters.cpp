/*
 * Turns the album's chapters into FFmpeg chapter records on a muxer's context, with times in whole
 * milliseconds.
 */
#include "render/AvChapters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

extern "C"
{
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

namespace elvane::render
{
namespace
{
constexpr AVRational millis { 1, 1000 };

// Rounds to the nearest millisecond: 12.3456 s becomes 12346.
int64_t ms (double seconds) { return static_cast<int64_t> (std::llround (seconds * 1000.0)); }
} // namespace

bool setAvChapters (AVFormatContext* fmt,
                    const std::vector<Chapter>& chapters,
                    const std::string& albumArtist,
                    std::string& error)
{
    if (fmt == nullptr || chapters.empty())
        return true;
    for (const auto& c : chapters)
    {
        auto* ch = static_cast<AVChapter*> (av_mallocz (sizeof (AVChapter)));
        // Once added, the record belongs to `fmt`, which frees it with the context; one that
        // couldn't be added is still ours to free. Chapters added before a failure stay in `fmt`.
        if (ch == nullptr
            || av_dynarray_add_nofree (&fmt->chapters, reinterpret_cast<int*> (&fmt->nb_chapters), ch) < 0)
        {
            av_free (ch);
            error = "out of memory";
            return false;
        }
        // The add has already raised the count, so on a context without chapters the ids start at
        // 0.
        ch->id = static_cast<int64_t> (fmt->nb_chapters - 1);
        ch->time_base = millis;
        ch->start = ms (c.start);
        // An end before the start is raised to it, giving a chapter of no length rather than a
        // negative one.
        ch->end = std::max (ch->start, ms (c.end));
        av_dict_set (&ch->metadata, "title", chapterName (c).c_str(), 0);
        if (!c.artist.empty() && c.artist != albumArtist)
            av_dict_set (&ch->metadata, "artist", c.artist.c_str(), 0);
    }
    return true;
}
} // namespace elvane::render
