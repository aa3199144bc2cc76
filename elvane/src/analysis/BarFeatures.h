#pragma once

#include "analysis/BeatTracker.h"
#include "analysis/FeatureExtractor.h"

#include <array>
#include <vector>

namespace elvane
{
/** What each bar of a song sounds like: the first stage of the structure analysis. */
struct Bars
{
    double barSeconds = 0;
    std::vector<double> downbeats;              ///< start of each bar, seconds
    std::vector<std::array<float, 48>> chroma;  ///< four beats of unit chroma vectors
    std::vector<std::array<double, 12>> timbre; ///< mean timbre, standardised over the song
    std::vector<double> energyDb, density;      ///< mean loudness and spectral fullness

    size_t size() const { return downbeats.size(); }
};

/** Finds the bars: a beat grid (a plain half-second grid without a pulse, twice as fine for a slow
    pulse, which may be every other beat of a fast song), the downbeat from harmonic change and low-end
    attacks, and each bar's features. */
Bars barsOf (const FrameFeatures& features, const Beats& beats);

/** Standardises values to mean 0 and spread 1 (all 0 when they don't vary). */
void standardise (std::vector<double>& values);

/** Cosine similarity of two vectors (0 when either is silent). */
double cosine (const float* a, const float* b, size_t n);
} // namespace elvane
