// Memory of the video pipeline against the video's length: renders a short and a four times longer video in
// this process and prints the peak resident size after each. Flat means the second number barely grows.
// Usage: video_memory [short seconds=20] [template=glass, or "all" for every template in turn]
#include "video/Scene.h"
#include "video/VideoRenderer.h"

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
long peakMb()
{
    rusage ru {};
    getrusage (RUSAGE_SELF, &ru);
    return ru.ru_maxrss / 1024;
}

bool render (const std::string& wav, double len, const fs::path& out, const std::string& templ)
{
    SceneInput in;
    in.settings.album = "Memory";
    namespace values = elvane::protocol::values;
    in.settings.templ = values::videoTemplate.fromName (templ);
    in.settings.logoBg = templ == "glass" ? elvane::protocol::LogoWindow::glass : elvane::protocol::LogoWindow::none;
    in.tracks = { { 1, "Track", "Artist" } };
    in.dateText = mmss (len);
    Scene scene;
    std::vector<std::string> w;
    scene.build (in, w);
    Timeline tl;
    tl.tracks = in.tracks;
    tl.marks = { { 0, 0 } };
    tl.length = len;
    AudioProgram audio ({ { wav, 0, len, 0, 0, 0 } }, len);
    RenderRequest r;
    r.scene = &scene;
    r.timeline = &tl;
    r.audio = &audio;
    r.path = out.string();
    return renderVideo (r).ok;
}
} // namespace

int main (int argc, char** argv)
{
    av_log_set_level (AV_LOG_QUIET);
    const double len = argc > 1 ? std::atof (argv[1]) : 20.0;
    const std::string which = argc > 2 ? argv[2] : "glass";
    if (which == "all")
    {
        // Each template in a process of its own: a process's peak never comes down, so one after another in
        // the same process would show the heap the earlier ones left, not what each needs.
        for (const char* t : { "glass", "tracklist", "cinema", "hud", "poster", "pop" })
            std::system ((std::string ("'") + argv[0] + "' " + std::to_string (len) + " " + t).c_str());
        return 0;
    }
    const fs::path dir = fs::temp_directory_path() / ("elvane_mem_" + std::to_string (::getpid()));
    fs::create_directories (dir);
    const std::string wav = (dir / "a.wav").string();
    std::system (
        ("sox -n -r 48000 -c 2 '" + wav + "' synth " + std::to_string (len * 4) + " sawtooth 110 tremolo 2 70 gain -12")
            .c_str());
    std::printf ("%-10s before: %ld MB\n", which.c_str(), peakMb());
    render (wav, len, dir / "short.mp4", which);
    std::printf ("%-10s after %4.0f s of video: %ld MB peak\n", which.c_str(), len, peakMb());
    render (wav, len * 4, dir / "long.mp4", which);
    std::printf ("%-10s after %4.0f s of video: %ld MB peak\n", which.c_str(), len * 4, peakMb());
    std::error_code ec;
    fs::remove_all (dir, ec);
    return 0;
}
