// What the intro and outro cards cost: the same demo rendered as an Elvane video without cards and with every
// card on (and an end screen), in the default look at 1080p30. The cards' frames should take no longer than
// the demo's own frames, second for second; memory should not grow with the cards either. Run it once with
// a logo motion video (a transparent WebM) as the label logo to include its decoding.
// Usage: card_speed [demo seconds=60] [transition=fade] [motion video=none]
#include "core/LargeBlocks.h"
#include "settings/Settings.h"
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

// The libavutil header has no C++ linkage guard of its own, so without this wrapper
// av_log_set_level would be looked up under a mangled name and fail to link.
extern "C"
{
#include <libavutil/log.h>
}

namespace fs = std::filesystem;
using namespace elvane::video;

namespace
{
// ru_maxrss is the highest resident size the process has reached, in kilobytes on Linux, hence the
// division. It never falls, so a later reading includes whatever came before it.
long peakMb()
{
    rusage ru {};
    getrusage (RUSAGE_SELF, &ru);
    return ru.ru_maxrss / 1024;
}

int sh (const std::string& cmd) { return std::system (cmd.c_str()); }

// Adds user and system time over all threads of this process. Children are not counted, so the sox
// and ffmpeg runs started through sh() stay out of it. Only the difference of two readings is
// meaningful.
double cpuSeconds()
{
    rusage self {};
    getrusage (RUSAGE_SELF, &self);
    // Joins whole seconds and microseconds: 2 s and 500000 us give 2.5.
    const auto s = [] (const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return s (self.ru_utime) + s (self.ru_stime);
}

// The times cover the renderVideo call alone, while length is the planned length in seconds, not
// one read back from the written file.
struct Run
{
    double wall = 0, cpu = 0, length = 0;
    int frames = 0;
};

// Takes the plan by value, so the caller can go on changing its own. The request holds plain
// pointers to the local scene, timeline and audio, which therefore have to live until renderVideo
// returns.
Run render (VideoPlan plan, const fs::path& out)
{
    Scene scene;
    std::vector<std::string> warnings;
    scene.build (plan.scene, warnings);
    for (const auto& w : warnings)
        std::fprintf (stderr, "warning: %s\n", w.c_str());
    AudioProgram audio (plan.clips, plan.length);
    RenderRequest r;
    r.scene = &scene;
    r.timeline = &plan.timeline;
    r.audio = &audio;
    r.path = out.string();
    // The clocks start only now, which leaves building the scene and opening the audio program out
    // of both times.
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = cpuSeconds();
    const RenderResult res = renderVideo (r);
    Run run;
    run.wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();
    run.cpu = cpuSeconds() - c0;
    run.length = plan.length;
    run.frames = res.frames;
    if (!res.ok)
        std::fprintf (stderr, "render failed: %s\n", res.error.c_str());
    return run;
}
} // namespace

int main (int argc, char** argv)
{
    av_log_set_level (AV_LOG_QUIET);
    elvane::returnLargeBlocks();
    const double demo = argc > 1 ? std::atof (argv[1]) : 60.0;
    const std::string transition = argc > 2 ? argv[2] : "fade";
    const std::string motion = argc > 3 ? argv[3] : "";
    // The process id keeps runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("elvane_card_bench_" + std::to_string (::getpid()));
    fs::create_directories (dir);
    const std::string wav = (dir / "demo.wav").string(), cover = (dir / "cover.jpg").string();
    sh ("sox -n -r 48000 -c 2 '" + wav + "' synth " + std::to_string (demo)
        + " sawtooth 110 sawtooth 165 sine 440 tremolo 2 70 gain -12 2>/dev/null");
    sh ("ffmpeg -v error -y -f lavfi -i 'mandelbrot=s=1200x1200:start_scale=0.5' -frames:v 1 '" + cover + "'");

    VideoPlan plan;
    plan.kind = elvane::protocol::OutputKind::elvane;
    plan.scene.kind = elvane::protocol::OutputKind::elvane;
    plan.scene.settings.album = "Benchmark Album";
    plan.scene.coverPath = cover;
    plan.scene.tracks = { { 1, "First Track", "Artist" }, { 2, "Second Track", "Artist" } };
    plan.scene.dateText = mmss (demo);
    plan.timeline.tracks = plan.scene.tracks;
    plan.timeline.marks = { { 0, 0 }, { demo / 2, 1 } };
    plan.timeline.length = demo;
    plan.clips = { { wav, 0, demo, 0, 0, 0 } };
    plan.length = demo;
    // The plain video has to come first: the peak never drops, so after the carded one this
    // reading would already contain the cards' memory.
    const Run plain = render (plan, dir / "plain.mp4");
    const long plainMb = peakMb();

    // The same demo between every card.
    auto& in = plan.scene.cards;
    in.settings.outroTransition = elvane::protocol::values::cardTransition.fromName (transition);
    in.settings.endScreenSec = 10;
    if (!motion.empty())
    {
        in.settings.labelLogo = elvane::protocol::LabelLogo::motion;
        in.settings.logoMotionFile = motion;
    }
    in.tracks = plan.scene.tracks;
    in.artist = "Artist";
    in.credits = { { "Mix", "Someone" }, { "Art", "Someone Else" } };
    in.qrUrl = "https://example.com/shop/item/1";
    in.shop = "Example Shop";
    in.wording = { "OUT NOW", "2026.12.30" };
    // Needs the settings and tracks filled in above, since the sequence is worked out from them
    // and the demo's length.
    in.sequence = cards::planCards (in.settings, in.tracks.size(), demo, true);
    const double intro = in.sequence.demoStart();
    // The demo now begins after the intro, so its marks and its clip move by the same amount. With
    // an 8 s intro and a 60 s demo, the marks at 0 and 30 become 8 and 38.
    for (auto& m : plan.timeline.marks)
        m.at += intro;
    plan.clips[0].at = intro;
    plan.length = in.sequence.total();
    plan.timeline.length = plan.length;
    const Run carded = render (plan, dir / "cards.mp4");
    const long cardedMb = peakMb();

    // Processor time is the fair measure on a shared machine; wall time is shown beside it.
    const double cardSeconds = carded.length - plain.length;
    const double perDemoSecond = plain.cpu / plain.length;
    // The demo is in both renders, so subtracting leaves the cards' share. For example, 30 s of
    // processor time for 60 s plain and 42 s for 80 s carded give 0.5 and 12 / 20 = 0.6, a ratio
    // of 1.20.
    const double perCardSecond = (carded.cpu - plain.cpu) / cardSeconds;
    std::printf ("demo %.0f s, cards %.1f s (transition %s%s), 1080p30\n",
                 demo,
                 cardSeconds,
                 transition.c_str(),
                 motion.empty() ? "" : ", logo motion video");
    std::printf ("without cards: %6.2f s processor (%6.2f s wall) for %5.1f s of video (%5.1f ms per second)\n",
                 plain.cpu,
                 plain.wall,
                 plain.length,
                 1000 * perDemoSecond);
    std::printf ("with cards:    %6.2f s processor (%6.2f s wall) for %5.1f s of video\n",
                 carded.cpu,
                 carded.wall,
                 carded.length);
    std::printf ("cards alone:   %6.2f s processor for %5.1f s of cards  (%5.1f ms per second)\n",
                 carded.cpu - plain.cpu,
                 cardSeconds,
                 1000 * perCardSecond);
    std::printf ("ratio card second / demo second = %.2f (at most 1 is the goal)\n", perCardSecond / perDemoSecond);
    std::printf ("peak memory: %ld MB without cards, %ld MB after the video with cards\n", plainMb, cardedMb);
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw, and the results are already
    // printed.
    fs::remove_all (dir, ec);
    return 0;
}
