#include "video/Timeline.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace elvane::video
{
int Timeline::markAt (double t) const
{
    int idx = 0;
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

std::vector<double> Timeline::parseTimestamps (const std::string& text)
{
    std::vector<double> out;
    std::istringstream in (text);
    std::string line;
    while (std::getline (in, line))
    {
        int a = 0, b = 0, c = 0, n = 0;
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
    const long long s = (long long) std::floor (seconds);
    char buf[32];
    std::snprintf (buf, sizeof (buf), "%lld:%02lld", s / 60, s % 60);
    return buf;
}
} // namespace elvane::video
