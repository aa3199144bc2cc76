#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace elvane::render
{
/** A Linkwitz-Riley crossover of the 4th order: each band is two cascaded 2nd-order Butterworth sections, so
    low + high is an allpass (flat magnitude, no comb) and the bands can be given different gains without
    colouring the sum. Processes interleaved frames; state is kept per channel across calls. */
class Crossover
{
public:
    Crossover (double sampleRate, double frequency, int channels);

    /** Splits frames of interleaved input into low and high (each frames * channels values). */
    void process (const float* in, float* low, float* high, size_t frames);

    void reset();

private:
    struct Biquad
    {
        double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    };
    struct State
    {
        double z1 = 0, z2 = 0;
    };
    static double run (const Biquad& f, State& s, double x)
    {
        const double y = f.b0 * x + s.z1;
        s.z1 = f.b1 * x - f.a1 * y + s.z2;
        s.z2 = f.b2 * x - f.a2 * y;
        return y;
    }

    Biquad lp, hp;
    int channels;
    // Per channel: two low-pass and two high-pass stages.
    std::vector<std::array<State, 4>> state;
};
} // namespace elvane::render
