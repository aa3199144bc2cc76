// The render, preview and describe commands end to end, on a small generated album.
#include "../support/ToolRun.h"
#include "FileSizeLimit.h"
#include "OutsideMeter.h"
#include "audio/Decoder.h"
#include "audio_support/AudioFixture.h"

#include <cmath>
#include <ebur128.h>
#include <functional>
#include <gtest/gtest.h>
#include <regex>

using elvane::Decoder;
using elvane::Json;
using namespace elvane::test;
namespace fs = std::filesystem;

namespace
{
// Albums use this rate unless they are given another. The measure helper below tells the meter
// this rate whatever samples it is handed, so audio at another rate must not go through it.
constexpr int rate = 44100;

/** A track: a tone with a pulsing bass under it and a little noise, at a level, 24 s long; with spikes,
    a 1 ms burst near full scale every half second (peaks far above the loudness). */
std::vector<float> trackAudio (double freq, float level, bool spikes = false, int trackRate = rate)
{
    const size_t n = static_cast<size_t> (24 * trackRate);
    std::vector<float> v (n * 2);
    // Seeding from the frequency makes the noise repeatable from run to run, while tracks of
    // different pitch get different noise.
    uint32_t seed = static_cast<uint32_t> (freq);
    for (size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double> (i) / trackRate;
        seed = seed * 1664525u + 1013904223u;
        // The shift leaves 24 bits, so the division by 2^24 gives [0, 1) and the noise lands in
        // [-0.05, 0.05) before the level is applied.
        const double noise = ((seed >> 8) / 16777216.0 - 0.5) * 0.1;
        // The envelope restarts each half second: it is 1 on the beat and has decayed to about
        // 0.05 (e^-3) just before the next one.
        const double bass = 0.5 * std::sin (2 * M_PI * 55 * t) * std::exp (-6 * std::fmod (t, 0.5));
        double x = level * (0.5 * std::sin (2 * M_PI * freq * t) + bass + noise);
        // A spike replaces the sample and ignores the level, so it stays near 0.97 however quiet
        // the track is. That is what puts the peaks far above the loudness.
        if (spikes && std::fmod (t, 0.5) < 0.001)
            x = 0.97 * std::sin (2 * M_PI * 3000 * t);
        v[2 * i] = v[2 * i + 1] = static_cast<float> (x);
    }
    return v;
}

/** 24 s of a track from a formula of time, channel and a noise value in [-1, 1). */
std::vector<float> trackOf (const std::function<double (double t, int channel, double noise)>& sample)
{
    return stereoOf (24, rate, sample);
}

/** Kinds of program, each given as track n's audio: dense loud material with peaks between samples near
    full scale, and ordinary music. */
struct Program
{
    const char* name;
    // Called with 0, 1 and 2 by the Album constructor; the number shifts the pitch so that the
    // three tracks differ.
    std::function<std::vector<float> (int)> track;
};

const Program programs[] = {
    { "square-wave stabs over a quiet pad",
      [] (int n)
      {
          const double f = 220.0 + 55 * n;
          return trackOf (
              [f] (double t, int c, double)
              {
                  // A stab lasts 25 ms of each half second. The 0.25 s offset on channel 1 makes
                  // the two channels take turns.
                  const double stab = std::fmod (t + 0.25 * c, 0.5) < 0.025 ? 0.95 : 0.0;
                  // Taking only the sign of the sine gives a square wave, whose abrupt steps rise
                  // above the sample values once the signal is interpolated. With the pad the
                  // samples themselves stay within 0.99.
                  return stab * (std::sin (2 * M_PI * f * (2 + c) * t) >= 0 ? 1.0 : -1.0)
                         + 0.04 * std::sin (2 * M_PI * f * t);
              });
      } },
    { "hard-saturated drum hits",
      [] (int n)
      {
          const double f = 110.0 + 23 * n;
          return trackOf (
              [f] (double t, int c, double)
              {
                  // Here m is the time since the last kick and s the time since the last snare;
                  // the offset of half the period puts each snare midway between two kicks.
                  const double m = std::fmod (t, 0.75), s = std::fmod (t + 0.375, 0.75);
                  const double kick = std::exp (-70 * m) * std::sin (2 * M_PI * (60 + 300 * std::exp (-50 * m)) * t);
                  const double snare = s < 0.03 ? std::exp (-90 * s) * std::sin (2 * M_PI * (3100 + 200 * c) * t) : 0.0;
                  // The factor of 6 drives tanh deep into its flat part: an input of 0.5 already
                  // gives tanh(3), about 0.995, so the hits come out with flattened tops near
                  // 0.99.
                  return 0.99 * std::tanh (6 * (kick + snare)) + 0.05 * std::sin (2 * M_PI * f * t);
              });
      } },
    { "bright transients near full scale",
      [] (int n)
      {
          const double f = 130.0 + 23 * n;
          return trackOf (
              [f, n] (double t, int c, double noise)
              {
                  double x = 0.15 * std::sin (2 * M_PI * f * t + c);
                  // Channel 1 clicks 10 ms ahead of channel 0. At 9 kHz and above a cycle has
                  // fewer than five samples, so the true peak easily falls between them.
                  const double click = std::fmod (t + 0.01 * c, 0.125);
                  if (click < 0.002)
                      x += 0.98 * std::sin (2 * M_PI * (9000 + 400 * n) * t) * (1 - click / 0.002);
                  if (std::fmod (t + 0.06, 0.25) < 0.0008)
                      x += 0.97 * noise;
                  return x;
              });
      } },
    { "ordinary music with a few loud peaks", [] (int n) { return trackAudio (220.0 + 110 * n, 0.3f, true); } },
};

struct Album
{
    // Must stay the first member: members are initialised in declaration order, and folder and out
    // are built from it.
    TempDir dir;
    fs::path folder = dir / "Test Album", out = dir / "out";

