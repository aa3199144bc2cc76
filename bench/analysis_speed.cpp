// Wall time and peak memory of `elvane analyze` against decoding the same files with
// `ffmpeg -i TRACK -f null -`, all files at once. The album is synthesised into FLAC files. The two run in
// turn, RUNS pairs (default 5): the last line is the median of the pairs' ratios.
// Usage: analysis_speed [tracks=14] [folder=/tmp/elvane-bench-album]   (needs ffmpeg in PATH)
// Environment: CORES=2 pins both sides to the same two cores (0 and 1; CPUS=LIST picks others, as taskset
// takes them), RUNS=N pairs.
#include "audio_support/AudioFixture.h"
#include "audio_support/SongSynth.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace elvane;

namespace
{
// Waits for all; returns the largest peak resident size of any of them, in MB.
double waitAll (const std::vector<pid_t>& pids)
{
    double peak = 0;
    for (pid_t p : pids)
    {
        int status = 0;
        rusage ru {};
        wait4 (p, &status, 0, &ru);
        peak = std::max (peak, ru.ru_maxrss / 1024.0);
    }
    return peak;
}

void writeWav (const fs::path& file, const std::vector<float>& mono, int rate)
{
    std::ofstream out (file, std::ios::binary);
    auto u32 = [&] (uint32_t v) { out.write (reinterpret_cast<const char*> (&v), 4); };
    auto u16 = [&] (uint16_t v) { out.write (reinterpret_cast<const char*> (&v), 2); };
    const auto bytes = (uint32_t) (mono.size() * 4);
    out.write ("RIFF", 4);
    u32 (36 + bytes);
    out.write ("WAVEfmt ", 8);
    u32 (16);
    u16 (1);
    u16 (2);
    u32 ((uint32_t) rate);
    u32 ((uint32_t) rate * 4);
    u16 (4);
    u16 (16);
    out.write ("data", 4);
    u32 (bytes);
    for (size_t i = 0; i < mono.size(); ++i)
    {
        const auto s = (int16_t) std::lround (std::fmax (-1.0f, std::fmin (1.0f, mono[i])) * 32767.0f);
        u16 ((uint16_t) s);
        u16 ((uint16_t) s);
    }
}

double seconds (std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();
}

double median (std::vector<double> v)
{
    std::sort (v.begin(), v.end());
    return v.empty() ? NAN : v.size() % 2 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
}

std::string loadAverage()
{
    std::ifstream in ("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

/** Pins this process, and so every child it starts, to the cores CPUS lists ("0,1", "2-3"), or to the first
    CORES; returns what it pinned to, "all cores" when neither is set. */
std::string pinFromEnvironment()
{
    const char* list = std::getenv ("CPUS");
    std::string cpus = list != nullptr ? list : "";
    if (cpus.empty())
        if (const char* n = std::getenv ("CORES"); n != nullptr && std::atoi (n) > 0)
            cpus = "0-" + std::to_string (std::atoi (n) - 1);
    if (cpus.empty())
        return "all cores";
    cpu_set_t set;
    CPU_ZERO (&set);
    std::stringstream parts (cpus);
    for (std::string part; std::getline (parts, part, ',');)
    {
        const auto dash = part.find ('-');
        const int lo = std::atoi (part.substr (0, dash).c_str());
        const int hi = dash == std::string::npos ? lo : std::atoi (part.substr (dash + 1).c_str());
        for (int c = lo; c <= hi; ++c)
            CPU_SET (c, &set);
    }
    if (sched_setaffinity (0, sizeof (set), &set) != 0)
        return "all cores (could not pin to " + cpus + ")";
    return "pinned to cores " + cpus;
}
} // namespace

int main (int argc, char** argv)
{
    const int tracks = argc > 1 ? std::atoi (argv[1]) : 14;
    const fs::path album = argc > 2 ? argv[2] : "/tmp/elvane-bench-album";
    const fs::path out = album.string() + "-out";
    fs::create_directories (album);

    std::vector<fs::path> files;
    double audio = 0;
    for (int i = 1; i <= tracks; ++i)
    {
        char name[64];
        std::snprintf (name, sizeof (name), "%02d Bench - Song %d.flac", i, i);
        const fs::path f = album / name;
        files.push_back (f);
        const SynthSong song = synthesiseSong ((uint32_t) (1000 + i), 44100);
        audio += song.duration();
        if (!fs::exists (f))
        {
            const fs::path wav = album / "tmp.wav";
            writeWav (wav, song.mono, 44100);
            waitAll ({ test::spawnQuiet ({ "ffmpeg", "-nostdin", "-y", "-i", wav.string(), f.string() }) });
            fs::remove (wav);
        }
    }
    std::printf ("album: %d tracks, %.1f minutes of 44.1 kHz stereo FLAC\n", tracks, audio / 60.0);

    const std::string pinned = pinFromEnvironment();
    const int runs = std::getenv ("RUNS") != nullptr ? std::max (1, std::atoi (std::getenv ("RUNS"))) : 5;
    std::printf ("%s, %d pairs; load: %s\n", pinned.c_str(), runs, loadAverage().c_str());

    auto decodeAll = [&] (double& peak)
    {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<pid_t> pids;
        for (const auto& f : files)
            pids.push_back (test::spawnQuiet ({ "ffmpeg", "-nostdin", "-i", f.string(), "-f", "null", "-" }));
        peak = waitAll (pids);
        return seconds (t0);
    };
    auto analyse = [&] (bool force, double& peak)
    {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<std::string> args = { ELVANE_BIN_PATH, "analyze",    album.string(), "--out",
                                          out.string(),    "--progress", "json" };
        if (force)
            args.push_back ("--force-analyze");
        peak = waitAll ({ test::spawnQuiet (args) });
        return seconds (t0);
    };

    double ffPeak = 0, elPeak = 0, unused = 0;
    analyse (true, unused); // the first run warms the disk cache and the tool's libraries
    std::vector<double> ffTimes, elTimes, ratios;
    for (int r = 0; r < runs; ++r)
    {
        const double el = analyse (true, elPeak), ff = decodeAll (ffPeak);
        elTimes.push_back (el);
        ffTimes.push_back (ff);
        ratios.push_back (el / ff);
        std::printf ("pair %d: elvane analyze %.3f s, ffmpeg decode %.3f s, ratio %.3f\n", r + 1, el, ff, el / ff);
    }

    auto t0 = std::chrono::steady_clock::now();
    for (const auto& f : files)
        waitAll ({ test::spawnQuiet ({ "ffmpeg", "-nostdin", "-i", f.string(), "-f", "null", "-" }) });
    const double ffSerial = seconds (t0);
    const double cachedTime = analyse (false, unused);

    std::printf ("ffmpeg decode, all files at once: %.2f s median (one after another %.2f s, peak %.0f MB each)\n",
                 median (ffTimes),
                 ffSerial,
                 ffPeak);
    std::printf ("elvane analyze --force-analyze:   %.2f s median, peak %.0f MB\n", median (elTimes), elPeak);
    std::printf ("elvane analyze (cached):          %.2f s\n", cachedTime);
    std::printf ("load after: %s\n", loadAverage().c_str());
    std::printf (
        "analysis / parallel decode ratio (median of %d pairs, %s): %.3f\n", runs, pinned.c_str(), median (ratios));
    return 0;
}
