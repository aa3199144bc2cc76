/*
 * Turns what a render measured into the forms that people and programs read: a list of warnings, a
 * JSON object and a text file. The RenderReport comes in already filled and is not changed here.
 * reportWarnings has to run first and its result be stored in the report, because reportJson and
 * reportText copy the stored warnings and don't work them out. candidateStanding serves an earlier
 * step, while a track's entry is being filled. A number that isn't finite stands for unknown and
 * comes out as null in JSON and as a dash in the text.
 */
#include "render/RenderReport.h"

#include "core/Messages.h"

#include <algorithm>
#include <cstdio>

namespace elvane::render
{
namespace
{
// JSON has no way to write infinity or NaN, so those become null. Others are rounded through
// hundredths: -14.236 becomes -1423.6, then -1424, then -14.24.
Json number (double v) { return std::isfinite (v) ? Json (std::round (v * 100) / 100) : Json (nullptr); }

// snprintf cuts a number too long for the buffer instead of writing past it.
std::string fixed (double v, int places = 1)
{
    if (!std::isfinite (v))
        return "-";
    char buf[32];
    std::snprintf (buf, sizeof (buf), "%.*f", places, v);
    return buf;
}

// The sign is written for gains too, so 2.04 gives "+2.0". beatsLine also uses it for shifts in
// seconds, since nothing in it depends on the unit.
std::string signedDb (double v)
{
    if (!std::isfinite (v))
        return "-";
    char buf[32];
    std::snprintf (buf, sizeof (buf), "%+.1f", v);
    return buf;
}

// Pads the number to two digits, so track 3 reads "03. Title". The file name stands in when the
// title is empty.
std::string trackName (const TrackReport& t)
{
    char num[16];
    std::snprintf (num, sizeof (num), "%02d", t.number);
    return std::string (num) + ". " + (t.title.empty() ? t.file : t.title);
}

double scoreNear (const std::vector<StartCandidate>& scored, double at, double nearSec)
{
    // The search starts with the window's own width as the distance to beat, so a start exactly
    // nearSec away still counts. With nothing inside the window the score stays NAN, which callers
    // test for.
    double best = nearSec, score = NAN;
    for (const auto& s : scored)
        if (std::abs (s.seconds - at) <= best)
        {
            // Each hit narrows the window. For a time of 10.0 and a window of 0.5, a start at 9.6
            // is taken first (0.4 away), then one at 10.3 replaces it (0.3 away). Of two equally
            // near, the later in the list wins.
            best = std::abs (s.seconds - at);
            score = s.score;
        }
    return score;
}

std::string joinName (const JoinReport& j)
{
    char buf[32];
    std::snprintf (buf, sizeof (buf), "%02d → %02d", j.from, j.to);
    return buf;
}

const char* alignmentName (BeatAlignment a)
{
    // These strings go into the JSON, so changing one changes what its readers see; they don't all
    // match the enumerators (apart is "tempos_apart"). There is no default case, which lets the
    // compiler warn when an enumerator is added without a name.
    switch (a)
    {
        case BeatAlignment::matched:
            return "matched";
        case BeatAlignment::middle:
            return "middle";
        case BeatAlignment::apart:
            return "tempos_apart";
        case BeatAlignment::handSet:
            return "hand_set";
        case BeatAlignment::unsteady:
            return "unsteady";
        case BeatAlignment::noRoom:
            return "no_room";
        case BeatAlignment::off:
            break;
    }
    return "off";
}

/** What the join did with the beats, for the text report. */
std::string beatsLine (const JoinReport& j)
{
    const Join& b = j.join;
    std::string s = std::isfinite (b.beatOffset) ? "beats " + fixed (b.beatOffset * 1000, 0) + " ms apart"
                                                 : std::string ("beats not compared");
    // An offset of 0.012 s reads "12 ms apart", and with beats of 0.5 s it adds "(2% of a beat)".
    // The share needs both numbers, so it is left out when the beat length is unknown.
    if (std::isfinite (b.beatOffset) && std::isfinite (b.beatSec))
        s += " (" + fixed (b.beatOffset / b.beatSec * 100, 0) + "% of a beat)";
    char tempo[64];
    std::snprintf (tempo, sizeof (tempo), "tempo %+.1f%%", b.tempoChangePercent());
    switch (b.alignment)
    {
        case BeatAlignment::matched:
            s += ", " + std::string (tempo) + " over the crossfade and back after it, downbeats on downbeats (start "
                 + signedDb (b.shift) + " s)";
            break;
        case BeatAlignment::middle:
            s += ", tempo unchanged (the two tempos are too far apart to match): downbeats meet at the crossfade's "
                 "middle (start "
                 + signedDb (b.shift) + " s)";
            break;
        case BeatAlignment::apart:
            s += ", not aligned: the two tempos are too far apart to match";
            break;
        case BeatAlignment::handSet:
            s += ", not aligned: the start set by hand is kept";
            break;
        case BeatAlignment::unsteady:
            s += ", not aligned: " + j.unsteadyName + " has no steady beat there";
            break;
        case BeatAlignment::noRoom:
            s += ", not aligned: no room in the track for the shift";
            break;
        case BeatAlignment::off:
            s += ", beat matching off";
            break;
    }
    return s;
}

double median (std::vector<double> v)
{
    // The vector is taken by value because sorting reorders it. NaN would break the order that
    // sort relies on, so the caller passes finite values. An even count gives the mean of the
    // middle two: -14, -12, -10, -8 gives -11.
    if (v.empty())
        return NAN;
    std::sort (v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
}
} // namespace

CandidateStanding candidateStanding (const std::vector<StartCandidate>& scored,
                                     const std::vector<double>& candidates,
                                     double used,
                                     double nearSec)
{
    CandidateStanding out;
    out.score = scoreNear (scored, used, nearSec);
    // Without a score for the start used there is nothing to rank, so the defaults go back: rank
    // 0, which reportText prints as "no analysis scores".
    if (!std::isfinite (out.score))
        return out;
    std::vector<double> scores;
    bool usedIsOne = false;
    for (double c : candidates)
    {
        // A candidate with no scored bar start near it is dropped, so it doesn't add to the count
        // either.
        const double s = scoreNear (scored, c, nearSec);
        if (std::isfinite (s))
            scores.push_back (s);
        // Times within a millisecond count as the same start, so a small rounding difference
        // doesn't enter the start used twice.
        usedIsOne = usedIsOne || std::abs (c - used) <= 1e-3;
    }
    // A start that is none of the candidates joins the comparison. With candidates scoring 0.9 and
    // 0.7 and the start used scoring 0.8, the count is 3, the best 0.9 and the rank 2.
    if (!usedIsOne)
        scores.push_back (out.score);
    out.count = static_cast<int> (scores.size());
    out.bestScore = *std::max_element (scores.begin(), scores.end());
    // Only strictly higher scores push the rank down, so equal scores share the better place.
    out.rank =
        1 + static_cast<int> (std::count_if (scores.begin(), scores.end(), [&] (double s) { return s > out.score; }));
    return out;
}

std::vector<std::string> reportWarnings (const RenderReport& r)
{
    // Sections of unknown loudness stay out of the median. If none is known the median is NAN, and
    // the finite test further down then keeps the comparison from being made.
    std::vector<double> levels;
    for (const auto& t : r.tracks)
        if (std::isfinite (t.sectionLufs))
            levels.push_back (t.sectionLufs);
    const double mid = median (levels);
    std::vector<std::string> out;
    for (const auto& t : r.tracks)
    {
        const auto name = trackName (t);
        if (t.clipRuns > 0)
            out.push_back (
                tr ("{0}: the source clips ({1} runs of full-scale samples)", { name, std::to_string (t.clipRuns) }));
        if (t.limiter.peakReductionDb > hardLimitingDb)
            out.push_back (
                tr ("{0}: the limiter pressed the section by {1} dB", { name, fixed (t.limiter.peakReductionDb) }));
        // For sections at -14, -13 and -19 LUFS the median is -14, so the last one is reported as
        // "-5.0", past the limit of 4. A section exactly at the limit gets no warning.
        if (std::isfinite (t.sectionLufs) && std::isfinite (mid) && std::abs (t.sectionLufs - mid) > strayLoudnessLu)
            out.push_back (tr ("{0}: the section is {1} LU from the album's median before matching",
                               { name, signedDb (t.sectionLufs - mid) }));
    }
    for (const auto& j : r.joins)
    {
        // The sag is negative when the level falls, so it is negated for a sentence that already
        // says "below": -4.2 reads "4.2 LU below".
        if (j.sags())
            out.push_back (tr ("Join {0}: the level falls {1} LU below the music around it",
                               { joinName (j), fixed (-j.level.sag()) }));
        if (j.join.flams())
            out.push_back (tr ("Join {0}: the beats of the two tracks are {1} ms apart",
                               { joinName (j), fixed (j.join.beatOffset * 1000, 0) }));
    }
    return out;
}

Json reportJson (const RenderReport& r)
{
    // Measured values go through number, while counts, ranks and track numbers stay whole. A rank
    // of 0 tells a reader that the standing is unknown.
    Json tracks = Json::array();
    for (const auto& t : r.tracks)
        tracks.push_back ({ { "number", t.number },
                            { "file", t.file },
                            { "title", t.title },
                            { "source_lufs", number (t.sourceLufs) },
                            { "source_true_peak", number (t.sourceTruePeakDb) },
                            { "source_clips", t.clipRuns > 0 },
                            { "clip_runs", t.clipRuns },
                            { "section_lufs", number (t.sectionLufs) },
                            { "gain_db", number (t.gainDb) },
                            { "limiter_peak_db", number (t.limiter.peakReductionDb) },
                            { "limiter_sec_over_1db", number (t.limiter.secondsPressed) },
                            { "candidate_score", number (t.candidate.score) },
                            { "candidate_best", number (t.candidate.bestScore) },
                            { "candidate_rank", t.candidate.rank },
                            { "candidate_count", t.candidate.count } });
    Json joins = Json::array();
    for (const auto& j : r.joins)
        joins.push_back ({ { "from", j.from },
                           { "to", j.to },
                           { "level_before", number (j.level.before) },
                           { "level_after", number (j.level.after) },
                           { "level_lowest", number (j.level.lowest) },
                           { "sag_lu", number (j.level.sag()) },
                           { "sags", j.sags() },
                           { "beat_offset_ms", number (j.join.beatOffset * 1000) },
                           { "flams", j.join.flams() },
                           { "alignment", alignmentName (j.join.alignment) },
                           { "tempo_change_pct", number (j.join.tempoChangePercent()) },
                           { "start_shift_sec", number (j.join.shift) },
                           { "crossfade_sec", number (j.join.overlap) },
                           { "lead_in_cut_sec", number (j.join.leadCut) } });
    return { { "tracks", tracks },
             { "joins", joins },
             { "lufs", number (r.lufs) },
             { "lra", number (r.lra) },
             { "true_peak", number (r.truePeakDb) },
             { "warnings", r.warnings } };
}

std::string reportText (const RenderReport& r, const std::string& album)
{
    // The fixed wording here does not go through tr, unlike the warnings that close the text.
    std::string s = album + " (Elvane) - render report\n\n";
    s += "Demo (WAV, EBU R128): " + fixed (r.lufs) + " LUFS integrated, LRA " + fixed (r.lra) + " LU, true peak "
         + fixed (r.truePeakDb) + " dBTP\n\n";
    for (const auto& t : r.tracks)
    {
        s += trackName (t) + "  [" + t.file + "]\n";
        s += "  source file:  " + fixed (t.sourceLufs) + " LUFS, true peak " + fixed (t.sourceTruePeakDb) + " dBTP, "
             + (t.clipRuns > 0 ? "clips (" + std::to_string (t.clipRuns) + " runs of full-scale samples)"
                               : std::string ("no clipping"))
             + "\n";
        s += "  section used: " + fixed (t.sectionLufs) + " LUFS, gain applied " + signedDb (t.gainDb) + " dB\n";
        s += "  limiter:      " + fixed (t.limiter.peakReductionDb) + " dB at most, " + fixed (t.limiter.secondsPressed)
             + " s above " + fixed (pressedDb, 0) + " dB of reduction\n";
        if (t.candidate.rank > 0)
        {
            // A percentage of a best score of zero or less would mean nothing, so it is left out
            // then. A score of 0.6 against a best of 0.8 gives 75%.
            const double rel = t.candidate.bestScore > 0 ? 100.0 * t.candidate.score / t.candidate.bestScore : NAN;
            s += "  highlight:    score " + fixed (t.candidate.score, 2) + ", rank " + std::to_string (t.candidate.rank)
                 + " of " + std::to_string (t.candidate.count) + " candidates"
                 + (std::isfinite (rel) ? " (" + fixed (rel, 0) + "% of the best)" : std::string()) + "\n";
        }
        else
            s += "  highlight:    no analysis scores\n";
        s += "\n";
    }
    if (!r.joins.empty())
        s += "Joins (short-term loudness of the mix, EBU R128):\n";
    for (const auto& j : r.joins)
    {
        s += "  " + joinName (j) + ": level " + fixed (j.level.sag()) + " LU at the lowest (" + fixed (j.level.before)
             + " LUFS before, " + fixed (j.level.after) + " after), crossfade " + fixed (j.join.overlap) + " s";
        // The small threshold keeps a rounding residue from being printed as 0.0 s of lead-in.
        if (j.join.leadCut > 1e-6)
            s += " (" + fixed (j.join.leadCut) + " s of quiet lead-in left out)";
        s += "; " + beatsLine (j) + "\n";
    }
    if (!r.joins.empty())
        s += "\n";
    s += r.warnings.empty() ? std::string ("No warnings.\n")
                            : "Warnings (" + std::to_string (r.warnings.size()) + "):\n";
    for (const auto& w : r.warnings)
        s += "- " + w + "\n";
    return s;
}
} // namespace elvane::render