    // The levels are read for tracks 0 to 2, so at least three are needed. Capturing by reference
    // is sound because the target constructor calls the function while these parameters are still
    // alive.
    explicit Album (std::vector<float> levels = { 0.3f, 0.8f, 0.15f }, bool spikes = false, int trackRate = rate)
        : Album ([&] (int i)
                 { return trackAudio (220.0 + 110 * i, levels[static_cast<size_t> (i)], spikes, trackRate); },
                 trackRate)
    {
    }

    /** Three tracks of the audio given (interleaved stereo) for track 0, 1 and 2. */
    Album (const std::function<std::vector<float> (int)>& track, int trackRate)
    {
        fs::create_directories (folder);
        // writeWav is handed no title or artist, so the file names carry them: "01 Tester - Song
        // 1.wav". The tests expect "Tester" and "Song 1" back in tags, chapters and descriptions.
        for (int i = 0; i < 3; ++i)
            writeWav (folder / ("0" + std::to_string (i + 1) + " Tester - Song " + std::to_string (i + 1) + ".wav"),
                      track (i),
                      trackRate,
                      2);
    }

    // Puts the arguments shared by the commands first and the test's own last. JSON progress is
    // what lets the tests look at single events of a run.
    std::vector<std::string> args (const std::string& command, std::vector<std::string> more = {}) const
    {
        std::vector<std::string> a = { command, folder.string(), "--out", out.string(), "--progress", "json" };
        a.insert (a.end(), more.begin(), more.end());
        return a;
    }

    /** The tool's configuration, changed by edit and handed back through `apply`. */
    void configure (const std::function<void (Json&)>& edit) const
    {
        // Starting from the configuration the tool itself reports gives edit a full one to change,
        // so a test names only the settings it cares about.
        auto state = runTool ({ "state", folder.string(), "--out", out.string() });
        // A failed ASSERT in this helper returns from configure only; the calling test is marked
        // as failed but carries on.
        ASSERT_EQ (state.code, 0);
        Json config = state.last()["config"];
        auto& tracks = config["tracks"];
        ASSERT_EQ (tracks.size(), 3u);
        // Fixed starts of 6, 7 and 8 s keep the results independent of any start the tool would
        // choose.
        for (size_t i = 0; i < tracks.size(); ++i)
            tracks[i]["start"] = 6.0 + static_cast<double> (i);
        // The durations expected in the tests follow from these 10 s sections and 2 s fades. They
        // are set before edit runs, so a test can still override them, as the seg_sec cases do.
        config["defaults"]["seg_sec"] = 10;
        config["defaults"]["fade_sec"] = 2;
        edit (config);
        fs::create_directories (out / ".elvane");
        writeFile (out / ".elvane" / "edit.json", Json ({ { "config", config } }).dump());
        auto applied = runTool (
            { "apply", folder.string(), "--out", out.string(), "--json", (out / ".elvane" / "edit.json").string() });
        // Odd settings such as a seg_sec of 0 have to pass here as well; the bad configuration
        // test expects the complaint from the render, not from apply.
        ASSERT_EQ (applied.code, 0) << applied.last().dump();
    }

