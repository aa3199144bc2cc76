/*
 * Splits interleaved audio into a low and a high band. The constructor derives both filters from
 * one frequency, and process sends each sample through two stages of each, whose state carries
 * over until reset.
 */
#include "render/Crossover.h"

#include <cmath>

namespace elvane::render
{
Crossover::Crossover (double sampleRate, double frequency, int numChannels)
    : channels (numChannels), state (static_cast<size_t> (numChannels))
{
    const double w = 2.0 * M_PI * frequency / sampleRate;
    // The divisor is 2Q with the Butterworth Q of 1/sqrt(2); two such stages leave each band 6 dB
    // down at the crossover frequency.
    const double cw = std::cos (w), alpha = std::sin (w) / (2.0 * M_SQRT1_2);
    const double a0 = 1.0 + alpha;
    lp.b0 = (1.0 - cw) / 2.0 / a0;
    lp.b1 = (1.0 - cw) / a0;
    lp.b2 = lp.b0;
    hp.b0 = (1.0 + cw) / 2.0 / a0;
    hp.b1 = -(1.0 + cw) / a0;
    hp.b2 = hp.b0;
    lp.a1 = hp.a1 = -2.0 * cw / a0;
    lp.a2 = hp.a2 = (1.0 - alpha) / a0;
}

void Crossover::reset()
{
    for (auto& s : state)
        s = {};
}

void Crossover::process (const float* in, float* low, float* high, size_t frames)
{
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
        {
            const size_t i = f * static_cast<size_t> (channels) + static_cast<size_t> (c);
            auto& s = state[static_cast<size_t> (c)];
            const double x = in[i];
            low[i] = static_cast<float> (run (lp, s[1], run (lp, s[0], x)));
            high[i] = static_cast<float> (run (hp, s[3], run (hp, s[2], x)));
        }
}
} // namespace elvane::render
