#include "render/SectionPlan.h"

#include "analysis/AnalysisCache.h"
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

/** The grid of the outgoing section's end: its last seconds and the crossfade. */
LocalGrid outgoingGrid (const TrackInput& t, const Section& s, double overlap)
{
    return localGrid (t.pulse, s.srcEnd - overlap - gridContextSec, s.srcEnd);
}

/** The grid of the incoming section's beginning: the lead-in and its first seconds. */
LocalGrid incomingGrid (const TrackInput& t, double start, double overlap, double speed)
{
    return localGrid (t.pulse, start - speed * overlap, start + gridContextSec);
}

/** Lays join j (between sections j and j + 1) on the beats and levels of its two tracks: the incoming start,
    the incoming tempo over the crossfade and the length of the crossfade. The outgoing section keeps its end;
    the incoming section keeps where its start sits in the demo. */
void layJoin (Plan& plan, size_t j, const std::vector<TrackInput>& tracks, const PlanSettings& cfg)
{
    Section& a = plan.sections[j];
    Section& b = plan.sections[j + 1];
    const TrackInput& ta = tracks[a.track];
    const TrackInput& tb = tracks[b.track];
    Join& join = plan.joins[j];
    const double full = b.fadeIn;
    const bool alignThis = !(tb.handStart && cfg.beatMatch == protocol::BeatMatch::automatic);

    // The beats first, with the whole crossfade; then the lead-in that holds the level at the start found; then
    // the beats again over the crossfade chosen.
    BeatPlacement place;
    auto placeAt = [&] (double overlap)
    {
        const LocalGrid ga = outgoingGrid (ta, a, overlap);
        const LocalGrid gb = incomingGrid (tb, b.start, overlap, 1.0);
        join.beatSec = ga.period > 0 ? ga.period : NAN;
        if (!ga.steady() || !gb.steady())
        {
            join.alignment = BeatAlignment::unsteady;
            join.unsteadyTrack = ga.steady() ? b.track : a.track;
            return false;
        }
        place = placeBeats (ga, a.srcEnd, gb, b.start, overlap);
        // Downbeats that meet only at the middle drift apart on either side of it: worth it only when asked for.
        if (!place.matched && cfg.beatMatch == protocol::BeatMatch::automatic)
        {
            place = {};
            join.alignment = BeatAlignment::apart;
            return false;
        }
        join.alignment = place.matched ? BeatAlignment::matched : BeatAlignment::middle;
        return true;
    };
    bool aligned = alignThis && placeAt (full);
    if (!alignThis)
        join.alignment = BeatAlignment::handSet;
    const double overlap =
        holdingOverlap (ta.levels, a.srcEnd, tb.levels, b.start + place.shift, place.speed, full, cfg.curve);
    if (alignThis && overlap != full)
        aligned = placeAt (overlap);

    // What the shift and the tempo change leave the incoming section: its lead-in before the start, the glide back
    // after the crossfade within the section, and its end within the track.
    const double ramp = place.speed != 1 ? std::min (tempoReturnSec, b.sectionSec / 3) : 0.0;
    double start = b.start + (aligned ? place.shift : 0.0);
    const double speed = aligned ? place.speed : 1.0;
    const double extra = (speed - 1) * ramp / 2;
    const double tail = b.srcEnd - (b.start + b.sectionSec);
    const double duration = tb.duration;
    const auto fits = [&] (double at)
    { return at - speed * overlap >= 0 && at + b.sectionSec + tail + extra <= duration; };
    // A start already pressed against the track's edge (the plan gives a joined section its whole lead-in) often
    // has its nearest downbeat on the wrong side: the one a bar the other way lays the beats as well, a little
    // further from the chosen start.
    if (aligned && !fits (start) && place.step > 0)
    {
        const double other = start - speed * overlap < 0 ? start + place.step : start - place.step;
        if (fits (other))
        {
            place.shift += other - start;
            start = other;
        }
    }
    if (aligned && !fits (start))
    {
        join.alignment = BeatAlignment::noRoom;
        aligned = false;
    }

    join.overlap = overlap;
    join.leadCut = full - overlap;
    a.sectionSec += full - overlap;
    a.fadeOut = overlap;
    if (aligned)
    {
        join.shift = place.shift;
        join.speed = speed;
        b.start = start;
        b.speed = speed;
        b.rampSec = speed != 1 ? ramp : 0.0;
    }
    b.fadeIn = overlap;
    b.srcBegin = b.start - b.speed * overlap;
    b.srcEnd = b.start + b.sectionSec + tail + (b.speed - 1) * b.rampSec / 2;
}

