/*
 * Builds a chapter list from a section plan, moves it for a video with a lead-in, and carries it
 * through JSON. demoChapters puts the starts in order and closes each chapter once the next one's
 * start is known; shiftedChapters relies on that order. Times are in seconds, rounded to three
 * decimals only when written to JSON.
 */
#include "render/Chapters.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace elvane::render
{
namespace
{
// Milliseconds: what an ID3 chapter holds, and plenty for any other reader.
double toMs (double seconds) { return std::round (seconds * 1000.0) / 1000.0; }
} // namespace

std::string chapterName (const Chapter& c)
{
    char num[16];
    std::snprintf (num, sizeof (num), "%02d", c.number);
    return std::string (num) + ". " + c.title;
}

std::vector<Chapter> demoChapters (const Plan& plan, const std::vector<TrackInput>& tracks, double lengthSec)
{
    std::vector<Chapter> out;
    for (const auto& s : plan.sections)
    {
        Chapter c;
        c.number = s.number;
        // A section whose track index is out of range still gets its chapter, with title and
        // artist left empty.
        if (s.track < tracks.size())
        {
            c.title = tracks[s.track].title;
            c.artist = tracks[s.track].artist;
        }
        // Starts never run backwards or past the end: after a start of 100 in a demo of 300, 90
        // becomes 100 and 310 becomes 300. The clamp needs lengthSec to be at least 0.
        c.start = out.empty() ? 0.0 : std::clamp (s.chapter, out.back().start, lengthSec);
        if (!out.empty())
            out.back().end = c.start;
        out.push_back (c);
    }
    if (!out.empty())
        out.back().end = std::max (out.back().start, lengthSec);
    return out;
}

std::vector<Chapter> shiftedChapters (std::vector<Chapter> chapters, double offsetSec, double lengthSec)
{
    for (size_t i = 0; i < chapters.size(); ++i)
    {
        if (i > 0)
            chapters[i].start = std::min (chapters[i].start + offsetSec, lengthSec);
        // The next start is still unshifted here, so the offset is added: starts 0 and 60 moved by
        // 10 make the first chapter end at 70.
        chapters[i].end = i + 1 < chapters.size() ? chapters[i + 1].start + offsetSec : lengthSec;
        chapters[i].end = std::clamp (chapters[i].end, chapters[i].start, std::max (chapters[i].start, lengthSec));
    }
    return chapters;
}

Json chaptersJson (const std::vector<Chapter>& chapters)
{
    Json list = Json::array();
    for (const auto& c : chapters)
        list.push_back ({ { "number", c.number },
                          { "title", c.title },
                          { "artist", c.artist },
                          { "start", toMs (c.start) },
                          { "end", toMs (c.end) } });
    return list;
}

std::vector<Chapter> chaptersFromJson (const Json& list)
{
    std::vector<Chapter> out;
    if (!list.is_array())
        return out;
    for (const auto& j : list)
    {
        if (!j.is_object())
            continue;
        Chapter c;
        c.number = static_cast<int> (getNumber (j, "number", 0));
        c.title = getString (j, "title");
        c.artist = getString (j, "artist");
        c.start = getNumber (j, "start", 0);
        c.end = getNumber (j, "end", c.start);
        out.push_back (c);
    }
    return out;
}
} // namespace elvane::render
