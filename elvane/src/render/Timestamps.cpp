/*
 * Turns a plan's sections into chapter lines in two steps: first the sections far enough apart are
 * kept, then those are printed. Times are rounded to whole seconds before they are compared, so
 * the spacing checked is the spacing printed. A dropped section leaves a warning, and the text is
 * made from the rest.
 */
#include "render/Timestamps.h"

#include "core/Messages.h"

#include <cmath>
#include <cstdio>

namespace elvane::render
{
namespace
{
constexpr long minChapterSec = 10;
}

std::string chapterClock (double seconds)
{
    // Rounding comes before the split into fields, so 59.6 becomes 60 and prints 1:00, not 0:60.
    // NaN, infinite and negative times print 0:00.
    const long s = std::isfinite (seconds) && seconds > 0 ? std::lround (seconds) : 0;
    char buf[32];
    if (s >= 3600)
        std::snprintf (buf, sizeof (buf), "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    else
        std::snprintf (buf, sizeof (buf), "%ld:%02ld", s / 60, s % 60);
    return buf;
}

TimestampText timestamps (const Plan& plan, const std::vector<TrackInput>& tracks, double offsetSec)
{
    TimestampText out;
    const long end = std::lround (plan.length + offsetSec);
    struct Line
    {
        long at;
        const Section* section;
    };
    std::vector<Line> lines;
    for (const auto& s : plan.sections)
    {
        const long at = lines.empty() ? 0 : std::lround (s.chapter + offsetSec);
        // Measured from the last line kept, not the last section: with changes at 0, 6 and 12
        // seconds, 6 is dropped and 12 stays.
        if (!lines.empty() && at - lines.back().at < minChapterSec)
        {
            out.warnings.push_back (tr ("Chapter for track {0} left out: YouTube chapters need at least 10 seconds",
                                        { std::to_string (s.number) }));
            continue;
        }
        lines.push_back ({ at, &s });
    }
    // The last chapter runs to the end of the demo; when that is too short it merges with the one before.
    if (lines.size() > 1 && end - lines.back().at < minChapterSec)
    {
        out.warnings.push_back (tr ("Chapter for track {0} left out: YouTube chapters need at least 10 seconds",
                                    { std::to_string (lines.back().section->number) }));
        lines.pop_back();
    }
    if (lines.size() < 3)
        out.warnings.push_back (tr ("Fewer than three chapters: YouTube shows chapters only from three on"));
    for (const auto& l : lines)
    {
        char num[16];
        std::snprintf (num, sizeof (num), "%02d", l.section->number);
        // A track index past the list gives an empty title.
        const auto& title = l.section->track < tracks.size() ? tracks[l.section->track].title : std::string();
        out.text += chapterClock (static_cast<double> (l.at)) + " " + num + ". " + title + "\n";
    }
    return out;
}
} // namespace elvane::render
