#include "analysis/Loudness.h"

#include <algorithm>
#include <cmath>
#include <ebur128.h>

namespace elvane
{
namespace
{
constexpr double silenceLufs = -120.0;
}

struct Loudness::Impl
{
    ebur128_state* st = nullptr;
    int channels = 1;
    long blockFrames = 1, inBlock = 0;
    std::vector<float> blocks;
};

Loudness::Loudness (int sampleRate, int channels) : d (std::make_unique<Impl>())
{
    d->channels = channels;
    d->blockFrames = std::max (1L, std::lround (sampleRate * blockSeconds));
    d->st = ebur128_init (
        (unsigned) channels, (unsigned long) sampleRate, EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_HISTOGRAM);
}

Loudness::~Loudness()
{
    if (d->st != nullptr)
        ebur128_destroy (&d->st);
}

bool Loudness::valid() const { return d->st != nullptr; }

void Loudness::add (const float* frames, long count)
{
    if (d->st == nullptr)
        return;
    // fed up to each block's end, so the meter's last block is exactly that block
    while (count > 0)
    {
        const long n = std::min (count, d->blockFrames - d->inBlock);
        ebur128_add_frames_float (d->st, frames, (size_t) n);
        frames += n * d->channels;
        count -= n;
        d->inBlock += n;
        if (d->inBlock == d->blockFrames)
        {
            double v = -HUGE_VAL;
            ebur128_loudness_window (d->st, (unsigned long) std::lround (blockSeconds * 1000), &v);
            d->blocks.push_back ((float) (std::isfinite (v) ? std::fmax (v, silenceLufs) : silenceLufs));
            d->inBlock = 0;
        }
    }
}

const std::vector<float>& Loudness::blocks() const { return d->blocks; }

double Loudness::integrated() const
{
    double v = -HUGE_VAL;
    if (d->st == nullptr || ebur128_loudness_global (d->st, &v) != EBUR128_SUCCESS || !std::isfinite (v))
        return -70.0;
    return std::fmax (v, -70.0);
}

double Loudness::range() const
{
    double v = 0;
    if (d->st == nullptr || ebur128_loudness_range (d->st, &v) != EBUR128_SUCCESS || !std::isfinite (v))
        return 0.0;
    return v;
}
} // namespace elvane
