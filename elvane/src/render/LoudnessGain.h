#pragma once

#include "protocol/Options.h"

#include <vector>

namespace elvane::render
{
/** How the sections' levels relate to each other: preserve keeps the masters' own levels, match brings every
    section to the same loudness, clamp pulls in only sections far from the others. */
using LevelMode = protocol::LevelMode;

/** The level of the whole demo: original keeps it (only the true-peak ceiling applies), youtube is -14 LUFS
    integrated. */
using OutputTarget = protocol::OutputTarget;

constexpr double youtubeLufs = -14.0;
constexpr double ceilingDbtp = -1.0;
/** Meters differ a little in how they find the peaks between samples: the limiter aims this far (dB) under
    the ceiling, and the plain gain assumes the peak reads this much higher, so an outside meter still reads
    the ceiling. */
constexpr double limiterMarginDb = 0.3;
constexpr double meterMarginDb = 0.15;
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

/** A gain tried on the limited demo (dB) and the integrated loudness it gave (LUFS). */
struct LevelTry
{
    double gainDb, lufs;
};

/** The slope (LU per dB of gain) a step of the level search assumes at least: a limiter at work turns only
    part of every extra decibel into loudness, on peaky material a small part, but never none. */
constexpr double minLevelSlope = 0.05;

/** The slope between the last two tries, kept between minLevelSlope and 1; `otherwise` when there are not
    two tries that differ. */
double levelSlope (const std::vector<LevelTry>& tries, double otherwise = 1.0);

/** One step of the search for the gain at which the limited demo reads `target` LUFS, from what the gains
    tried so far gave. What the limiter takes off grows with the gain, so the step follows the slope between
    the last two tries; a first step assumes `firstSlope`. Never above maxBoostDb. */
double nextGainDb (const std::vector<LevelTry>& tries, double target, double firstSlope = 1.0);

/** Integrated loudness of consecutive parts given each part's loudness (LUFS) and length, combined by
    energy; silent parts count as time without energy. An estimate of the demo's loudness from its
    sections, used where the whole mix is not measured (join previews). */
double combinedLufs (const std::vector<double>& lufs, const std::vector<double>& seconds);
} // namespace elvane::render
