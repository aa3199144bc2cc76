// The mixing building blocks on generated signals: fade curves, the crossover, the true-peak detector and
// limiter.
#include "audio/Oversampler.h"
#include "render/Crossover.h"
#include "render/FadeCurve.h"
#include "render/FileLevels.h"
#include "render/StretchLimiter.h"
#include "render/TruePeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <ebur128.h>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

using elvane::Oversampler;
using elvane::TruePeakMeter;
using namespace elvane::render;

namespace
{
constexpr double rate = 48000.0;

std::vector<float> sine (double freq, double amp, double seconds, int channels = 2, double phase = 0)
{
    const size_t n = static_cast<size_t> (seconds * rate);
    std::vector<float> v (n * static_cast<size_t> (channels));
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c)
            v[i * static_cast<size_t> (channels) + static_cast<size_t> (c)] =
                static_cast<float> (amp * std::sin (2 * M_PI * freq * static_cast<double> (i) / rate + phase));
    return v;
}

double rms (const std::vector<float>& v, size_t from, size_t to)
{
    double s = 0;
    for (size_t i = from; i < to; ++i)
        s += static_cast<double> (v[i]) * v[i];
    return std::sqrt (s / static_cast<double> (to - from));
}

double db (double x) { return 20 * std::log10 (x); }

/** True peak as the EBU meter measures it, in dBTP. */
double meterTruePeakDb (const std::vector<float>& v, int channels)
{
    ebur128_state* st =
        ebur128_init (static_cast<unsigned> (channels), static_cast<unsigned long> (rate), EBUR128_MODE_TRUE_PEAK);
    ebur128_add_frames_float (st, v.data(), v.size() / static_cast<size_t> (channels));
    double peak = 0;
    for (int c = 0; c < channels; ++c)
    {
        double p = 0;
        ebur128_true_peak (st, static_cast<unsigned> (c), &p);
        peak = std::max (peak, p);
    }
    ebur128_destroy (&st);
    return db (peak);
}
} // namespace

TEST (FadeCurve, Table)
{
    struct Row
    {
        Curve curve;
        double x, gain;
    };
    const Row rows[] = {
        { Curve::linear, 0.0, 0.0 },
        { Curve::linear, 0.25, 0.25 },
        { Curve::linear, 1.0, 1.0 },
        { Curve::equalPower, 0.0, 0.0 },
        { Curve::equalPower, 0.5, M_SQRT1_2 },
        { Curve::equalPower, 1.0, 1.0 },
        { Curve::log, 0.0, 0.0 },
        { Curve::log, 0.5, std::log10 (5.5) },
        { Curve::log, 1.0, 1.0 },
        { Curve::log, -3.0, 0.0 },
        { Curve::log, 7.0, 1.0 }, // clamped
    };
    for (const auto& r : rows)
    {
        EXPECT_NEAR (fadeIn (r.curve, r.x), r.gain, 1e-9) << static_cast<int> (r.curve) << " at " << r.x;
        EXPECT_NEAR (fadeOut (r.curve, 1.0 - r.x), r.gain, 1e-9);
    }
    EXPECT_EQ (elvane::protocol::values::curve.fromName ("equal_power"), Curve::equalPower);
    EXPECT_EQ (elvane::protocol::values::curve.fromName ("linear"), Curve::linear);
    EXPECT_EQ (elvane::protocol::values::curve.fromName ("log"), Curve::log);
    EXPECT_EQ (elvane::protocol::values::curve.fromName ("surprise"), Curve::log);
}

