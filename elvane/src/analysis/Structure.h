#pragma once

#include "analysis/BeatTracker.h"
#include "analysis/ClosingFade.h"
#include "analysis/FeatureExtractor.h"

#include <vector>

namespace elvane
{
/** A possible highlight start (a downbeat) and how much it sounds like "the song" starting. */
struct StartCandidate
{
    double seconds = 0;
    double score = 0;
};

/** The song's bar grid and its bar starts ranked as highlight starts. */
struct Structure
{
    double barSeconds = 0;
    std::vector<double> downbeats;      // seconds
    std::vector<StartCandidate> starts; // every bar start, best first
};

/** Downbeats from harmonic change and low-end attacks on the beat grid; then bar-level
    chroma and timbre self-similarity, novelty at section boundaries, loudness and spectral
    density, and repetition, combined into a score per bar start. */
Structure analyseStructure (const FrameFeatures& features,
                            const Beats& beats,
                            double duration,
                            const StructureWeights& weights = {});

/** The highlight candidates for a section length: best first, at most `maxCount`, each at
    least a section from the others, none leaving less than a section before the end; a
    track shorter than the section gets a single start at 0. A section that runs into the
    closing fade ranks as if it scored less, by up to `fadePenalty` (see ClosingFade::depthAt).
    Until there are three, a start is passed over when taking it would leave no room for three
    where the best start leaves room for them. */
std::vector<double> chooseCandidates (const std::vector<StartCandidate>& starts,
                                      double duration,
                                      double sectionSeconds,
                                      const ClosingFade& fade,
                                      const StructureWeights& weights = {},
                                      int maxCount = 5);
} // namespace elvane
