#pragma once

#include <cmath>
#include <vector>

namespace elvane
{
/** EBU R128 loudness of interleaved float audio fed in chunks of any size: the K-weighting and gating of
    ITU-R BS.1770-4 for the integrated loudness (blocks of 400 ms every 100 ms, an absolute gate at -70 LUFS and
    a relative one 10 LU under the blocks above it) and the loudness range of EBU Tech 3342 (windows of 3 s
    every second, gated 20 LU under, from the 10th to the 95th percentile).

    It reads what libebur128 reads, to well within a hundredth of a LU: the same filter, the same blocks and
    windows, the same gates. It costs a small part of what libebur128 costs, which is more than decoding the
    file: the filter works on every channel at once with its state in registers, and keeps only the energy of
    each 100 ms step, of which the blocks and windows are sums. So a meter can run beside every decode. */
class LoudnessMeter
{
public:
    /** channels: 1 or 2 (mono and stereo weigh 1 each). */
    LoudnessMeter (int sampleRate, int channels);

    void add (const float* frames, long count);

    /** Integrated loudness (LUFS); -HUGE_VAL when no block passes the gates (silence, or under 400 ms). */
    double integrated() const;
    /** Loudness range (LU); 0 when too short or too quiet to have one. */
    double range() const;

    /** The integrated loudness of the blocks of several meters gated together, as one stream cut in pieces. */
    static double integrated (const std::vector<const LoudnessMeter*>& meters);

    /** Frames in one 100 ms step. */
    long stepFrames() const { return step; }
    /** The mean square (K-weighted, summed over the channels) of every whole 100 ms step so far. */
    const std::vector<double>& stepEnergies() const { return steps; }

    /** The loudness of an energy (a mean square summed over the channels), -HUGE_VAL for none. */
    static double lufsOf (double energy)
    {
        return energy > 0 ? 10.0 * (std::log (energy) / std::log (10.0)) - 0.691 : -HUGE_VAL;
    }

private:
    void blocks (std::vector<double>& out) const;

    int channels;
    long step, inStep = 0;
    double b[5] {}, a[5] {};
    double state[2][4] {}; // per channel: the filter's last four inner values, newest first
    double sum[2] {};      // of the step in progress, per channel
    std::vector<double> steps;
};
} // namespace elvane
