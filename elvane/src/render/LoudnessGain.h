#pragma once

#include <string>
#include <vector>

namespace elvane::render
{
/** How the sections' levels relate to each other. */
enum class LevelMode
{
    Preserve, ///< the masters' own levels
    Match,    ///< every section to the same loudness
    Clamp     ///< only sections far from the others are pulled in
};

/** The level of the whole demo. */
enum class OutputTarget
{
    Original, ///< keep the level; only the true-peak ceiling applies
    YouTube   ///< -14 LUFS integrated
};

LevelMode levelModeFromName (const std::string& name);       ///< "match", "clamp", else Preserve
OutputTarget outputTargetFromName (const std::string& name); ///< "youtube", else Original

constexpr double youtubeLufs = -14.0;
constexpr double ceilingDbtp = -1.0;
/** How far (LU) a section may lie from the median before Clamp pulls it in. */
constexpr double clampRangeLu = 4.0;
/** No section or demo is raised by more than this (dB), so near-silence is never blown up. */
constexpr double maxBoostDb = 20.0;

/** Gains in dB for sections of the given integrated loudness (LUFS; a value at or below -70, or not finite,
    means silent, and a silent section keeps 0 dB). Match and Clamp work around the median of the audible
    sections, so the demo's overall level stays where the masters are. */
std::vector<double> sectionGainsDb (LevelMode mode, const std::vector<double>& sectionLufs);

/** The gain in dB for the whole demo, from the mix's integrated loudness and true peak (dBTP, before
    this gain). With the limiter on, peaks above the ceiling are the limiter's job; with it off the gain
    is lowered until the true peak sits at the ceiling. */
double outputGainDb (OutputTarget target, double mixLufs, double mixTruePeakDb, bool limiter);

/** Integrated loudness of consecutive parts given each part's loudness (LUFS) and length, combined by
    energy; silent parts count as time without energy. An estimate of the demo's loudness from its
    sections, used where the whole mix is not measured (join previews). */
double combinedLufs (const std::vector<double>& lufs, const std::vector<double>& seconds);
} // namespace elvane::render
