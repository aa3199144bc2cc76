#pragma once

#include <vector>

namespace elvane
{
/** Beat positions found in an onset-strength envelope. */
struct Beats
{
    double period = 0;          // frames per beat
    std::vector<double> frames; // beat positions in frames, ascending

    double bpm (double frameSeconds) const { return period > 0 ? 60.0 / (period * frameSeconds) : 0; }
};

/** A tracked beat placed between frames, and how clearly an attack marks it. */
struct BeatMark
{
    double frame = 0;    ///< fractional frame of the attack
    double strength = 0; ///< the attack over the envelope's mean around it (1 = no more than the texture)
};

/** Each beat of `beats` at the peak of the envelope next to it (to a fraction of a frame), with its strength:
    a steady kick stands many times over its surroundings, a beat the tracker only kept the tempo through
    (a held chord, an intro continued backwards) hardly at all. */
std::vector<BeatMark> markBeats (const std::vector<float>& onset, const Beats& beats, double frameSeconds);

/** Tempo by autocorrelation of the envelope (weighted towards moderate tempi), then the beat
    sequence by dynamic programming that trades onset strength against tempo regularity. */
Beats trackBeats (const std::vector<float>& onset, double frameSeconds);

/** The envelope as the tracker uses it: local mean removed, half-wave rectified, unit spread. */
std::vector<float> normalisedOnset (const std::vector<float>& onset, double frameSeconds);
} // namespace elvane
