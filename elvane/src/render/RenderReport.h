#pragma once

#include "analysis/Structure.h"
#include "core/Json.h"
#include "render/JoinLevels.h"
#include "render/JoinPlan.h"
#include "render/LimiterTally.h"

#include <cmath>
#include <string>
#include <vector>

namespace elvane::render
{
/** Where the start a track uses stands among its highlight candidates, by the analysis's scores. */
struct CandidateStanding
{
    double score = NAN;     ///< of the start used (the scored bar start nearest to it)
    double bestScore = NAN; ///< the best of the track's candidates and the start used
    int rank = 0;           ///< 1 = the best; 0 when unknown
    int count = 0;          ///< candidates compared (the start used counts when it is none of them)
};

/** What the render did to one track's sound. */
struct TrackReport
{
    int number = 0; ///< its place in the demo
    std::string file, title;
    double sourceLufs = -HUGE_VAL, sourceTruePeakDb = -HUGE_VAL; ///< the whole source file
    long long clipRuns = 0;                                      ///< runs of full-scale samples in it
    double sectionLufs = -HUGE_VAL;                              ///< the section used, before any gain
    double gainDb = 0;                                           ///< the section's gain and the demo's
    LimiterUse limiter;
    CandidateStanding candidate;
};

/** What a join did: its level across it and how the two tracks' beats met. */
struct JoinReport
{
    int from = 0, to = 0;         ///< the places in the demo of the outgoing and the incoming track
    std::string fromName, toName; ///< "NN. Title"
    std::string unsteadyName;     ///< the track without a steady beat there, when one has none
    JoinLevel level;              ///< short-term loudness of the mix, before the output gain
    Join join;                    ///< as planned

    /** The join falls more than sagLimitLu below the music around it. */
    bool sags() const { return level.sag() < -sagLimitLu; }
    static constexpr double sagLimitLu = 3.0;
};

/** The render's report: per track, the demo as an EBU R128 meter reads its WAV, and what to look at. */
struct RenderReport
{
    std::vector<TrackReport> tracks;
    std::vector<JoinReport> joins;
    double lufs = -HUGE_VAL, lra = -HUGE_VAL, truePeakDb = -HUGE_VAL;
    std::vector<std::string> warnings;
};

/** Limiting deeper than this (dB) in a section is worth a listen. */
constexpr double hardLimitingDb = 3.0;
/** A section this far (LU) from the median of the sections, before matching, stands out from the album. */
constexpr double strayLoudnessLu = 4.0;

/** The scores of the start used and of the candidates, from the analysis's scored bar starts: each time takes
    the score of the bar start nearest to it (within `nearSec`). Unknown when nothing was scored. */
CandidateStanding candidateStanding (const std::vector<StartCandidate>& scored,
                                     const std::vector<double>& candidates,
                                     double used,
                                     double nearSec = 0.5);

/** The warnings of a report, in track order: a source that clips, a section the limiter pressed more than
    hardLimitingDb, a section more than strayLoudnessLu from the median before matching; then in join order a
    join that sags (JoinReport::sags) or whose beats flam (Join::flams). */
std::vector<std::string> reportWarnings (const RenderReport& report);

/** The report for the `done` event and the state (numbers rounded to hundredths, unknown ones null). */
Json reportJson (const RenderReport& report);

/** The report as the text file beside the outputs. */
std::string reportText (const RenderReport& report, const std::string& album);
} // namespace elvane::render
