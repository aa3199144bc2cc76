// Speed of the Elvane video against what a user would otherwise run, on the same audio:
//   1. ours: `renderVideo` of the default look (1080p30, 16:9, spectrum band, terrain background, cover window);
//   2. the ffmpeg command a user would write for a spectrum over a still cover (showfreqs overlaid on the image,
//      libx264 veryfast, AAC);
//   3. x264 alone on the same frames: ffmpeg re-encoding our video's pictures with our encoder settings
//      (libx264 veryfast, CRF 20), nothing drawn;
//   4. for scale, x264 of one of our frames looped for the same length.
// Usage: video_speed [seconds=60] [style=spectrum] [background=terrain] [drawing threads=0, one per core]
//                    [template=glass, or "all" for a row per template, each timed against its own ffmpeg run]
//                    [cards: "cards" puts the intro and outro cards and an end screen around the demo, as an
//                     Elvane video has them; the ratios are then per second of video on each side]
#include "video/ImageFile.h"
#include "video/Scene.h"
#include "video/VideoJob.h"
#include "video/VideoPlan.h"
#include "video/VideoRenderer.h"
#include "video/cards/CardTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

extern "C"
{
#include <libavutil/log.h>
}

namespace fs = std::filesystem;
using namespace elvane::video;

namespace
{
double cpuSeconds()
{
    rusage self {}, kids {};
    getrusage (RUSAGE_SELF, &self);
    getrusage (RUSAGE_CHILDREN, &kids);
    const auto s = [] (const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return s (self.ru_utime) + s (self.ru_stime) + s (kids.ru_utime) + s (kids.ru_stime);
}

struct Timing
{
    double wall = 0, cpu = 0;
};

// Wall time, and processor time of this process and its children (less sensitive to other load on the machine).
Timing seconds (const std::function<void()>& f)
{
    const double c0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return { std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count(), cpuSeconds() - c0 };
}

int sh (const std::string& cmd) { return std::system (cmd.c_str()); }
} // namespace

int main (int argc, char** argv)
{
    av_log_set_level (AV_LOG_QUIET);
    const double len = argc > 1 ? std::atof (argv[1]) : 60.0;
    const std::string style = argc > 2 ? argv[2] : "spectrum";
    const std::string background = argc > 3 ? argv[3] : "terrain";
    const int threads = argc > 4 ? std::atoi (argv[4]) : 0;
    const fs::path dir = fs::temp_directory_path() / ("elvane_bench_" + std::to_string (::getpid()));
    fs::create_directories (dir);
    const std::string wav = (dir / "audio.wav").string(), cover = (dir / "cover.jpg").string();
    // Music-like material: a chord with a beat, so the spectrum and the background really move.
    sh ("sox -n -r 48000 -c 2 '" + wav + "' synth " + std::to_string (len)
        + " sawtooth 110 sawtooth 165 sine 440 tremolo 2 70 gain -12 2>/dev/null");
    sh ("ffmpeg -v error -y -f lavfi -i 'mandelbrot=s=1200x1200:start_scale=0.5' -frames:v 1 '" + cover + "'");

    const std::string templ = argc > 5 ? argv[5] : "glass";
    const bool withCards = argc > 6 && std::string (argv[6]) == "cards";
    const auto planFor = [&] (const std::string& name)
    {
        VideoPlan plan;
        namespace values = elvane::protocol::values;
        plan.kind = elvane::protocol::OutputKind::elvane;
        plan.scene.settings.album = "Benchmark Album";
        plan.scene.settings.subtitle = "Speed test";
        plan.scene.settings.style = values::videoStyle.fromName (style);
        plan.scene.settings.background = values::videoBackground.fromName (background);
        plan.scene.settings.templ = values::videoTemplate.fromName (name);
        plan.scene.settings.logoBg =
            name == "glass" ? elvane::protocol::LogoWindow::glass : elvane::protocol::LogoWindow::none;
        plan.scene.coverPath = cover;
        plan.scene.tracks = { { 1, "First Track", "Artist" }, { 2, "Second Track", "Artist" } };
        plan.scene.dateText = mmss (len);
        plan.timeline.tracks = plan.scene.tracks;
        plan.timeline.marks = { { 0, 0 }, { len / 2, 1 } };
        plan.timeline.length = len;
        plan.clips = { { wav, 0, len, 0, 0, 0 } };
        plan.length = len;
        if (withCards)
        {
            auto& in = plan.scene.cards;
            in.settings.endScreenSec = 10;
            in.tracks = plan.scene.tracks;
            in.artist = "Artist";
            in.credits = { { "Mix", "Someone" }, { "Art", "Someone Else" } };
            in.qrUrl = "https://example.com/shop/item/1";
            in.shop = "Example Shop";
            in.wording = { "OUT NOW", "2026.12.30" };
            in.sequence = cards::planCards (in.settings, in.tracks.size(), len, true);
            const double intro = in.sequence.demoStart();
            for (auto& m : plan.timeline.marks)
                m.at += intro;
            plan.clips[0].at = intro;
            plan.length = in.sequence.total();
            plan.timeline.length = plan.length;
        }
        return plan;
    };
    const std::string ours = (dir / "ours.mp4").string();
    const auto renderOurs = [&] (const VideoPlan& plan, const Scene& scene, RenderResult& res)
    {
        return seconds (
            [&]
            {
                AudioProgram audio (plan.clips, plan.length);
                RenderRequest r;
                r.scene = &scene;
                r.timeline = &plan.timeline;
                r.audio = &audio;
                r.path = ours;
                r.threads = threads;
                res = renderVideo (r);
            });
    };
    const std::string user = (dir / "user.mp4").string();
    const auto renderUser = [&]
    {
        return seconds (
            [&]
            {
                sh ("ffmpeg -v error -y -loop 1 -i '" + cover + "' -i '" + wav
                    + "' -filter_complex "
                      "\"[0:v]scale=1920:1080,setsar=1[bg];[1:a]showfreqs=s=1920x360:mode=bar:fscale=log,format=rgba,"
                      "colorkey=black:0.01[sp];[bg][sp]overlay=0:720:shortest=1,format=yuv420p[v]\" -map '[v]' -map "
                      "1:a "
                      "-r 30 -c:v libx264 -preset veryfast -c:a aac -b:a 192k -shortest '"
                    + user + "'");
            });
    };

    if (templ == "all")
    {
        // Each template against a run of the ffmpeg command just before it, so a drift of the machine's speed
        // falls on both sides of a ratio.
        std::printf ("audio %.0f s, 1080p30, style %s, background %s%s\n",
                     len,
                     style.c_str(),
                     background.c_str(),
                     withCards ? ", with the cards" : "");
        std::printf ("%-10s %9s %9s %9s %9s %7s %7s\n",
                     "template",
                     "ours wall",
                     "ours cpu",
                     "ffm wall",
                     "ffm cpu",
                     "wall",
                     "cpu");
        for (const char* name : { "glass", "tracklist", "cinema", "hud", "poster", "pop" })
        {
            const VideoPlan plan = planFor (name);
            Scene scene;
            std::vector<std::string> warnings;
            scene.build (plan.scene, warnings);
            const Timing tUser = renderUser();
            RenderResult res;
            const Timing tOurs = renderOurs (plan, scene, res);
            if (!res.ok)
            {
                std::fprintf (stderr, "%s: render failed: %s\n", name, res.error.c_str());
                return 1;
            }
            std::printf ("%-10s %8.2fs %8.2fs %8.2fs %8.2fs %7.2f %7.2f\n",
                         name,
                         tOurs.wall,
                         tOurs.cpu,
                         tUser.wall,
                         tUser.cpu,
                         (tOurs.wall / plan.length) / (tUser.wall / len),
                         (tOurs.cpu / plan.length) / (tUser.cpu / len));
        }
        std::printf ("ratio = ours / ffmpeg showfreqs over cover, per second of video (below 1 = faster)\n");

        // Drawing alone, one thread, no encoder: what each template adds to a frame.
        std::printf ("\ndrawing alone, one thread: ms per frame\n");
        for (const char* name : { "glass", "tracklist", "cinema", "hud", "poster", "pop" })
        {
            const VideoPlan plan = planFor (name);
            Scene scene;
            std::vector<std::string> warnings;
            scene.build (plan.scene, warnings);
            auto canvas = makeImageSurface (scene.width(), scene.height());
            const SoundFrame sound = soundAt (plan, len / 3, 30);
            constexpr int frames = 150;
            const Timing t = seconds (
                [&]
                {
                    for (int k = 0; k < frames; ++k)
                        scene.drawFrame (canvas.get(), len / 3 + k / 30.0, sound, plan.timeline);
                });
            std::printf ("%-10s %6.2f\n", name, 1000 * t.cpu / frames);
        }
        std::error_code ec;
        fs::remove_all (dir, ec);
        return 0;
    }

    const VideoPlan plan = planFor (templ);
    Scene scene;
    std::vector<std::string> warnings;
    scene.build (plan.scene, warnings);
    RenderResult res;
    const Timing tOurs = renderOurs (plan, scene, res);
    if (!res.ok)
    {
        std::fprintf (stderr, "render failed: %s\n", res.error.c_str());
        return 1;
    }
    const Timing tUser = renderUser();

    // x264 alone: one of our frames, looped for the same length.
    const std::string still = (dir / "still.png").string();
    {
        auto canvas = drawStill (scene, plan, 30);
        std::string err;
        imagefile::savePng (canvas.get(), still, err);
    }
    const std::string same = (dir / "same.mp4").string();
    const Timing tSame = seconds (
        [&] {
            sh ("ffmpeg -v error -y -threads 0 -i '" + ours + "' -an -c:v libx264 -preset veryfast -crf 20 '" + same
                + "'");
        });
    const std::string enc = (dir / "encoder.mp4").string();
    const Timing tEnc = seconds (
        [&]
        {
            sh ("ffmpeg -v error -y -loop 1 -framerate 30 -i '" + still + "' -t " + std::to_string (len)
                + " -pix_fmt yuv420p -c:v libx264 -preset veryfast '" + enc + "'");
        });

    std::printf ("audio %.0f s, 1080p30, template %s, style %s, background %s, encoder %s, %d frames\n",
                 len,
                 templ.c_str(),
                 style.c_str(),
                 background.c_str(),
                 res.encoder.c_str(),
                 res.frames);
    const auto row = [&] (const char* name, const Timing& t)
    {
        std::printf ("%-30s %7.2f s wall (%6.1f ms per second of video), %7.2f s processor\n",
                     name,
                     t.wall,
                     1000 * t.wall / len,
                     t.cpu);
    };
    row ("ours (elvane)", tOurs);
    row ("ffmpeg showfreqs over cover", tUser);
    row ("x264 alone, same frames", tSame);
    row ("x264 alone, one looped frame", tEnc);
    std::printf ("ratio ours / ffmpeg command     = %.2f wall, %.2f processor  (below 1 = faster)\n",
                 tOurs.wall / tUser.wall,
                 tOurs.cpu / tUser.cpu);
    std::printf ("ratio ours / x264 same frames   = %.2f wall, %.2f processor\n",
                 tOurs.wall / tSame.wall,
                 tOurs.cpu / tSame.cpu);
    std::printf (
        "ratio ours / x264 looped frame  = %.2f wall, %.2f processor\n", tOurs.wall / tEnc.wall, tOurs.cpu / tEnc.cpu);
    rusage ru {};
    getrusage (RUSAGE_SELF, &ru);
    std::printf ("peak memory of this process: %ld MB\n", ru.ru_maxrss / 1024);
    std::error_code ec;
    fs::remove_all (dir, ec);
    return 0;
}
