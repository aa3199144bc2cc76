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

/** Tempo by autocorrelation of the envelope (weighted towards moderate tempi), then the beat
    sequence by dynamic programming that trades onset strength against tempo regularity. */
Beats trackBeats (const std::vector<float>& onset, double frameSeconds);

/** The envelope as the tracker uses it: local mean removed, half-wave rectified, unit spread. */
std::vector<float> normalisedOnset (const std::vector<float>& onset, double frameSeconds);
} // namespace elvane
