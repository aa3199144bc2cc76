// A still as the app asks for one, against what a user would otherwise run for a picture of the same size:
//   1. ours: `elvane still --kind elvane` on an analysed album, a 1080p PNG, the median of several runs;
//   2. the ffmpeg command for a 1080p picture of the cover (the cover over a blurred copy of itself), PNG;
// first with a cover of the usual size, then with an 8000 x 8000 one, where the first still after the cover
// changed decodes it (shown on its own) and the others draw from the copy kept in the work folder.
// Usage: still_speed [runs=5]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
int sh (const std::string& cmd) { return std::system (cmd.c_str()); }

double secondsOf (const std::string& cmd)
{
    const auto t0 = std::chrono::steady_clock::now();
    if (sh (cmd) != 0)
        std::fprintf (stderr, "failed: %s\n", cmd.c_str());
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();
}

double median (std::vector<double> v)
{
    std::sort (v.begin(), v.end());
    return v[v.size() / 2];
}

double medianOf (int runs, const std::string& cmd)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i)
        t.push_back (secondsOf (cmd));
    return median (t);
}

std::string q (const fs::path& p) { return "'" + p.string() + "'"; }
} // namespace

int main (int argc, char** argv)
{
    const int runs = std::max (1, argc > 1 ? std::atoi (argv[1]) : 5);
    const fs::path dir = fs::temp_directory_path() / ("elvane_still_" + std::to_string (::getpid()));
    const fs::path album = dir / "album", out = dir / "out", png = dir / "still.png", peerPng = dir / "peer.png";
    fs::create_directories (album);
    for (int i = 1; i <= 3; ++i)
        sh ("sox -n -r 44100 -c 2 " + q (album / ("0" + std::to_string (i) + " Track.wav")) + " synth 20 sawtooth "
            + std::to_string (100 + 30 * i) + " sine 440 tremolo 2 70 gain -12 2>/dev/null");
    const std::string tool = ELVANE_BIN_PATH;
    sh (q (tool) + " analyze " + q (album) + " --out " + q (out) + " >/dev/null");

    const std::string ours =
        q (tool) + " still " + q (album) + " --out " + q (out) + " --kind elvane --png " + q (png) + " >/dev/null";
    const auto peer = [&] (const fs::path& cover)
    {
        return "ffmpeg -v error -y -i " + q (cover)
               + " -filter_complex \"[0:v]scale=1920:1080,boxblur=40[bg];[0:v]scale=-1:720[fg];"
                 "[bg][fg]overlay=(W-w)/2:(H-h)/2\" -frames:v 1 "
               + q (peerPng);
    };

    std::printf ("1080p still, median of %d runs\n", runs);
    std::printf ("%-34s %9s %9s %7s\n", "cover", "ours", "ffmpeg", "ratio");
    struct Cover
    {
        const char* name;
        int side;
    };
    for (const Cover c : { Cover { "1200 x 1200 JPEG", 1200 }, Cover { "8000 x 8000 JPEG", 8000 } })
    {
        const fs::path cover = album / "cover.jpg";
        sh ("ffmpeg -v error -y -f lavfi -i 'mandelbrot=s=1000x1000:start_scale=0.5' -frames:v 1 -vf scale="
            + std::to_string (c.side) + ":" + std::to_string (c.side) + " -q:v 3 " + q (cover));
        const double first = secondsOf (ours); // decodes the new cover and keeps its copy
        const double peerTime = medianOf (runs, peer (cover));
        const double oursTime = medianOf (runs, ours);
        std::printf ("%-34s %8.3fs %8.3fs %7.2f\n", c.name, oursTime, peerTime, oursTime / peerTime);
        std::printf ("%-34s %8.3fs\n", (std::string ("  first still after it changed")).c_str(), first);
    }
    std::printf ("ratio = ours / ffmpeg (below 1 = faster)\n");
    std::error_code ec;
    fs::remove_all (dir, ec);
    return 0;
}
