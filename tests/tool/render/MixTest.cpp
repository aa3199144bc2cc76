// Sections joined on generated tracks: continuity and level through crossfades, and the bass swap.
#include "render/Mixer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace elvane::render;

namespace
{
constexpr double rate = 44100.0;

/** A "track" that is one or two sines of constant level; a section of it is read from srcBegin on. */
struct Tone
{
    double f1, a1, f2 = 0, a2 = 0;
    double at (double t) const { return a1 * std::sin (2 * M_PI * f1 * t) + a2 * std::sin (2 * M_PI * f2 * t); }
};

TrackInput track (double duration, double start)
{
    TrackInput t;
    t.file = t.title = "t";
    t.duration = duration;
    t.start = start;
    return t;
}

std::vector<float>
mix (const Plan& plan, const std::vector<Tone>& tones, const ShapeOptions& shape, long begin = 0, long end = -1)
{
    MixRequest r;
    r.layout = frameLayout (plan, rate);
    r.gains.assign (r.layout.size(), 1.0f);
    r.sampleRate = rate;
    r.shape = shape;
    r.begin = begin;
    r.end = end < 0 ? demoFrames (plan, rate) : end;
    std::vector<float> out;
    std::string err;
    const bool ok = mixSections (
        r,
        [&] (size_t i, long from, long count, std::vector<float>& audio, std::string&)
        {
            const auto& s = plan.sections[i];
            audio.resize (static_cast<size_t> (count) * 2);
            for (long k = 0; k < count; ++k)
                audio[2 * static_cast<size_t> (k)] = audio[2 * static_cast<size_t> (k) + 1] =
                    static_cast<float> (tones[s.track].at (s.srcBegin + static_cast<double> (from + k) / rate));
            return true;
        },
        [&] (const float* f, long n)
        {
            out.insert (out.end(), f, f + n * 2);
            return true;
        },
        nullptr,
        err);
    EXPECT_TRUE (ok) << err;
    return out;
}

double rmsDb (const std::vector<float>& v, double from, double to)
{
    const size_t a = static_cast<size_t> (from * rate) * 2, b = static_cast<size_t> (to * rate) * 2;
    double s = 0;
    for (size_t i = a; i < b && i < v.size(); ++i)
        s += static_cast<double> (v[i]) * v[i];
    return 10 * std::log10 (s / static_cast<double> (b - a) + 1e-30);
}

/** Lowest and highest level (dB, 20 ms windows) between two demo times. */
std::pair<double, double> levelRange (const std::vector<float>& v, double from, double to)
{
    double lo = 1e9, hi = -1e9;
    for (double t = from; t + 0.02 <= to; t += 0.01)
    {
        const double l = rmsDb (v, t, t + 0.02);
        lo = std::min (lo, l);
        hi = std::max (hi, l);
    }
    return { lo, hi };
}
} // namespace

TEST (Mix, CrossfadeOfTwoSinesIsContinuousAndLevel)
{
    PlanSettings s;
    s.segSec = 4;
    s.fadeSec = 2;
    const auto plan = planSections ({ track (60, 10), track (60, 20) }, s);
    const std::vector<Tone> tones = { { 440, 0.5 }, { 620, 0.5 } };
    const double joinStart = plan.sections[1].demoBegin, joinEnd = joinStart + plan.sections[1].fadeIn;
    const double steady = 10 * std::log10 (0.125); // a 0.5 sine

    struct Row
    {
        const char* name;
        Curve curve;
        double lowest, highest; // level across the crossfade relative to the steady level
    };
    const Row rows[] = { { "log", Curve::log, -0.5, 0.7 },
                         { "equal_power", Curve::equalPower, -0.5, 0.5 },
                         { "linear", Curve::linear, -3.5, 0.5 } };
    for (const auto& row : rows)
    {
        ShapeOptions o;
        o.curve = row.curve;
        const auto out = mix (plan, tones, o);
        ASSERT_EQ (static_cast<long> (out.size() / 2), demoFrames (plan, rate));
        // No click: no step larger than the steepest slope the two sines can have together.
        double worst = 0;
        for (size_t i = 2; i < out.size(); i += 2)
            worst = std::max (worst, static_cast<double> (std::abs (out[i] - out[i - 2])));
        EXPECT_LT (worst, 2 * M_PI * 620 / rate * 1.0 * 1.05) << row.name;
        const auto [lo, hi] = levelRange (out, joinStart - 0.5, joinEnd + 0.5);
        EXPECT_GT (lo - steady, row.lowest) << row.name;
        EXPECT_LT (hi - steady, row.highest) << row.name;
    }
}

TEST (Mix, BassSwapHandsTheLowsOverAtTheMiddle)
{
    PlanSettings s;
    s.segSec = 4;
    s.fadeSec = 2;
    const auto plan = planSections ({ track (60, 10), track (60, 20) }, s);
    const double join = plan.sections[1].demoBegin, X = plan.sections[1].fadeIn;
    ShapeOptions o;
    o.bassSwap = true;

    // Only the outgoing track has bass: it stays full until the middle, then is gone.
    const auto outgoing = mix (plan, { { 50, 0.5 }, { 3000, 0.0 } }, o);
    const double full = 10 * std::log10 (0.125);
    EXPECT_NEAR (rmsDb (outgoing, join, join + 0.4 * X), full, 0.3);
    EXPECT_LT (rmsDb (outgoing, join + 0.6 * X, join + X), full - 30);

    // Only the incoming track has bass: nothing until the middle, full after it.
    const auto incoming = mix (plan, { { 3000, 0.0 }, { 50, 0.5 } }, o);
    EXPECT_LT (rmsDb (incoming, join, join + 0.4 * X), full - 30);
    EXPECT_NEAR (rmsDb (incoming, join + 0.6 * X, join + X), full, 0.3);

    // Treble still crossfades on the curve, and away from the joins the split sums back to the original.
    const auto treble = mix (plan, { { 2000, 0.5 }, { 3000, 0.5 } }, o);
    o.bassSwap = false;
    const auto plain = mix (plan, { { 2000, 0.5 }, { 3000, 0.5 } }, o);
    for (double t : { 1.0, join + 0.25 * X, join + 0.5 * X, join + 0.75 * X, join + X + 1.0 })
        EXPECT_NEAR (rmsDb (treble, t, t + 0.05), rmsDb (plain, t, t + 0.05), 0.2) << t;
}

TEST (Mix, ARangeOfTheDemoMatchesTheWholeMix)
{
    PlanSettings s;
    s.segSec = 3;
    s.fadeSec = 1;
    const auto plan = planSections ({ track (60, 10), track (60, 20), track (60, 30) }, s);
    const std::vector<Tone> tones = { { 440, 0.3 }, { 550, 0.3 }, { 660, 0.3 } };
    const auto whole = mix (plan, tones, {});
    const long a = static_cast<long> (2.0 * rate), b = static_cast<long> (6.5 * rate);
    const auto part = mix (plan, tones, {}, a, b);
    ASSERT_EQ (static_cast<long> (part.size() / 2), b - a);
    for (size_t i = 0; i < part.size(); ++i)
        ASSERT_FLOAT_EQ (part[i], whole[static_cast<size_t> (a) * 2 + i]) << i;
}
