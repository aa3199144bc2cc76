// Wall time and peak memory of `elvane analyze` against decoding the same files with
// `ffmpeg -i TRACK -f null -`, all files at once. The album is synthesised into FLAC files.
// Usage: analysis_speed [tracks=14] [folder=/tmp/elvane-bench-album]   (needs ffmpeg in PATH)
#include "audio_support/AudioFixture.h"
#include "audio_support/SongSynth.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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

    auto t0 = std::chrono::steady_clock::now();
    std::vector<pid_t> pids;
    for (const auto& f : files)
        pids.push_back (test::spawnQuiet ({ "ffmpeg", "-nostdin", "-i", f.string(), "-f", "null", "-" }));
    const double ffPeak = waitAll (pids);
    const double ffTime = seconds (t0);

    t0 = std::chrono::steady_clock::now();
    for (const auto& f : files)
        waitAll ({ test::spawnQuiet ({ "ffmpeg", "-nostdin", "-i", f.string(), "-f", "null", "-" }) });
    const double ffSerial = seconds (t0);

    t0 = std::chrono::steady_clock::now();
    const double elPeak = waitAll ({ test::spawnQuiet ({ ELVANE_BIN_PATH,
                                                         "analyze",
                                                         album.string(),
                                                         "--out",
                                                         out.string(),
                                                         "--progress",
                                                         "json",
                                                         "--force-analyze" }) });
    const double elTime = seconds (t0);

    t0 = std::chrono::steady_clock::now();
    waitAll ({ test::spawnQuiet (
        { ELVANE_BIN_PATH, "analyze", album.string(), "--out", out.string(), "--progress", "json" }) });
    const double cachedTime = seconds (t0);

    std::printf ("ffmpeg decode, all files at once: %.2f s (one after another %.2f s, peak %.0f MB each)\n",
                 ffTime,
                 ffSerial,
                 ffPeak);
    std::printf ("elvane analyze --force-analyze:   %.2f s, peak %.0f MB  -> %.2fx the parallel decode (goal <= 2x)\n",
                 elTime,
                 elPeak,
                 elTime / ffTime);
    std::printf ("elvane analyze (cached):          %.2f s\n", cachedTime);
    return 0;
}
