// Beat-matched joins end to end: a steady-beat album analysed and rendered, its kicks found in the WAV by the
// test's own band filters, its levels by its own meter.
#include "../support/ToolRun.h"
#include "audio_support/AudioFixture.h"
#include "settings/SettingsReader.h"
#include "video/Timeline.h"
#include "video/VideoPlan.h"

#include <algorithm>
#include <cmath>
#include <ebur128.h>
#include <gtest/gtest.h>

using elvane::Json;
using namespace elvane::test;
namespace fs = std::filesystem;

namespace
{
constexpr int rate = 44100;
constexpr double trackSec = 36;

/** A kick on every beat whose click rings at `clickHz` (a band of its own per track), off-beat ticks far above
    it, a bass note and a chord per bar; `quiet` seconds [from, to) at -40 dB. */
std::vector<float> steadyTrack (double bpm, double clickHz, int key, std::pair<double, double> quiet = { 0, 0 })
{
    const double beat = 60.0 / bpm;
    const int prog[4] = { 0, 5, 7, 3 };
    return stereoOf (trackSec,
                     rate,
                     [=] (double t, int, double)
                     {
                         const double k = std::floor (t / beat), m = t - k * beat;
                         const double acc = std::fmod (k, 4.0) == 0 ? 1.0 : 0.8;
                         double x = acc
                                    * (0.55 * std::exp (-18 * m)
                                           * std::sin (2 * M_PI * (48 * m + 3.6 * (1 - std::exp (-25 * m))))
                                       + 0.35 * std::exp (-250 * m) * std::sin (2 * M_PI * clickHz * m));
                         const double h = std::fmod (t + beat / 2, beat);
                         x += 0.03 * std::exp (-120 * h) * std::sin (2 * M_PI * 10500 * h);
                         const double bar = std::floor (t / (4 * beat)), b = t - bar * 4 * beat;
                         const double f = 55 * std::pow (2.0, (key + prog[(int) bar % 4]) / 12.0);
                         x += 0.18 * std::sin (2 * M_PI * f * t) * std::min (1.0, b * 50) * std::exp (-b * 0.8);
                         for (double iv : { 0.0, 4.0, 7.0 })
                             x += 0.035 * std::sin (2 * M_PI * f * 4 * std::pow (2.0, iv / 12) * t);
                         return t >= quiet.first && t < quiet.second ? x * 0.01 : x;
                     });
}

/** The attacks in one band of a mono signal: a band-pass (two biquads), its 2 ms envelope, and the moments it
    rises through half its loudest value in the span, at least 0.2 s apart. */
std::vector<double> attacks (const std::vector<float>& stereo, double centreHz, double from, double to)
{
    const long a = std::max (0L, (long) (from * rate)), z = std::min ((long) (stereo.size() / 2), (long) (to * rate));
    const double w = 2 * M_PI * centreHz / rate, q = 3, alpha = std::sin (w) / (2 * q);
    const double b0 = alpha, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * std::cos (w), a2 = 1 - alpha;
    std::vector<double> x ((size_t) (z - a));
    for (long i = a; i < z; ++i)
        x[(size_t) (i - a)] = 0.5 * (stereo[(size_t) (2 * i)] + stereo[(size_t) (2 * i + 1)]);
    for (int pass = 0; pass < 2; ++pass)
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (auto& v : x)
        {
            const double y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
    std::vector<double> env (x.size());
    double e = 0;
    const double k = 1.0 / (0.002 * rate);
    for (size_t i = 0; i < x.size(); ++i)
        env[i] = e += k * (std::abs (x[i]) - e);
    const double top = *std::max_element (env.begin(), env.end());
    std::vector<double> out;
    for (size_t i = 1; i < env.size(); ++i)
        if (env[i - 1] < 0.5 * top && env[i] >= 0.5 * top
            && (out.empty() || from + (double) i / rate - out.back() > 0.2))
            out.push_back (from + (double) i / rate);
    return out;
}

/** Short-term loudness every 0.1 s, as (end time, LUFS). */
std::vector<std::pair<double, double>> shortTerm (const std::vector<float>& v)
{
    ebur128_state* st = ebur128_init (2, rate, EBUR128_MODE_S);
    std::vector<std::pair<double, double>> out;
    const size_t step = rate / 10;
    for (size_t i = 0; i + step <= v.size() / 2; i += step)
    {
        ebur128_add_frames_float (st, &v[2 * i], step);
        double l = -70;
        if ((double) (i + step) / rate >= 3.0 && ebur128_loudness_shortterm (st, &l) == EBUR128_SUCCESS)
            out.push_back ({ (double) (i + step) / rate, std::max (-70.0, l) });
    }
    ebur128_destroy (&st);
    return out;
}

struct Album
{
    TempDir dir;
    fs::path folder = dir / "Steady", out = dir / "out";
    static constexpr double clicks[4] = { 1500, 6000, 1500, 6000 };
    static constexpr double bpm[4] = { 120, 125, 118, 122 };

    Album()
    {
        fs::create_directories (folder);
        for (int i = 0; i < 4; ++i)
            writeWav (folder / ("0" + std::to_string (i + 1) + " Synth - Beat " + std::to_string (i + 1) + ".wav"),
                      steadyTrack (bpm[i], clicks[i], 3 * i, i == 3 ? std::pair (9.0, 15.6) : std::pair (0.0, 0.0)),
                      rate,
                      2);
    }

    void analyse() const
    {
        const auto run = runTool ({ "analyze", folder.string(), "--out", out.string() });
        ASSERT_EQ (run.code, 0) << run.last().dump();
    }

    /** 10 s sections, 6 s crossfades, the last track started by hand right after its quiet stretch. */
    void configure (const std::string& beatMatch) const
    {
        auto state = runTool ({ "state", folder.string(), "--out", out.string() });
        ASSERT_EQ (state.code, 0);
        Json config = state.last()["config"];
        config["defaults"]["seg_sec"] = 10;
        config["defaults"]["fade_sec"] = 6;
        config["defaults"]["beat_match"] = beatMatch;
        config["tracks"][3]["start"] = 16.0;
        writeFile (out / ".elvane" / "edit.json", Json ({ { "config", config } }).dump());
        auto applied = runTool (
            { "apply", folder.string(), "--out", out.string(), "--json", (out / ".elvane" / "edit.json").string() });
        ASSERT_EQ (applied.code, 0) << applied.last().dump();
    }

    Json render() const
    {
        const auto run = runTool ({ "render", folder.string(), "--out", out.string(), "--if-exists", "overwrite" });
        EXPECT_EQ (run.code, 0) << run.last().dump();
        return run.last();
    }

    fs::path wav() const { return out / "Steady_ELVANE.wav"; }
};

/** Per join, the largest distance (seconds) from a kick of the outgoing track to the nearest of the incoming
    one over the middle half of the crossfade, and how many kicks were compared. */
std::vector<std::pair<double, int>>
kickOffsets (const std::vector<float>& demo, const Json& report, const Json& chapters)
{
    std::vector<std::pair<double, int>> out;
    for (size_t j = 0; j < report["joins"].size(); ++j)
    {
        const double mid = chapters[j + 1]["start"].get<double>(),
                     f = report["joins"][j]["crossfade_sec"].get<double>();
        const auto outgoing = attacks (demo, Album::clicks[j], mid - f / 4, mid + f / 4);
        const auto incoming = attacks (demo, Album::clicks[j + 1], mid - f / 4 - 0.3, mid + f / 4 + 0.3);
        double worst = 0;
        for (double k : outgoing)
        {
            double nearest = 1;
            for (double i : incoming)
                nearest = std::min (nearest, std::abs (i - k));
            worst = std::max (worst, nearest);
        }
        out.push_back ({ worst, (int) outgoing.size() });
    }
    return out;
}

/** The level (dB) of one band of a mono signal over [from, to): the same band-pass as attacks(), its RMS. */
double bandLevel (const std::vector<float>& stereo, double centreHz, double from, double to)
{
    const long a = std::max (0L, (long) (from * rate)), z = std::min ((long) (stereo.size() / 2), (long) (to * rate));
    const double w = 2 * M_PI * centreHz / rate, q = 3, alpha = std::sin (w) / (2 * q);
    const double b0 = alpha, b2 = -alpha, a0 = 1 + alpha, a1 = -2 * std::cos (w), a2 = 1 - alpha;
    // The filters settle on the half second before the span.
    const long lead = std::min (a, (long) (rate / 2));
    double sum = 0, x1[2] = { 0, 0 }, x2[2] = { 0, 0 }, y1[2] = { 0, 0 }, y2[2] = { 0, 0 };
    for (long i = a - lead; i < z; ++i)
    {
        double v = 0.5 * (stereo[(size_t) (2 * i)] + stereo[(size_t) (2 * i + 1)]);
        for (int p = 0; p < 2; ++p)
        {
            const double y = (b0 * v + b2 * x2[p] - a1 * y1[p] - a2 * y2[p]) / a0;
            x2[p] = x1[p];
            x1[p] = v;
            y2[p] = y1[p];
            y1[p] = y;
            v = y;
        }
        if (i >= a)
            sum += v * v;
    }
    return 10 * std::log10 (std::max (1e-20, sum / std::max (1L, z - a)));
}

/** The cue sheet's INDEX times, in seconds. */
std::vector<double> cueIndexes (const std::string& cue)
{
    std::vector<double> out;
    for (size_t at = cue.find ("INDEX 01 "); at != std::string::npos; at = cue.find ("INDEX 01 ", at + 1))
    {
        int m = 0, s = 0, f = 0;
        if (std::sscanf (cue.c_str() + at + 9, "%d:%d:%d", &m, &s, &f) == 3)
            out.push_back (m * 60 + s + f / 75.0);
    }
    return out;
}

/** How far the short-term loudness falls across join j below the lower of the three seconds either side. */
double sagAcross (const std::vector<std::pair<double, double>>& st, double begin, double end)
{
    auto at = [&] (double t)
    {
        double best = 1e9, v = -70;
        for (const auto& [time, l] : st)
            if (std::abs (time - t) < best)
            {
                best = std::abs (time - t);
                v = l;
            }
        return v;
    };
    double lowest = 0;
    for (const auto& [time, l] : st)
        if (time > begin && time < end + 3)
            lowest = std::min (lowest, l);
    return std::min (0.0, lowest - std::min (at (begin), at (end + 3)));
}
} // namespace

TEST (BeatMatchedRender, KicksStayTogetherLevelsHoldAndOffIsThePlainRender)
{
    Album a;
    a.analyse();
    a.configure ("auto");
    const Json done = a.render();
    const Json& report = done["report"];
    ASSERT_EQ (report["joins"].size(), 3u) << "every join is in the report";
    const auto demo = decodeAll (a.wav());
    Json chapters;
    std::string why;
    ASSERT_TRUE (elvane::readJsonFile (a.out / ".elvane" / "render_chapters.json", chapters, why)) << why;
    const auto offsets = kickOffsets (demo, report, chapters["demo"]);
    for (size_t j = 0; j < 2; ++j)
    {
        SCOPED_TRACE ("join " + std::to_string (j + 1));
        EXPECT_EQ (report["joins"][j]["alignment"], "matched");
        EXPECT_NE (report["joins"][j]["tempo_change_pct"].get<double>(), 0.0);
        EXPECT_GE (offsets[j].second, 4) << "kicks of the outgoing track found in the middle of the crossfade";
        EXPECT_LT (offsets[j].first, 60.0 / Album::bpm[j] / 16) << "the two kicks flam";
    }
    // The last track starts where it was set by hand, after a quiet stretch: the crossfade leaves that out.
    const Json& last = report["joins"][2];
    EXPECT_EQ (last["alignment"], "hand_set");
    EXPECT_GE (last["lead_in_cut_sec"].get<double>(), 4.0);
    const auto st = shortTerm (demo);
    const double end = chapters["demo"][3]["start"].get<double>() + last["crossfade_sec"].get<double>() / 2;
    EXPECT_GT (sagAcross (st, end - last["crossfade_sec"].get<double>(), end), -3.0);
    EXPECT_GT (last["sag_lu"].get<double>(), -3.0);

    // Off: the joins as the plan lays them. The kicks flam, the quiet lead-in sags, and the report says both.
    a.configure ("off");
    const Json off = a.render();
    const auto plain = decodeAll (a.wav());
    ASSERT_TRUE (elvane::readJsonFile (a.out / ".elvane" / "render_chapters.json", chapters, why)) << why;
    const auto flams = kickOffsets (plain, off["report"], chapters["demo"]);
    EXPECT_GT (std::max (flams[0].first, flams[1].first), 60.0 / 120 / 16);
    const Json& sagging = off["report"]["joins"][2];
    EXPECT_TRUE (sagging["sags"].get<bool>());
    const double plainEnd = chapters["demo"][3]["start"].get<double>() + 3;
    EXPECT_LT (sagAcross (shortTerm (plain), plainEnd - 6, plainEnd), -3.0);
    const auto warnings = off["report"]["warnings"].dump();
    EXPECT_NE (warnings.find ("ms apart"), std::string::npos) << warnings;
    EXPECT_NE (warnings.find ("LU below"), std::string::npos) << warnings;
    // The app's status line counts the warnings of the report the state gives it: the joins' are among them.
    const Json state = runTool ({ "state", a.folder.string(), "--out", a.out.string() }).last();
    EXPECT_EQ (state["report"]["warnings"], off["report"]["warnings"]);

    // Off renders what a render knowing nothing of the beats and levels renders, byte for byte.
    const std::string offBytes = readFile (a.wav());
    fs::remove_all (a.out / ".elvane" / "cache");
    a.configure ("auto");
    a.render();
    EXPECT_TRUE (readFile (a.wav()) == offBytes);
}

TEST (BeatMatchedRender, ChaptersCueSheetTimestampsAndVideoFollowTheJoinsAsLaid)
{
    Album a;
    a.analyse();
    a.configure ("auto");
    const Json done = a.render();
    const Json& joins = done["report"]["joins"];
    ASSERT_EQ (joins.size(), 3u);
    ASSERT_GE (joins[2]["lead_in_cut_sec"].get<double>(), 4.0) << "the fixture moves the last change";
    const Json state = runTool ({ "state", a.folder.string(), "--out", a.out.string() }).last();
    const Json& chapters = state["chapters"];
    ASSERT_EQ (chapters.size(), 4u) << state.dump();
    const auto demo = decodeAll (a.wav());

    // Each change lies in the middle of its crossfade as the audio has it: half a crossfade after it the
    // outgoing track's band is silent, half a crossfade before it the incoming one's. A change too early
    // fails the first, one too late the second.
    for (size_t j = 0; j < 3; ++j)
    {
        SCOPED_TRACE ("join " + std::to_string (j + 1));
        const double at = chapters[j + 1]["start"].get<double>(), half = joins[j]["crossfade_sec"].get<double>() / 2;
        const double outHz = Album::clicks[j], inHz = Album::clicks[j + 1];
        EXPECT_LT (bandLevel (demo, outHz, at + half + 0.05, at + half + 1.5),
                   bandLevel (demo, outHz, at - half - 2, at - half) - 20)
            << "the outgoing track plays past its crossfade";
        EXPECT_LT (bandLevel (demo, inHz, at - half - 1.5, at - half - 0.05),
                   bandLevel (demo, inHz, at + half, at + half + 2) - 20)
            << "the incoming track starts before its crossfade";
    }

    // The cue sheet, the demo's and the video's chapter lines and the video's own plan all say the same.
    const auto cue = cueIndexes (readFile (a.out / "Steady_ELVANE.cue"));
    const auto demoLines = elvane::video::Timeline::parseTimestamps (state["demo_timestamps"].get<std::string>());
    const auto videoLines = elvane::video::Timeline::parseTimestamps (state["timestamps"].get<std::string>());
    const Json& videoChapters = state["video_chapters"];
    ASSERT_EQ (cue.size(), 4u);
    ASSERT_EQ (demoLines.size(), 4u);
    ASSERT_EQ (videoLines.size(), 4u);
    ASSERT_EQ (videoChapters.size(), 4u);
    elvane::video::PlanSource src;
    src.folder = a.folder;
    src.analysisCache = a.out / ".elvane" / "cache";
    src.settings = elvane::SettingsReader::read (state["config"], false);
    elvane::video::useDemoPlan (src);
    ASSERT_EQ (src.chapters.size(), 4u);
    const double offset = videoChapters[1]["start"].get<double>() - chapters[1]["start"].get<double>();
    for (size_t k = 1; k < 4; ++k)
    {
        SCOPED_TRACE ("change " + std::to_string (k));
        const double at = chapters[k]["start"].get<double>();
        EXPECT_NEAR (cue[k], at, 0.5 / 75 + 1e-9) << "a cue frame is a 75th of a second";
        EXPECT_NEAR (demoLines[k], at, 0.5);
        EXPECT_NEAR (videoChapters[k]["start"].get<double>(), at + offset, 0.002);
        EXPECT_NEAR (videoLines[k], at + offset, 0.5);
        EXPECT_NEAR (src.chapters[k].first, at, 0.002) << "the video plans the demo the render made";
    }
    EXPECT_EQ (src.videoTimestamps, state["timestamps"].get<std::string>());
}
