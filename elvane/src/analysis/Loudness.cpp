/*
 * Feeds interleaved audio to a LoudnessMeter and keeps a LUFS value for each step the meter has
 * finished. When the constructor refuses the rate or channel count there is no Impl, and the
 * methods give fixed answers instead.
 */
#include "analysis/Loudness.h"

#include <algorithm>
#include <cmath>

namespace elvane
{
namespace
{
constexpr double silenceLufs = -120.0;
}

struct Loudness::Impl
{
    Impl (int rate, int channels) : meter (rate, channels) { }
    LoudnessMeter meter;
    std::vector<float> blocks;
};

Loudness::Loudness (int sampleRate, int channels)
    : d (channels >= 1 && channels <= 2 && sampleRate > 0 ? std::make_unique<Impl> (sampleRate, channels) : nullptr)
{
}

Loudness::~Loudness() = default;

bool Loudness::valid() const { return d != nullptr; }

void Loudness::add (const float* frames, long count)
{
    if (d == nullptr)
        return;
    d->meter.add (frames, count);
    const auto& steps = d->meter.stepEnergies();
    // Goes on where the last call stopped: with 10 blocks held and 13 steps in the meter, steps 10
    // to 12 are converted.
    for (size_t i = d->blocks.size(); i < steps.size(); ++i)
    {
        const double v = LoudnessMeter::lufsOf (steps[i]);
        d->blocks.push_back ((float) (std::isfinite (v) ? std::fmax (v, silenceLufs) : silenceLufs));
    }
}

const std::vector<float>& Loudness::blocks() const
{
    static const std::vector<float> none;
    return d != nullptr ? d->blocks : none;
}

double Loudness::integrated() const
{
    // Minus infinity sends a missing meter down the same path to -70 as silence.
    const double v = d != nullptr ? d->meter.integrated() : -HUGE_VAL;
    return std::isfinite (v) ? std::fmax (v, -70.0) : -70.0;
}

const LoudnessMeter& Loudness::meter() const
{
    static const LoudnessMeter none (1, 1);
    return d != nullptr ? d->meter : none;
}

double Loudness::range() const { return d != nullptr ? d->meter.range() : 0.0; }
} // namespace elvane
