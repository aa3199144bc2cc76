#pragma once

#include "core/WorkDir.h"

#include <map>
#include <string>

namespace elvane
{
/** What the last analysis measured of a track (read by the render for loudness and timing). */
struct TrackMeasure
{
    double duration = 0; // seconds
    double lufs = -70;   // EBU R128 integrated loudness
    double lra = 0;      // loudness range, LU
    double bpm = 0;
    double barSeconds = 0;
};

/** The measures of the last analysis by track file name; empty when there was none.
    `analysis.json` in the work folder: {"version":1,"tracks":{file:{duration,lufs,lra,bpm,bar_sec,damage?}}},
    `damage` as analysis/DamageNote keeps it, for files found damaged. */
std::map<std::string, TrackMeasure> loadMeasures (const WorkDir& work);
} // namespace elvane