// Over a crossfade of uncorrelated material the summed power stays near constant for the curves
// meant for it; linear keeps the amplitude sum instead and dips 3 dB in power.
TEST (FadeCurve, PowerAcrossACrossfade)
{
    struct Row
    {
        Curve curve;
        double lowestDb, highestDb;
    };
    const Row rows[] = { { Curve::equalPower, -0.01, 0.01 },
                         { Curve::log, -0.1, 0.5 },
                         { Curve::linear, -3.02, 0.01 } };
    for (const auto& r : rows)
    {
        double lo = 1e9, hi = -1e9;
        for (int i = 0; i <= 100; ++i)
        {
            const double x = i / 100.0, a = fadeIn (r.curve, x), b = fadeOut (r.curve, x);
            const double p = 10 * std::log10 (a * a + b * b);
            lo = std::min (lo, p);
            hi = std::max (hi, p);
            if (i > 0)
            {
                EXPECT_GE (a, fadeIn (r.curve, (i - 1) / 100.0)) << "fade-in never falls";
            }
        }
        EXPECT_GE (lo, r.lowestDb) << static_cast<int> (r.curve);
        EXPECT_LE (hi, r.highestDb) << static_cast<int> (r.curve);
    }
}

TEST (Crossover, BandsSumFlatAndSeparate)
{
    struct Row
    {
        double freq, lowDb, highDb; // expected band levels (dB) with a tolerance of 1 dB, -99 = at least 24 dB down
    };
    const Row rows[] = { { 30, 0, -99 }, { 150, -6, -6 }, { 1000, -99, 0 }, { 8000, -99, 0 } };
    for (const auto& r : rows)
    {
        Crossover x (rate, 150.0, 2);
        const auto in = sine (r.freq, 0.5, 1.0);
        std::vector<float> lo (in.size()), hi (in.size()), sum (in.size());
        x.process (in.data(), lo.data(), hi.data(), in.size() / 2);
        for (size_t i = 0; i < in.size(); ++i)
            sum[i] = lo[i] + hi[i];
        const size_t from = in.size() / 2; // past the filters' settling
        const double ref = rms (in, from, in.size());
        EXPECT_NEAR (db (rms (sum, from, sum.size()) / ref), 0.0, 0.01) << "low + high is flat at " << r.freq << " Hz";
        const double l = db (rms (lo, from, lo.size()) / ref), h = db (rms (hi, from, hi.size()) / ref);
        if (r.lowDb < -90)
            EXPECT_LT (l, -24.0) << r.freq;
        else
            EXPECT_NEAR (l, r.lowDb, 1.0) << r.freq;
        if (r.highDb < -90)
            EXPECT_LT (h, -24.0) << r.freq;
        else
            EXPECT_NEAR (h, r.highDb, 1.0) << r.freq;
    }
}

TEST (TruePeakLimiter, HoldsTheCeilingOnAHotSquareWave)
{
    // A square wave 6 dB over full scale: its true peak overshoots the samples (Gibbs), so a plain sample
    // limiter would let it through.
    const size_t n = static_cast<size_t> (rate);
    std::vector<float> in (n * 2);
    for (size_t i = 0; i < n; ++i)
        in[2 * i] = in[2 * i + 1] = (i / 40) % 2 ? 2.0f : -2.0f;
    const double ceiling = std::pow (10.0, -1.0 / 20.0);
    TruePeakLimiter lim (rate, 2, ceiling);
    std::vector<float> out;
    lim.process (in.data(), n / 2, out);
    lim.process (in.data() + n, n - n / 2, out);
    lim.finish (out);
    ASSERT_EQ (out.size(), in.size()) << "as many frames out as in";
    EXPECT_LE (meterTruePeakDb (out, 2), -1.0 + 0.05);
    EXPECT_LE (db (TruePeakLimiter::truePeak (out.data(), n, 2)), -1.0 + 1e-3);
    EXPECT_LT (lim.minGain(), 0.5);
}

