#include "render/SectionPlan.h"

#include "core/Messages.h"
#include "core/Source.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace elvane::render
{
namespace
{
std::string clock (double sec)
{
    const long s = std::max (0L, std::lround (std::floor (sec)));
    char buf[32];
    std::snprintf (buf, sizeof (buf), "%ld:%02ld", s / 60, s % 60);
    return buf;
}

} // namespace

PlanSettings planSettings (const AudioChoices& audio)
{
    PlanSettings s;
    s.segSec = audio.segSec;
    s.fadeSec = audio.fadeSec;
    s.firstFadeSec = audio.firstFadeSec;
    s.naturalEnding = audio.naturalEnding();
    return s;
}

std::vector<TrackInput> trackInputs (const std::vector<TrackSetting>& tracks, const std::filesystem::path& folder)
{
    std::vector<TrackInput> out;
    out.reserve (tracks.size());
    for (const auto& t : tracks)
    {
        TrackInput in;
        in.file = t.file;
        in.title = t.shownTitle();
        in.artist = t.artist;
        in.skip = t.skip;
        in.introSec = t.introSec;
        in.start = t.start;
        in.outside = !t.file.empty() && !liesInFolder (folder, t.file);
        std::error_code ec;
        in.missing = !in.outside && (t.file.empty() || !std::filesystem::is_regular_file (folder / t.file, ec));
        out.push_back (std::move (in));
    }
    return out;
}

Plan planSections (const std::vector<TrackInput>& tracks, const PlanSettings& cfg)
{
    Plan plan;
    if (!std::isfinite (cfg.segSec) || cfg.segSec <= 0)
    {
        plan.error = tr ("The section length (seg_sec) must be above 0");
        return plan;
    }
    const double L = cfg.segSec;
    const double F = std::isfinite (cfg.fadeSec) ? std::max (0.0, cfg.fadeSec) : 2.5;
    const double FF = std::isfinite (cfg.firstFadeSec) ? std::max (0.0, cfg.firstFadeSec) : 0.5;

    std::vector<size_t> active;
    for (size_t i = 0; i < tracks.size(); ++i)
    {
        const auto& t = tracks[i];
        if (t.skip)
            continue;
        if (t.outside)
            plan.warnings.push_back (tr ("Track file is not in the album folder, left out: {0}", { t.file }));
        else if (t.missing)
            plan.warnings.push_back (tr ("Track file not found, left out: {0}", { t.file }));
        else if (!(t.duration > 0.05))
            plan.warnings.push_back (tr ("Track has no known length, left out: {0}", { t.file }));
        else
            active.push_back (i);
    }
    if (active.empty())
    {
        plan.error = tracks.empty() ? tr ("The album has no tracks")
                                    : tr ("No track to render: every track is skipped or missing");
        return plan;
    }

    const size_t n = active.size();
    // Crossfade of each join, shortened for very short tracks so both sides have room.
    std::vector<double> join (n > 0 ? n - 1 : 0);
    for (size_t j = 0; j + 1 < n; ++j)
        join[j] = std::min ({ F, tracks[active[j]].duration / 3.0, tracks[active[j + 1]].duration / 3.0 });

    double demo = 0;
    for (size_t k = 0; k < n; ++k)
    {
        const auto& t = tracks[active[k]];
        const double d = t.duration;
        Section s;
        s.track = active[k];
        s.number = static_cast<int> (k + 1);
        s.joinIn = k > 0;
        s.joinOut = k + 1 < n;
        const bool last = k + 1 == n;
        const double lead = k == 0 ? std::max (FF, t.introSec > 0 ? t.introSec : 0.0) : join[k - 1];
        const double tail =
            last ? (cfg.naturalEnding ? 0.0 : std::min (std::max (endingFadeSec, F), d / 3.0)) : join[k];

        double start = t.start;
        if (start < 0 || !std::isfinite (start))
        {
            plan.warnings.push_back (tr ("No start point for {0}, starting at its beginning", { t.title }));
            start = 0;
        }
        else if (start >= d)
        {
            plan.warnings.push_back (
                tr ("The start of {0} ({1}) lies beyond its end ({2}), the last part of the track is used",
                    { t.title, clock (start), clock (d) }));
            start = std::max (0.0, d - tail - L);
        }
        // Joined sections need their whole lead-in; the first one simply begins at the track's start.
        if (k > 0)
            start = std::max (start, lead);
        double room = d - tail - start;
        if (!(last && cfg.naturalEnding) && room < std::min (L, minSectionSec))
        {
            start = std::max (k > 0 ? lead : 0.0, d - tail - std::min (L, minSectionSec));
            room = d - tail - start;
        }
        s.start = start;
        s.sectionSec = last && cfg.naturalEnding ? std::max (0.0, d - start) : std::clamp (room, 0.0, L);
        s.srcBegin = std::max (0.0, start - lead);
        s.srcEnd = std::min (d, start + s.sectionSec + tail);
        s.fadeIn = k == 0 ? std::min (FF, s.length()) : lead;
        s.fadeOut = last ? std::min (tail, s.length()) : tail;

        if (k > 0)
            demo -= join[k - 1];
        s.demoBegin = demo;
        s.chapter = k == 0 ? 0.0 : demo + join[k - 1] / 2.0;
        demo += s.length();
        plan.sections.push_back (s);
    }
    plan.length = demo;
    return plan;
}
} // namespace elvane::render
