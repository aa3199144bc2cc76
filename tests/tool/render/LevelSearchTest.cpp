// The search for the demo's level with the limiter at work: on model loudness curves, and end to end on
// transient material, read with ffmpeg's meter.
#include "render/LevelSearch.h"
#include "../support/AlbumFixture.h"
#include "OutsideMeter.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <regex>

using namespace elvane;
using namespace elvane::render;
using namespace elvane::test;
namespace fs = std::filesystem;

namespace
{
/** The loudness a limited mix reads at a gain (dB). */
using Curve = std::function<double (double gainDb)>;

/** Runs the search as the render does: the first try at the gain the target asks of the unlimited mix, at
    most six tries. tried gets every gain tried. */
LevelTry search (const Curve& curve, double mixLufs, std::vector<LevelTry>& tried, LevelSearch& s)
{
    double g = std::min (maxBoostDb, youtubeLufs - mixLufs);
    for (int round = 0; round < 6 && std::isfinite (g); ++round)
    {
        tried.push_back ({ g, curve (g) });
        s.add (tried.back());
        g = s.next();
    }
    return s.best();
}

/** A curve that rises 1:1 up to the onset, then by `slopes[i]` LU per dB over `spans[i]` dB each. */
Curve piecewise (double onsetDb, double onsetLufs, std::vector<std::pair<double, double>> spans)
{
    return [=] (double g)
    {
        if (g <= onsetDb)
            return onsetLufs + (g - onsetDb);
        double l = onsetLufs, at = onsetDb;
        for (const auto& [span, slope] : spans)
        {
            const double step = std::min (span, g - at);
            l += slope * step;
            at += step;
            if (at >= g)
                break;
        }
        return l;
    };
}
} // namespace

// Each row a kind of material as the limited demo's loudness follows the gain. The search ends at the musical
// try closest to the target (never merely its last), never above a gain it found unmusical, and within six
// passes over the mix.
TEST (LevelSearch, EndsAtItsBestTryWithinTheMusicalLimit)
{
    struct Row
    {
        const char* name;
        double onsetDb, onsetLufs;
        std::vector<std::pair<double, double>> spans; // (dB, LU per dB) past the onset
        bool reaches;
        double lufsFrom, lufsTo; // where the best try must read
    };
    const Row rows[] = {
        { "music the limiter barely touches", 2, -18, { { 30, 0.8 } }, true, -14.1, -13.9 },
        { "dense music pressed hard for its loudness", -6.3, -21.3, { { 30, 0.4 } }, true, -14.1, -13.9 },
        // The hits rise with the gain until the limiter holds them; past that only the limiter works.
        { "short hits over a quiet bed", -5, -26, { { 3, 0.7 }, { 30, 0.02 } }, false, -24.0, -23.8 },
        // The limiter holds the clicks from the start; far up the noise bed would lift the loudness again.
        { "clicks over noise", -2.5, -26, { { 14, 0.08 }, { 30, 0.9 } }, false, -26.0, -24.8 },
        { "a mix so quiet that the boost cap holds it", 15, -25, { { 30, 0.9 } }, false, -20.6, -20.4 },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        const Curve curve = piecewise (r.onsetDb, r.onsetLufs, r.spans);
        const double mixLufs = r.onsetLufs - r.onsetDb; // the unlimited mix at 0 dB
        LevelSearch s (youtubeLufs, 0.1, { r.onsetDb, r.onsetLufs });
        std::vector<LevelTry> tried;
        const LevelTry best = search (curve, mixLufs, tried, s);
        ASSERT_TRUE (std::isfinite (best.gainDb));
        EXPECT_EQ (s.reached(), r.reaches);
        EXPECT_GE (best.lufs, r.lufsFrom);
        EXPECT_LE (best.lufs, r.lufsTo);
        EXPECT_TRUE (s.musical (best)) << "the limiter takes back at most two thirds of the gain past its onset";
        EXPECT_LE (best.gainDb, maxBoostDb);

        double firstUnmusical = HUGE_VAL, closest = std::abs (r.onsetLufs - youtubeLufs);
        for (const auto& t : tried)
            if (!s.musical (t))
                firstUnmusical = std::min (firstUnmusical, t.gainDb);
        for (const auto& t : tried)
            if (s.musical (t) && t.gainDb < firstUnmusical)
                closest = std::min (closest, std::abs (t.lufs - youtubeLufs));
        EXPECT_LT (best.gainDb, firstUnmusical) << "nothing above a gain found unmusical";
        EXPECT_LE (std::abs (best.lufs - youtubeLufs), closest + 0.1) << "no musical try came closer";
    }
}