TEST (TruePeakLimiter, LeavesQuietAudioUntouchedAndInPlace)
{
    const auto in = sine (440, 0.25, 0.5);
    TruePeakLimiter lim (rate, 2, 0.89);
    std::vector<float> out;
    lim.process (in.data(), in.size() / 2, out);
    lim.finish (out);
    ASSERT_EQ (out.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_EQ (out[i], in[i]) << "sample " << i << ": no gain change and no shift in time";
    EXPECT_EQ (lim.minGain(), 1.0);
}

TEST (TruePeakLimiter, SteadyLoudToneIsNotPumped)
{
    // A steady, loud bass tone with some treble: once settled, the gain must hold still instead of
    // breathing with every cycle of the bass.
    const size_t n = static_cast<size_t> (2 * rate);
    std::vector<float> in (n * 2);
    for (size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double> (i) / rate;
        in[2 * i] = in[2 * i + 1] =
            static_cast<float> (1.2 * std::sin (2 * M_PI * 60 * t) + 0.4 * std::sin (2 * M_PI * 2000 * t));
    }
    TruePeakLimiter lim (rate, 2, 0.89);
    std::vector<float> out;
    lim.process (in.data(), n, out);
    lim.finish (out);
    double lo = 1e9, hi = -1e9;
    const size_t block = static_cast<size_t> (0.05 * rate) * 2;
    for (size_t b = static_cast<size_t> (rate); b + block <= out.size(); b += block)
    {
        const double g = db (rms (out, b, b + block) / rms (in, b, b + block));
        lo = std::min (lo, g);
        hi = std::max (hi, g);
    }
    EXPECT_LT (hi - lo, 0.1) << "gain swings by " << hi - lo << " dB";
    EXPECT_LT (hi, -3.0) << "and it does limit";
    EXPECT_LE (meterTruePeakDb (out, 2), -1.0 + 0.05);
}

// The demo is limited in stretches side by side; the seams must not show: the result matches one
// limiter over the whole, on a loud tone whose level swells and falls across the stretch borders.
TEST (TruePeakLimiter, StretchesSideBySideMatchOneRun)
{
    const size_t n = static_cast<size_t> (12 * rate);
    std::vector<float> in (n * 2);
    for (size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double> (i) / rate;
        const double level = 1.0 + 0.8 * std::sin (2 * M_PI * 0.3 * t);
        in[2 * i] = static_cast<float> (level * std::sin (2 * M_PI * 80 * t));
        in[2 * i + 1] = static_cast<float> (level * std::sin (2 * M_PI * 1234 * t));
    }
    const double ceiling = 0.85;
    TruePeakLimiter whole (rate, 2, ceiling);
    std::vector<float> expected;
    whole.process (in.data(), n, expected);
    whole.finish (expected);

    StretchOptions o;
    o.sampleRate = rate;
    o.ceiling = ceiling;
    o.threads = 3;
    o.stretchSec = 2.5;
    // Each stretch also comes to the side meter once, from its worker, with the frames the sink gets.
    const size_t stretches = 5; // 12 s in stretches of 2.5 s
    std::vector<std::vector<float>> seen (stretches);
    std::mutex lock;
    o.eachStretch = [&] (size_t i, const float* f, long count)
    {
        std::lock_guard<std::mutex> g (lock);
        ASSERT_LT (i, stretches);
        EXPECT_TRUE (seen[i].empty()) << "stretch " << i << " twice";
        seen[i].assign (f, f + count * 2);
    };
    std::vector<float> got;
    const bool ok = limitInStretches (
        [&] (long from, long count, std::vector<float>& out)
        {
            out.assign (in.begin() + from * 2, in.begin() + (from + count) * 2);
            return true;
        },
        static_cast<long> (n),
        o,
        [&] (const float* f, long count)
        {
            got.insert (got.end(), f, f + count * 2);
            return true;
        },
        nullptr);
    ASSERT_TRUE (ok);
    ASSERT_EQ (got.size(), expected.size());
    double worst = 0;
    for (size_t i = 0; i < got.size(); ++i)
        worst = std::max (worst, static_cast<double> (std::abs (got[i] - expected[i])));
    EXPECT_LT (worst, 1e-3);
    EXPECT_LE (meterTruePeakDb (got, 2), db (ceiling) + 0.05);
    std::vector<float> joined;
    for (const auto& piece : seen)
        joined.insert (joined.end(), piece.begin(), piece.end());
    EXPECT_EQ (joined, got);
}

namespace
{
/** Programs whose peaks between samples lie close to the Nyquist frequency, where a true-peak detector with
    too short or too coarse an interpolator reads them low, and one ordinary program. 44.1 kHz stereo. */
struct Program
{
    const char* name;
    std::function<double (double t, int channel, uint32_t& seed)> sample;
};

/** The program after a little silence, as a demo starts from its fade-in (the resampler of FFmpeg's meter
    mirrors the audio at the very start, which would make up peaks of its own there). */
std::vector<float> render (const Program& p, double seconds, int sampleRate = 44100)
{
    const size_t n = static_cast<size_t> (seconds * sampleRate), lead = static_cast<size_t> (sampleRate / 20);
    std::vector<float> v (n * 2);
    uint32_t seed = 12345;
    for (size_t i = lead; i < n; ++i)
        for (int c = 0; c < 2; ++c)
            v[2 * i + static_cast<size_t> (c)] =
                static_cast<float> (p.sample (static_cast<double> (i) / sampleRate, c, seed));
    return v;
}

double noise (uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 8388608.0 - 1.0;
}

const Program programs[] = {
    { "clipped noise", [] (double, int, uint32_t& s) { return std::clamp (3.0 * noise (s), -0.9, 0.9); } },
    { "square waves",
      [] (double t, int c, uint32_t&)
      { return 0.5 * (std::sin (2 * M_PI * (c == 0 ? 3000.0 : 7351.0) * t) >= 0 ? 1.0 : -1.0); } },
    { "bright clicks",
      [] (double t, int c, uint32_t& s)
      {
          const double bed = 0.15 * std::sin (2 * M_PI * 220 * t);
          const double in = std::fmod (t + 0.01 * c, 0.125);
          if (in < 0.002)
              return bed + 0.8 * std::sin (2 * M_PI * 9000 * t) * (1 - in / 0.002);
          if (std::fmod (t + 0.06, 0.25) < 0.0008)
              return bed + 0.8 * noise (s);
          return bed;
      } },
    { "ordinary tones",
      [] (double t, int c, uint32_t& s)
      { return 0.4 * std::sin (2 * M_PI * 220 * t + c) + 0.2 * std::sin (2 * M_PI * 1320 * t) + 0.02 * noise (s); } },
};

/** The true peak of interleaved 44.1 kHz stereo as FFmpeg's EBU R128 meter reads it, in dBTP. */
double ffmpegMeterDb (const std::vector<float>& v)
{
    return db (resampledPeak (v.data(), static_cast<long> (v.size() / 2), 44100, 0, true));
}
} // namespace

// The limiter steers by this detector: wherever it reads lower than the meters do, peaks get through.
TEST (TruePeakMeter, ReadsAtLeastWhatFFmpegsMeterReads)
{
    for (const auto& p : programs)
    {
        const auto audio = render (p, 3.0);
        TruePeakMeter m (2);
        m.add (audio.data(), audio.size() / 2);
        EXPECT_GE (db (m.peak()), ffmpegMeterDb (audio) - 0.1) << p.name;
    }
}

// As the render does it: the program raised well over the ceiling into the limiter, in stretches side by
// side; FFmpeg's meter must find the ceiling held.
TEST (TruePeakLimiter, HoldsTheCeilingAsFFmpegsMeterReadsIt)
{
    const double ceilingDb = -1.3;
    for (const auto& p : programs)
    {
        const auto audio = render (p, 6.0);
        StretchOptions o;
        o.sampleRate = 44100;
        o.gain = static_cast<float> (std::pow (10.0, 6.0 / 20.0));
        o.ceiling = std::pow (10.0, ceilingDb / 20.0);
        o.stretchSec = 2.0;
        std::vector<float> out;
        ASSERT_TRUE (limitInStretches (
            [&] (long from, long count, std::vector<float>& f)
            {
                f.assign (audio.begin() + 2 * from, audio.begin() + 2 * (from + count));
                return true;
            },
            static_cast<long> (audio.size() / 2),
            o,
            [&] (const float* f, long n)
            {
                out.insert (out.end(), f, f + 2 * n);
                return true;
            },
            nullptr));
        EXPECT_LE (ffmpegMeterDb (out), ceilingDb + 0.15) << p.name;
    }
}
