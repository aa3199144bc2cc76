/*
 * Answers which track change is in force at a time and turns the changes into chapters, and also
 * reads and writes clock-style times. The lookups count on the marks being in time order, and
 * chapters() keeps its output in order and within the length by clamping.
 */
#include "video/Timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace elvane::video
{
int Timeline::markAt (double t) const
{
    int idx = 0;
    // The last match wins, so of marks at the same time the later is in force. The small tolerance
    // lets a time computed a hair short of a mark still count.
    for (size_t i = 0; i < marks.size(); ++i)
        if (marks[i].at <= t + 1e-9)
            idx = (int) i;
    return idx;
}

void Timeline::around (double t, double& since, double& until) const
{
    if (marks.empty())
    {
        since = 0;
        until = length;
        return;
    }
    const int i = markAt (t);
    since = marks[(size_t) i].at;
    until = (size_t) i + 1 < marks.size() ? marks[(size_t) i + 1].at : std::max (length, since);
}

std::vector<render::Chapter> Timeline::chapters() const
{
    std::vector<render::Chapter> out;
    for (const auto& m : marks)
    {
        render::Chapter c;
        if (m.track >= 0 && static_cast<size_t> (m.track) < tracks.size())
        {
            const auto& t = tracks[static_cast<size_t> (m.track)];
            c.number = t.number;
            c.title = t.title;
            c.artist = t.artist;
        }
        // Never before the previous chapter's start: after one at 60, a mark at 50 starts at 60.
        c.start = out.empty() ? 0.0 : std::clamp (m.at, out.back().start, std::max (out.back().start, length));
        if (!out.empty())
            out.back().end = c.start;
        out.push_back (c);
    }
    if (!out.empty())
        out.back().end = std::max (out.back().start, length);
    return out;
}

std::vector<double> Timeline::parseTimestamps (const std::string& text)
{
    std::vector<double> out;
    std::istringstream in (text);
    std::string line;
    while (std::getline (in, line))
    {
        int a = 0, b = 0, c = 0, n = 0;
        // The longer form goes first, since "1:02:03" would also match the shorter one and give 62
        // instead of 3723.
        if (std::sscanf (line.c_str(), " %d:%d:%d%n", &a, &b, &c, &n) == 3 && n > 0)
            out.push_back (a * 3600.0 + b * 60.0 + c);
        else if (std::sscanf (line.c_str(), " %d:%d%n", &a, &b, &n) == 2 && n > 0)
            out.push_back (a * 60.0 + b);
    }
    return out;
}

std::string mmss (double seconds)
{
    if (!std::isfinite (seconds) || seconds < 0)
        return "-";
    // Rounds down, so 59.9 gives "0:59" and 3725 gives "62:05".
    const long long s = (long long) std::floor (seconds);
    char buf[32];
    std::snprintf (buf, sizeof (buf), "%lld:%02lld", s / 60, s % 60);
    return buf;
}
} // namespace elvane::video
