#include "render/JoinLevels.h"

#include <algorithm>
#include <ebur128.h>

namespace elvane::render
{
namespace
{
constexpr double windowSec = 3.0, stepSec = 0.1;
/** Quieter than this a meter reads as silence (the absolute gate of EBU R128). */
constexpr double silenceLufs = -70.0;
} // namespace

double JoinLevel::sag() const
{
    const double around = std::min (before, after);
    if (!std::isfinite (around) || !std::isfinite (lowest))
        return 0;
    return std::min (0.0, lowest - around);
}

/** One join's meter: from three seconds before its crossfade to three after it, read every tenth of a second. */
struct JoinLevels::Meter
{
    ebur128_state* st = nullptr;
    long begin = 0, end = 0; ///< demo frames metered
    long crossfadeBegin = 0, crossfadeEnd = 0;
    long step = 1, fed = 0;
    std::vector<std::pair<long, double>> readings; ///< (demo frame the three seconds end at, LUFS)

    ~Meter()
    {
        if (st)
            ebur128_destroy (&st);
    }
    void read()
    {
        double v = silenceLufs;
        if (ebur128_loudness_shortterm (st, &v) != EBUR128_SUCCESS || !std::isfinite (v))
            v = silenceLufs;
        readings.push_back ({ begin + fed, std::max (v, silenceLufs) });
    }
};

JoinLevels::JoinLevels (int sampleRate, std::vector<std::pair<long, long>> crossfades) : rate (sampleRate)
{
    const long window = std::lround (windowSec * rate);
    for (const auto& [from, to] : crossfades)
    {
        auto m = std::make_unique<Meter>();
        m->crossfadeBegin = from;
        m->crossfadeEnd = to;
        m->begin = std::max (0L, from - window);
        m->end = to + window;
        m->step = std::max (1L, std::lround (stepSec * rate));
        m->st = ebur128_init (2, static_cast<unsigned long> (rate), EBUR128_MODE_S);
        meters.push_back (std::move (m));
    }
}

JoinLevels::~JoinLevels() = default;

void JoinLevels::add (const float* frames, long count)
{
    const long first = position, last = position + count;
    position = last;
    const long window = std::lround (windowSec * rate);
    for (auto& m : meters)
    {
        if (m->st == nullptr)
            continue;
        long at = std::max (first, m->begin + m->fed);
        const long stop = std::min (last, m->end);
        while (at < stop)
        {
            // Up to the next reading, so every reading ends on a step.
            const long next = m->begin + (m->fed / m->step + 1) * m->step;
            const long n = std::min (stop, next) - at;
            ebur128_add_frames_float (m->st, frames + (at - first) * 2, static_cast<size_t> (n));
            m->fed += n;
            at += n;
            if (m->fed % m->step == 0 && m->fed >= std::min (window, m->crossfadeBegin - m->begin))
                m->read();
        }
    }
}

std::vector<JoinLevel> JoinLevels::result() const
{
    std::vector<JoinLevel> out;
    for (const auto& m : meters)
    {
        JoinLevel l;
        for (const auto& [at, lufs] : m->readings)
        {
            if (at <= m->crossfadeBegin)
                l.before = lufs; // the last one before the crossfade
            else if (at < m->end)
                l.lowest = std::isfinite (l.lowest) ? std::min (l.lowest, lufs) : lufs;
            if (at >= m->end - m->step / 2)
                l.after = lufs;
        }
        if (!m->readings.empty() && !std::isfinite (l.after))
            l.after = m->readings.back().second; // the demo ended before three seconds had passed
        out.push_back (l);
    }
    return out;
}
} // namespace elvane::render