    fs::path output (const std::string& suffix) const { return out / ("Test Album_ELVANE" + suffix); }
};

struct Loudness
{
    double lufs, peakDb;
};
// Takes interleaved stereo, a whole file or a slice of one. Loudness is integrated over just the
// samples given, and the peak is the higher of the two channels' true peaks.
Loudness measure (const std::vector<float>& v)
{
    ebur128_state* st = ebur128_init (2, rate, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    ebur128_add_frames_float (st, v.data(), v.size() / 2);
    Loudness l {};
    ebur128_loudness_global (st, &l.lufs);
    double p0 = 0, p1 = 0;
    ebur128_true_peak (st, 0, &p0);
    ebur128_true_peak (st, 1, &p1);
    // The library returns true peaks as linear amplitude: 1.0 becomes 0 dB and about 0.891 becomes
    // -1 dB. Pure silence gives minus infinity.
    l.peakDb = 20 * std::log10 (std::max (p0, p1));
    ebur128_destroy (&st);
    return l;
}

// Looks at the names directly inside dir, not in its subfolders. The iterator throws if the
// directory does not exist.
size_t countNamed (const fs::path& dir, const std::string& piece)
{
    size_t n = 0;
    for (const auto& e : fs::directory_iterator (dir))
        n += e.path().filename().string().find (piece) != std::string::npos;
    return n;
}

// A warning without a msg field reads as empty text and so does not match, instead of raising an
// error.
bool warned (const ToolRun& run, const std::string& piece)
{
    for (const auto& w : run.eventsOf ("warning"))
        if (w.value ("msg", "").find (piece) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST (RenderCommand, MakesTheDemoAtTheYouTubeLevel)
{
    Album a;
    a.configure (
        [] (Json& c)
        {
            c["output"]["target"] = "youtube";
            c["loudness"]["limiter"] = true;
            c["loudness"]["mode"] = "match";
            c["defaults"]["bass_swap"] = true;
            c["album"] = "Test Album";
        });
    const auto run = runTool (a.args ("render", { "--if-exists", "overwrite" }));
    ASSERT_EQ (run.code, 0) << run.last().dump();
    EXPECT_EQ (run.last()["event"], "done");
    EXPECT_FALSE (run.eventsOf ("progress").empty());
    EXPECT_EQ (countNamed (a.out, ".part."), 0u) << "nothing half-written is left";

    const auto wav = decodeAll (a.output (".wav")), mp3 = decodeAll (a.output (".mp3"));
    // 0.5 s fade-in, three 10 s sections, two 2 s crossfades, a 3 s fade-out.
    EXPECT_EQ (wav.size() / 2, static_cast<size_t> (37.5 * rate));
    EXPECT_EQ (mp3.size(), wav.size()) << "the MP3 is exactly as long as the WAV";
    // The MP3 is encoded in stretches side by side: sample for sample it must still follow the WAV, with
    // nothing but coding noise, also where one stretch meets the next (every 10.03 s).
    double worst = -200;
    // Each window holds 4096 values, or 2048 stereo frames. Short windows keep a brief slip from
    // being averaged away over the whole file, and the minimum keeps the loop in bounds if the
    // lengths differ.
    for (size_t i = 0; i + 4096 <= std::min (wav.size(), mp3.size()); i += 4096)
    {
        double e = 0;
        for (size_t k = i; k < i + 4096; ++k)
            e += (static_cast<double> (mp3[k]) - wav[k]) * (static_cast<double> (mp3[k]) - wav[k]);
        // The small constant keeps the logarithm finite: identical windows give -200 dB, the same
        // as the starting value of worst.
        worst = std::max (worst, 10 * std::log10 (e / 4096 + 1e-20));
    }
    // -40 dB is an RMS difference of 0.01 of full scale within a window.
    EXPECT_LT (worst, -40.0) << "the MP3 strays from the WAV somewhere";
    const auto l = measure (wav);
    EXPECT_NEAR (l.lufs, -14.0, 0.5);
    EXPECT_LE (l.peakDb, -1.0);

    // The three sections come out at one loudness although the masters differ by 14 dB.
    std::vector<float> s1 (wav.begin() + 2 * rate * 2, wav.begin() + 9 * rate * 2);
    // The first section sounds alone from 0.5 to 10.5 s and the third from 24.5 to 34.5 s. The
    // slices, 2 to 9 s and 26 to 33 s, stay clear of the fades; the last factor of 2 is for the
    // channels.
    std::vector<float> s3 (wav.begin() + 26 * rate * 2, wav.begin() + 33 * rate * 2);
    EXPECT_NEAR (measure (s1).lufs, measure (s3).lufs, 1.0);

    Decoder tagged;
    std::string why;
    ASSERT_TRUE (tagged.open (a.output (".mp3"), why)) << why;
    EXPECT_EQ (tagged.tags().album, "Test Album");
    EXPECT_EQ (tagged.tags().artist, "Tester");
    EXPECT_FALSE (tagged.tags().title.empty());

    const auto text = readFile (a.output ("_timestamps.txt"));
    // The chapters are the Elvane video's: after its 9.5 s intro (label logo and title screens).
    EXPECT_EQ (text, "0:00 01. Song 1\n0:21 02. Song 2\n0:33 03. Song 3\n");
    EXPECT_FALSE (warned (run, "chapters")) << "three chapters of 10 s and more meet the rules";

    const auto state = runTool ({ "state", a.folder.string(), "--out", a.out.string() }).last();
    EXPECT_EQ (state["outputs"]["wav"], a.output (".wav").string());
    EXPECT_EQ (state["outputs"]["mp3"], a.output (".mp3").string());
    EXPECT_EQ (state["timestamps"], text);
}

// The steps build on one another in a single folder, so their order matters: each policy meets the
// files the previous one left.
TEST (RenderCommand, ExistingOutputPolicies)
{
    Album a;
    a.configure ([] (Json&) {});
    ASSERT_EQ (runTool (a.args ("render", { "--if-exists", "ask" })).code, 0) << "nothing there yet: ask just renders";
    const auto before = fs::last_write_time (a.output (".wav"));

    const auto ask = runTool (a.args ("render", { "--if-exists", "ask" }));
    EXPECT_EQ (ask.code, 3);
    EXPECT_EQ (ask.last()["event"], "exists");
    EXPECT_EQ (ask.last()["files"].size(), 5u) << "WAV, MP3, timestamps, cue sheet and report";
    EXPECT_EQ (fs::last_write_time (a.output (".wav")), before) << "ask writes nothing";

    const auto skip = runTool (a.args ("render", { "--if-exists", "skip" }));
    EXPECT_EQ (skip.code, 0);
    EXPECT_FALSE (skip.eventsOf ("skipped").empty());
    EXPECT_EQ (fs::last_write_time (a.output (".wav")), before);

    const auto keep = runTool (a.args ("render", { "--if-exists", "keep" }));
    EXPECT_EQ (keep.code, 0) << keep.last().dump();
    EXPECT_EQ (countNamed (a.out, "_old_"), 5u) << "each replaced output is kept under an _old_ name";
    EXPECT_TRUE (fs::exists (a.output (".wav")));

    const auto over = runTool (a.args ("render", { "--if-exists", "overwrite" }));
    EXPECT_EQ (over.code, 0);
    // Still the five from the keep run: overwrite replaces the outputs without setting any aside.
    EXPECT_EQ (countNamed (a.out, "_old_"), 5u);

    // Only the missing output is made under skip.
    fs::remove (a.output (".mp3"));
    // Read afresh, because the keep and overwrite runs have replaced the WAV since the first time
    // was taken.
    const auto wavTime = fs::last_write_time (a.output (".wav"));
    EXPECT_EQ (runTool (a.args ("render", { "--if-exists", "skip" })).code, 0);
    EXPECT_TRUE (fs::exists (a.output (".mp3")));
    EXPECT_EQ (fs::last_write_time (a.output (".wav")), wavTime);

    EXPECT_NE (runTool (a.args ("render", { "--if-exists", "sometimes" })).code, 0);
}

TEST (RenderCommand, BadConfigurationsAreClearNotFatal)
{
    struct Case
    {
        const char* name;
        std::function<void (Json&)> edit;
        // Whether a render is still expected despite the bad value, with a warning, or whether the
        // run must end in an error and leave no WAV.
        bool renders;
        const char* says; // a piece of the error or warning
    };
    const Case cases[] = {
        { "seg_sec 0", [] (Json& c) { c["defaults"]["seg_sec"] = 0; }, true, "seg_sec" },
        { "seg_sec of another type", [] (Json& c) { c["defaults"]["seg_sec"] = "30"; }, true, "seg_sec" },
        { "every track skipped",
          [] (Json& c)
          {
              for (auto& t : c["tracks"])
                  t["skip"] = true;
          },
          false,
          "skipped" },
        { "start beyond the track", [] (Json& c) { c["tracks"][1]["start"] = 500; }, true, "Song 2" },
        { "a missing track file", [] (Json& c) { c["tracks"][2]["file"] = "gone.wav"; }, true, "gone.wav" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A new album for each case, so that a WAV from an earlier case cannot satisfy or spoil
        // the checks on existing files.
        Album a;
        a.configure (c.edit);
        const auto run = runTool (a.args ("render", { "--if-exists", "overwrite" }));
        ASSERT_GE (run.code, 0) << "no crash";
        // By shell convention, codes from 128 up mean that a signal ended the process, so a plain
        // error must stay below that.
        ASSERT_LT (run.code, 128);
        if (c.renders)
        {
            EXPECT_EQ (run.code, 0) << run.last().dump();
            EXPECT_TRUE (warned (run, c.says));
            EXPECT_TRUE (fs::exists (a.output (".wav")));
        }
        else
        {
            EXPECT_NE (run.code, 0);
            EXPECT_EQ (run.last()["event"], "error");
            EXPECT_NE (run.last().value ("msg", "").find (c.says), std::string::npos) << run.last().dump();
            EXPECT_FALSE (fs::exists (a.output (".wav")));
        }
    }
}

// Below 32 kHz an MP3 frame holds 576 samples instead of 1152.
TEST (RenderCommand, LowSampleRateAlbum)
{
    Album a ({ 0.3f, 0.8f, 0.15f }, false, 22050);
    a.configure ([] (Json&) {});
    const auto run = runTool (a.args ("render", { "--if-exists", "overwrite" }));
    ASSERT_EQ (run.code, 0) << run.last().dump();
    const auto wav = decodeAll (a.output (".wav"), 22050), mp3 = decodeAll (a.output (".mp3"), 22050);
    // The same 37.5 s as at the usual rate, here 826,875 frames. The rate is passed to decodeAll
    // so that the counts are in the album's own frames.
    EXPECT_EQ (wav.size() / 2, static_cast<size_t> (37.5 * 22050));
    EXPECT_EQ (mp3.size(), wav.size());
}

// A master with peaks near full scale far above its loudness, under each output level and limiter setting.
TEST (RenderCommand, TruePeakCeilingHoldsWithAndWithoutTheLimiter)
{
    struct Case
    {
        const char* target;
        bool limiter;
        double lufs;      // expected integrated loudness, NAN = not checked
        // Also the expected answer for the other rows: there, a warning that mentions LUFS fails
        // the test.
        bool warnsTooLow; // the YouTube level cannot be reached without the limiter
    };
    const Case cases[] = {
        { "original", false, NAN, false },
        { "original", true, NAN, false },
        { "youtube", true, -14.0, false },
        { "youtube", false, NAN, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.target) + (c.limiter ? " with limiter" : " without limiter"));
        // Equal levels with spikes: the peaks near 0.97, not differences between the tracks,
        // decide how far the gain can go.
        Album a ({ 0.3f, 0.3f, 0.3f }, true);
        a.configure (
            [&] (Json& cfg)
            {
                cfg["output"]["target"] = c.target;
                cfg["loudness"]["limiter"] = c.limiter;
            });
        const auto run = runTool (a.args ("render", { "--if-exists", "overwrite" }));
        ASSERT_EQ (run.code, 0) << run.last().dump();
        const auto l = measure (decodeAll (a.output (".wav")));
        EXPECT_LE (l.peakDb, -1.0);
        EXPECT_GT (l.peakDb, -2.0) << "the level is not lowered more than the ceiling needs";
        EXPECT_LE (ffmpegMeter (a.output (".mp3")).truePeakDb, -1.0) << "the decoded MP3 keeps the ceiling too";
        if (c.warnsTooLow)
        {
            // Without the limiter the spikes reach the ceiling first, so the loudness has to stay
            // more than 1 LU short of -14.
            EXPECT_LT (l.lufs, -15.0);
            // To one decimal, as a meter reads the file.
            std::string said;
            for (const auto& w : run.eventsOf ("warning"))
            {
                if (w.value ("msg", "").find ("LUFS") != std::string::npos)
                    said = w.value ("msg", "");
            }
            std::smatch m;
            // The match refers into said, which must stay alive and unchanged while m is used. The
            // assertion stops the test before m[1] is read from a failed match.
            ASSERT_TRUE (std::regex_search (said, m, std::regex (R"(reaches only (-\d+\.\d) LUFS)"))) << said;
            // The tolerance allows the two one-decimal readings to differ by one step of 0.1, with
            // a little room for floating point.
            EXPECT_NEAR (std::stod (m[1]), ffmpegMeter (a.output (".wav")).lufs, 0.11);
        }
        // NAN has to be tested for explicitly, since a comparison with it is false and EXPECT_NEAR
        // would fail.
        if (!std::isnan (c.lufs))
        {
            EXPECT_NEAR (l.lufs, c.lufs, 0.5);
        }
        EXPECT_EQ (warned (run, "LUFS"), c.warnsTooLow);
    }
}

// The ceiling and the level as the meter users check with reads them, on the WAV and on the decoded MP3,
// and the done event reporting what the files measure.
TEST (RenderCommand, YouTubeLevelAndCeilingAsFFmpegsMeterReadsThem)
{
    for (const auto& p : programs)
    {
        SCOPED_TRACE (p.name);
        Album a (p.track, rate);
        a.configure (
            [] (Json& c)
            {
                c["output"]["target"] = "youtube";
                c["loudness"]["limiter"] = true;
            });
        const auto run = runTool (a.args ("render", { "--if-exists", "overwrite" }));
        ASSERT_EQ (run.code, 0) << run.last().dump();
        const auto done = run.last();
        const auto wav = ffmpegMeter (a.output (".wav")), mp3 = ffmpegMeter (a.output (".mp3"));
        EXPECT_LE (wav.truePeakDb, -1.0);
        EXPECT_LE (mp3.truePeakDb, -1.0);
        EXPECT_NEAR (wav.lufs, -14.0, 0.5);
        EXPECT_NEAR (mp3.lufs, -14.0, 0.5);
        // ffmpeg prints one decimal.
        EXPECT_NEAR (done.value ("true_peak", 99.0), wav.truePeakDb, 0.06);
        // The default of 99 makes a missing field fail the check. Rounding to one decimal can be
        // off by 0.05, hence 0.06.
        EXPECT_NEAR (done.value ("lufs", 99.0), wav.lufs, 0.06);
        EXPECT_NEAR (done.value ("mp3_true_peak", 99.0), mp3.truePeakDb, 0.06);
        EXPECT_NEAR (done.value ("mp3_lufs", 99.0), mp3.lufs, 0.06);
    }
}

TEST (PreviewCommand, RendersTheJoinsLikeTheDemo)
{
    Album a;
    a.configure (
        [] (Json& c)
        {
            c["output"]["target"] = "youtube";
            c["loudness"]["limiter"] = true;
            c["defaults"]["bass_swap"] = true;
        });
    // The full demo is rendered first because it is the reference for the preview's sound.
    ASSERT_EQ (runTool (a.args ("render", { "--if-exists", "overwrite" })).code, 0);
    const auto run = runTool (a.args ("preview", { "--at", "2" }));
    ASSERT_EQ (run.code, 0) << run.last().dump();
    const auto file = a.out / ".elvane" / "preview_02.wav";
    ASSERT_TRUE (fs::exists (file));
    EXPECT_EQ (run.last()["wav"], file.string());

    // Section 2 spans 10.5 s to 24.5 s of the demo (its fades included); 3 s either side.
    const auto preview = decodeAll (file), demo = decodeAll (a.output (".wav"));
    // 14 s of section plus 3 s on either side make 20 s, so the preview begins at 7.5 s of the
    // demo.
    ASSERT_EQ (preview.size() / 2, static_cast<size_t> (20 * rate));
    // Same curves, swap and levels: the joins sound as in the demo.
    for (double at : { 8.0, 10.5, 11.0, 12.0, 18.0, 23.0, 25.0 })
    {
        // Compares one second at a time, shifted by those 7.5 s: demo time 10.5 is 3.0 in the
        // preview. The cast comes before the doubling so that a slice starts on a left sample.
        const auto p = measure ({ preview.begin() + static_cast<long> ((at - 7.5) * rate) * 2,
                                  preview.begin() + static_cast<long> ((at - 7.5 + 1.0) * rate) * 2 });
        const auto d = measure ({ demo.begin() + static_cast<long> (at * rate) * 2,
                                  demo.begin() + static_cast<long> ((at + 1.0) * rate) * 2 });
        EXPECT_NEAR (p.peakDb, d.peakDb, 0.3) << at;
        EXPECT_NEAR (p.lufs, d.lufs, 0.3) << at;
    }

    // The numbers just outside the range of a three-track album, which count from 1.
    for (const char* bad : { "0", "4" })
    {
        const auto r = runTool (a.args ("preview", { "--at", bad }));
        EXPECT_NE (r.code, 0) << bad;
        EXPECT_EQ (r.last()["event"], "error");
    }
    EXPECT_NE (runTool (a.args ("preview")).code, 0) << "--at is required";
}

// A disk that fills up while the last bytes are written: the job fails, says so, and leaves no file.
TEST (PreviewCommand, AFullDiskFailsThePreviewAndLeavesNoFile)
{
    Album a;
    a.configure ([] (Json&) {});
    const auto file = a.out / ".elvane" / "preview_02.wav";
    // An unhindered run first, to learn the finished file's size. The file is then removed, so
    // that finding one later could only mean the failing run left it.
    ASSERT_EQ (runTool (a.args ("preview", { "--at", "2" })).code, 0);
    const auto whole = static_cast<rlim_t> (fs::file_size (file));
    fs::remove (file);
    ToolRun run;
    {
        // One byte short of the full size, so the writing gets as far as possible before it fails.
        // The inner block ends the limit's lifetime before the checks run.
        FileSizeLimit limit (whole - 1);
        run = runTool (a.args ("preview", { "--at", "2" }));
    }
    EXPECT_NE (run.code, 0);
    EXPECT_EQ (run.last()["event"], "error");
    EXPECT_FALSE (fs::exists (file));
    EXPECT_EQ (countNamed (a.out / ".elvane", ".part."), 0u) << "nothing half-written is left";
}

TEST (DescribeCommand, ComposesTitleAndDescriptionBeforeAnyRender)
{
    Album a;
    a.configure ([] (Json&) {});
    auto state = runTool ({ "state", a.folder.string(), "--out", a.out.string() });
    Json config = state.last()["config"];
    // The edited configuration goes only into the side file given to describe and is not applied,
    // so the expected text shows that the command reads that file.
    config["youtube"]["event"] = "M3秋";
    config["youtube"]["links"] = "https://shop.example/album\n";
    config["youtube"]["tags"] = "#Elvane #M3";
    config["video"]["subtitle"] = "Circle Name";
    const auto side = a.out / ".elvane" / ".preview_youtube.json";
    writeFile (side, Json ({ { "config", config } }).dump());

    const auto run = runTool (a.args ("describe", { "--json", side.string() }));
    ASSERT_EQ (run.code, 0) << run.last().dump();
    const auto done = run.last();
    EXPECT_EQ (done["event"], "done");
    EXPECT_EQ (done["title"], "[M3秋 Elvane] Tester - Test Album");
    EXPECT_EQ (done["description"],
               "https://shop.example/album\n\n"
               "Tester - 「Test Album」\nCircle Name\n\n"
               "0:00 01. Song 1\n0:21 02. Song 2\n0:33 03. Song 3\n\n" // after the video's intro
               "Composer: Tester\n\n"
               "#Elvane #M3");
    EXPECT_FALSE (fs::exists (a.output (".wav"))) << "describing renders nothing";

    // JSON cut off in the middle: describe must report an error event instead of composing from
    // it.
    writeFile (side, "{\"config\": ");
    const auto broken = runTool (a.args ("describe", { "--json", side.string() }));
    EXPECT_NE (broken.code, 0);
    EXPECT_EQ (broken.last()["event"], "error");
}