namespace
{
constexpr int rate = 44100;

double rmsOf (const std::vector<float>& v, double from, double to)
{
    const size_t a = static_cast<size_t> (from * rate) * 2, b = static_cast<size_t> (to * rate) * 2;
    double s = 0;
    for (size_t i = a; i < b && i < v.size(); ++i)
        s += static_cast<double> (v[i]) * v[i];
    return std::sqrt (s / static_cast<double> (std::max<size_t> (1, b - a)));
}

/** How far (dB) the bed between events that come every `period` seconds is ducked just after an event against
    just before the next one, at most, over seconds 2 to 9 of the demo: the pumping of a limiter that holds
    the music down after each hit and lets it back up. */
double pumpingDb (const std::vector<float>& demo, double period)
{
    double loudestAt = 2.0, loudest = 0;
    for (size_t i = static_cast<size_t> (2.0 * rate); i < static_cast<size_t> ((2.0 + period) * rate); ++i)
        if (std::abs (demo[2 * i]) > loudest)
        {
            loudest = std::abs (demo[2 * i]);
            loudestAt = static_cast<double> (i) / rate;
        }
    double worst = 0;
    for (double e = loudestAt; e + period < 9.0; e += period)
        worst = std::max (worst,
                          20
                              * std::log10 (rmsOf (demo, e + period - 0.06, e + period - 0.02)
                                            / std::max (1e-9, rmsOf (demo, e + 0.03, e + 0.05))));
    return worst;
}
} // namespace

// Transient material under the limiter at the YouTube level: the ceiling holds on the WAV and on the decoded MP3
// as ffmpeg's meter reads them; material that can take the level reaches it; material that can't is not pumped
// for nothing, and a warning says to one decimal what it reaches.
TEST (LevelSearch, TransientMaterialReachesTheLevelOrSaysWhatItReaches)
{
    struct Row
    {
        const char* name;
        std::function<double (double t, int c, double noise)> sample;
        double period; // seconds between its events
        bool reaches;
    };
    const Row rows[] = {
        { "short hits over a quiet bed",
          [] (double t, int c, double noise)
          {
              const double m = std::fmod (t, 0.4);
              return (m < 0.012 ? 0.95 * noise * std::exp (-200 * m) : 0.0) + 0.01 * std::sin (2 * M_PI * 150 * t + c);
          },
          0.4,
          false },
        { "clicks over noise",
          [] (double t, int, double noise) { return (std::fmod (t, 0.25) < 0.0005 ? 0.99 : 0.0) + 0.02 * noise; },
          0.25,
          false },
        { "a tone with a click every bar",
          [] (double t, int c, double noise)
          { return 0.1 * std::sin (2 * M_PI * 220 * t + c) + 0.02 * noise + (std::fmod (t, 2.0) < 0.001 ? 0.8 : 0.0); },
          2.0,
          true },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        TempDir dir;
        const auto album = dir / "Hits", out = dir / "out";
        fs::create_directories (album);
        ASSERT_TRUE (writeWav (album / "01 Hits.wav", stereoOf (14, rate, r.sample, 11), rate, 2));
        Json config = stateOf (album, out)["config"];
        config["tracks"][0]["start"] = 1.0;
        config["defaults"]["seg_sec"] = 12;
        config["output"]["target"] = "youtube";
        config["loudness"]["limiter"] = true;
        ASSERT_EQ (applyConfig (album, out, config, dir / "edit.json").code, 0);

        const auto run = runTool (common ("render", album, out, { "--if-exists", "overwrite" }));
        ASSERT_EQ (run.code, 0) << run.last().dump();
        const auto wavFile = out / "Hits_ELVANE.wav", mp3File = out / "Hits_ELVANE.mp3";
        const auto wav = ffmpegMeter (wavFile), mp3 = ffmpegMeter (mp3File);
        EXPECT_LE (wav.truePeakDb, -1.0);
        EXPECT_LE (mp3.truePeakDb, -1.0);

        std::vector<std::string> said;
        for (const auto& w : run.eventsOf ("warning"))
            if (const auto m = w.value ("msg", ""); m.find ("LUFS") != std::string::npos)
                said.push_back (m);
        const double gain = run.last().value ("gain_db", 99.0);
        if (r.reaches)
        {
            EXPECT_NEAR (wav.lufs, youtubeLufs, 0.5);
            EXPECT_NEAR (mp3.lufs, youtubeLufs, 0.5);
            EXPECT_TRUE (said.empty()) << said.front();
            continue;
        }
        EXPECT_LT (gain, maxBoostDb - 1) << "not pushed to the boost cap for nothing";
        EXPECT_LT (pumpingDb (decodeAll (wavFile), r.period), 8.0) << "the bed is not pumped";
        EXPECT_NEAR (mp3.lufs, wav.lufs, 1.5) << "the MP3 is not pressed harder than the WAV";
        EXPECT_EQ (said.size(), 1u) << "one warning says the target is missed";
        if (said.size() != 1)
            continue;
        std::smatch m;
        ASSERT_TRUE (std::regex_search (said[0], m, std::regex (R"(reaches only (-\d+\.\d) LUFS)"))) << said[0];
        EXPECT_NEAR (std::stod (m[1]), wav.lufs, 0.11) << "one decimal, as the meter reads the WAV";
    }
}
