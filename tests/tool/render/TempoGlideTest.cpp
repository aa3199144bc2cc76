// A section whose tempo is brought to its neighbour's: the stretcher follows the section's time map, and hands over
// to the track's own audio without a seam.
#include "render/TempoGlide.h"
#include "../support/ToolRun.h"
#include "audio_support/AudioFixture.h"
#include "render/TrackAudio.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace elvane::render;
using namespace elvane::test;

namespace
{
constexpr int rate = 44100;

/** The moments a click train's 2 ms envelope rises through half its peak, at least 0.2 s apart. */
std::vector<double> clicksIn (const std::vector<float>& v)
{
    std::vector<double> env (v.size() / 2), out;
    double e = 0, top = 0;
    for (size_t i = 0; i < env.size(); ++i)
    {
        e += (std::abs (v[2 * i]) - e) / (0.002 * rate);
        env[i] = e;
        top = std::max (top, e);
    }
    for (size_t i = 1; i < env.size(); ++i)
        if (env[i - 1] < 0.5 * top && env[i] >= 0.5 * top && (out.empty() || (double) i / rate - out.back() > 0.2))
            out.push_back ((double) i / rate);
    return out;
}
} // namespace

TEST (TempoGlide, ClicksLandWhereTheTimeMapPutsThemAndTheHandOverIsSeamless)
{
    TempDir dir;
    const auto file = dir / "clicks.wav";
    // A click every half second under a quiet hum that never stops, so a seam would show in it.
    ASSERT_TRUE (writeWav (file,
                           stereoOf (40,
                                     rate,
                                     [] (double t, int, double)
                                     {
                                         const double m = std::fmod (t, 0.5);
                                         return 0.6 * std::exp (-300 * m) * std::sin (2 * M_PI * 3000 * m)
                                                + 0.05 * std::sin (2 * M_PI * 220 * t);
                                     }),
                           rate,
                           2));
    for (double speed : { 0.94, 1.05 })
    {
        SCOPED_TRACE (speed);
        Section s;
        s.speed = speed;
        s.fadeIn = 5;
        s.rampSec = 3;
        s.sectionSec = 12;
        s.start = 12.0;
        s.srcBegin = s.start - speed * s.fadeIn;
        s.srcEnd = s.start + s.sectionSec + 2 + (speed - 1) * s.rampSec / 2;
        const long frames = std::lround (s.length() * rate);
        std::vector<float> out;
        std::string error;
        ASSERT_TRUE (decodeGliding (file, s, rate, 0, frames, out, error)) << error;
        ASSERT_EQ (out.size(), (size_t) frames * 2);

        // Where the map says each click of the track is heard, there it is.
        const auto heard = clicksIn (out);
        std::vector<double> expected;
        for (double u = 0; u < s.length(); u += 0.001)
            if (std::fmod (s.sourceAt (u), 0.5) < std::fmod (s.sourceAt (u - 0.001), 0.5) && u > 0.1)
                expected.push_back (u);
        ASSERT_GE (heard.size(), expected.size() - 1);
        int matched = 0;
        for (double x : expected)
        {
            double nearest = 1;
            for (double h : heard)
                nearest = std::min (nearest, std::abs (h - x));
            EXPECT_LT (nearest, 0.012) << "click expected at " << x;
            matched += nearest < 0.012;
        }
        EXPECT_GE (matched, 25);

        // Right after the hand-over the section is the track itself, in step to a few milliseconds.
        std::vector<float> own;
        const double handover = s.steadyFrom() + glideHandoverSec;
        const double from = handover + glideHandoverFadeSec + 0.01;
        ASSERT_TRUE (decodeSpan (file, s.sourceAt (from), rate, rate, own, error));
        double best = 0;
        for (int lag = -300; lag <= 300; ++lag)
        {
            double dot = 0, a = 0, b = 0;
            for (long i = 1000; i < rate - 1000; ++i)
            {
                const double x = out[(size_t) (2 * (std::lround (from * rate) + i))], y = own[(size_t) (2 * (i + lag))];
                dot += x * y;
                a += x * x;
                b += y * y;
            }
            best = std::max (best, dot / std::sqrt (a * b));
        }
        EXPECT_GT (best, 0.999) << "the track's own audio after the glide";
    }
}