/** The beats of each join as planned: how far apart the two grids fall over its crossfade. */
void measureJoins (Plan& plan, const std::vector<TrackInput>& tracks)
{
    for (size_t j = 0; j < plan.joins.size(); ++j)
    {
        const Section& a = plan.sections[j];
        const Section& b = plan.sections[j + 1];
        Join& join = plan.joins[j];
        join.overlap = b.fadeIn;
        const LocalGrid ga = outgoingGrid (tracks[a.track], a, join.overlap);
        const LocalGrid gb = incomingGrid (tracks[b.track], b.start, join.overlap, b.speed);
        join.beatSec = ga.period > 0 ? ga.period : NAN;
        join.beatOffset =
            ga.steady() && gb.steady() ? beatOffset (ga, a.srcEnd, gb, b.start, b.speed, join.overlap) : NAN;
        if (join.alignment == BeatAlignment::off || join.alignment == BeatAlignment::handSet)
            if (!ga.steady() || !gb.steady())
                join.unsteadyTrack = ga.steady() ? b.track : a.track;
    }
}
} // namespace

double Section::sourceAt (double offset) const
{
    if (speed == 1)
        return srcBegin + offset;
    if (offset <= fadeIn)
        return srcBegin + speed * offset;
    const double v = offset - fadeIn, base = srcBegin + speed * fadeIn;
    if (v <= rampSec)
        return base + speed * v + (1 - speed) * v * v / (2 * rampSec);
    return base + (speed + 1) / 2 * rampSec + (v - rampSec);
}

void addAnalyses (std::vector<TrackInput>& tracks,
                  const std::filesystem::path& folder,
                  const std::filesystem::path& cache)
{
    if (cache.empty())
        return;
    const AnalysisCache analyses (cache);
    for (auto& t : tracks)
    {
        TrackAnalysis a;
        if (t.skip || t.missing || t.outside || !analyses.lookup (folder / t.file, a))
            continue;
        t.pulse.beats = std::move (a.beats);
        for (const auto& s : a.starts)
            t.pulse.downbeats.push_back (s.seconds);
        std::sort (t.pulse.downbeats.begin(), t.pulse.downbeats.end());
        t.pulse.barSeconds = a.barSeconds;
        t.levels = std::move (a.levels);
    }
}

PlanSettings planSettings (const AudioChoices& audio)
{
    PlanSettings s;
    s.segSec = audio.segSec;
    s.fadeSec = audio.fadeSec;
    s.firstFadeSec = audio.firstFadeSec;
    s.naturalEnding = audio.naturalEnding();
    s.beatMatch = audio.beatMatch;
    s.curve = audio.curve;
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
        in.handStart = t.handStart;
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
    plan.joins.resize (n - 1);
    if (cfg.beatMatch != protocol::BeatMatch::off)
    {
        for (size_t j = 0; j + 1 < n; ++j)
            layJoin (plan, j, tracks, cfg);
        // The joins keep every section's end in the demo; where each one begins follows its crossfade.
        demo = 0;
        for (size_t k = 0; k < n; ++k)
        {
            Section& s = plan.sections[k];
            if (k > 0)
                demo -= s.fadeIn;
            s.demoBegin = demo;
            s.chapter = k == 0 ? 0.0 : demo + s.fadeIn / 2.0;
            demo += s.length();
        }
        plan.length = demo;
    }
    measureJoins (plan, tracks);
    return plan;
}
} // namespace elvane::render
