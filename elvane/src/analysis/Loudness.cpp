#include "analysis/Loudness.h"

#include <cmath>
#include <ebur128.h>

namespace elvane
{
struct Loudness::Impl
{
    ebur128_state* st = nullptr;
};

Loudness::Loudness (int sampleRate, int channels) : d (std::make_unique<Impl>())
{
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
    if (d->st != nullptr && count > 0)
        ebur128_add_frames_float (d->st, frames, (size_t) count);
}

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
