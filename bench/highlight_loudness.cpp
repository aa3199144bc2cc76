// Where the highlight finder's top candidate sits on real recordings: each audio file of a folder
// is analysed as the tool does it, then measured on its own with libebur128 at the file's rate.
// Per track: the percentile of the top candidate's window loudness among all the track's windows
// of the same length (every half second), and whether the window reaches into the closing fade,
// the final stretch in which the short-term loudness (3 s) stays more than `drop` LU below the
// track's integrated loudness. Then the median percentile and how many picks reach a fade.
// "found" is where the analysis itself puts the fade's descent, in seconds before the end.
// Usage: highlight_loudness FOLDER [section=30] [drop=10] [weight=value...]   (StructureWeights names)
#include "analysis/TrackAnalysis.h"
#include "audio/Decoder.h"
#include "core/Source.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ebur128.h>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace elvane;

namespace
{
constexpr double blockSeconds = 0.1;      // the K-weighted power is kept per block of this length
constexpr double shortTermSeconds = 3.0;  // the EBU short-term window
constexpr double windowStepSeconds = 0.5; // the grid of windows a candidate is ranked among

struct Measured
{
    std::vector<double> power; // mean K-weighted power of each block (0 for digital silence)
    double integrated = -70;
    double duration = 0;
};

bool measure (const fs::path& file, Measured& m, std::string& error)
{
    Decoder dec;
    if (!dec.open (file, error))
        return false;
    const int rate = dec.sourceSampleRate(), channels = std::min (2, std::max (1, dec.sourceChannels()));
    if (!dec.setOutput (rate, channels, error))
        return false;
    ebur128_state* st = ebur128_init ((unsigned) channels, (unsigned long) rate, EBUR128_MODE_I);
    if (st == nullptr)
    {
        error = "libebur128 would not start";
        return false;
    }
    const auto block = (long) std::lround (rate * blockSeconds);
    std::vector<float> buf ((size_t) (block * channels));
    long filled = 0, total = 0;
    auto closeBlock = [&]
    {
        double l = -HUGE_VAL;
        ebur128_loudness_window (st, (unsigned long) std::lround (blockSeconds * 1000), &l);
        m.power.push_back (std::isfinite (l) ? std::pow (10.0, (l + 0.691) / 10.0) : 0.0);
    };
    while (true)
    {
        const long n = dec.read (buf.data() + filled * channels, block - filled);
        if (n <= 0)
            break;
        ebur128_add_frames_float (st, buf.data() + filled * channels, (size_t) n);
        filled += n;
        total += n;
        if (filled == block)
        {
            closeBlock();
            filled = 0;
        }
    }
    double g = -HUGE_VAL;
    ebur128_loudness_global (st, &g);
    ebur128_destroy (&st);
    m.integrated = std::isfinite (g) ? g : -70.0;
    m.duration = (double) total / rate;
    if (m.power.empty())
    {
        error = "too short to measure";
        return false;
    }
    return true;
}

// Ungated loudness of the blocks [a, b), clamped to the track.
double loudnessOf (const std::vector<double>& prefix, long a, long b)
{
    const long n = (long) prefix.size() - 1;
    a = std::clamp (a, 0L, n);
    b = std::clamp (b, 0L, n);
    if (b <= a)
        return -70.0;
    const double p = (prefix[(size_t) b] - prefix[(size_t) a]) / (double) (b - a);
    return p > 0 ? std::max (-70.0, -0.691 + 10.0 * std::log10 (p)) : -70.0;
}

// Where the closing fade starts: the earliest second from which the centred short-term
// loudness stays more than `drop` LU below the track's level to the end; the duration if none.
double fadeStartOf (const std::vector<double>& prefix, double level, double drop)
{
    const long n = (long) prefix.size() - 1, half = std::lround (0.5 * shortTermSeconds / blockSeconds);
    long start = n;
    for (long k = n - 1; k >= 0; --k)
    {
        if (loudnessOf (prefix, k - half, k + half) >= level - drop)
            break;
        start = k;
    }
    return (double) start * blockSeconds;
}

double percentileOf (const std::vector<double>& sorted, double v)
{
    const auto below = std::lower_bound (sorted.begin(), sorted.end(), v) - sorted.begin();
    const auto upTo = std::upper_bound (sorted.begin(), sorted.end(), v) - sorted.begin();
    return 100.0 * (0.5 * (double) (below + upTo)) / (double) std::max<size_t> (1, sorted.size());
}

double median (std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort (v.begin(), v.end());
    const size_t h = v.size() / 2;
    return v.size() % 2 == 1 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: highlight_loudness FOLDER [section=30] [drop=10] [weight=value...]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const double section = argc > 2 ? std::atof (argv[2]) : 30.0;
    const double drop = argc > 3 ? std::atof (argv[3]) : 10.0;
    StructureWeights weights;
    for (int i = 4; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const auto eq = arg.find ('=');
        if (eq == std::string::npos || !weights.set (arg.substr (0, eq), std::atof (arg.c_str() + eq + 1)))
        {
            std::fprintf (stderr, "no weight %s\n", arg.c_str());
            return 2;
        }
    }
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator (folder, ec))
        if (e.is_regular_file() && isAudioFileName (e.path().filename().string()))
            files.push_back (e.path());
    if (ec || files.empty())
    {
        std::fprintf (stderr, "no audio files in %s\n", folder.c_str());
        return 1;
    }
    std::sort (files.begin(), files.end());

    std::printf ("%-30s %6s %6s %6s %6s %7s %6s %5s %5s  %s\n",
                 "track",
                 "length",
                 "LUFS",
                 "fade",
                 "found",
                 "top",
                 "LU",
                 "pct",
                 "fade?",
                 "all candidates: start/percentile");
    std::vector<double> percentiles;
    int topTenth = 0, intoFade = 0, fewer = 0, measured = 0;
    for (const auto& file : files)
    {
        TrackAnalysis a;
        Measured m;
        std::string error;
        if (!analyseTrack (file, a, error, 1, weights) || !measure (file, m, error))
        {
            std::printf ("%-30s %s\n", file.filename().c_str(), error.c_str());
            continue;
        }
        ++measured;
        std::vector<double> prefix (m.power.size() + 1, 0.0);
        for (size_t i = 0; i < m.power.size(); ++i)
            prefix[i + 1] = prefix[i] + m.power[i];
        const long len = std::lround (section / blockSeconds);
        auto windowLoudness = [&] (double start)
        {
            const long a0 = std::lround (start / blockSeconds);
            return loudnessOf (prefix, a0, a0 + len);
        };
        std::vector<double> windows;
        for (double t = 0; t + section <= m.duration + 1e-9; t += windowStepSeconds)
            windows.push_back (windowLoudness (t));
        if (windows.empty())
            windows.push_back (windowLoudness (0));
        std::sort (windows.begin(), windows.end());
        const double fade = fadeStartOf (prefix, m.integrated, drop);

        const auto c = a.candidates (section, weights);
        const double top = c.empty() ? 0.0 : c[0];
        const double topLu = windowLoudness (top);
        const double pct = percentileOf (windows, topLu);
        const bool reaches = top + section > fade + 1e-6;
        percentiles.push_back (pct);
        topTenth += pct >= 90.0 ? 1 : 0;
        intoFade += reaches ? 1 : 0;
        fewer += c.size() < 3 ? 1 : 0;
        std::string name = file.filename().string();
        if (name.size() > 30)
            name = name.substr (0, 27) + "...";
        std::printf ("%-30s %6.1f %6.1f %6.1f %6.1f %7.1f %6.1f %5.0f %5s ",
                     name.c_str(),
                     m.duration,
                     m.integrated,
                     m.duration - fade,
                     a.fade.exists() ? a.duration - a.fade.begin : 0.0,
                     top,
                     topLu,
                     pct,
                     reaches ? "YES" : "no");
        for (double x : c)
            std::printf (" %.1f/%.0f", x, percentileOf (windows, windowLoudness (x)));
        std::printf ("\n");
    }
    if (measured == 0)
        return 1;
    std::printf ("tracks %d  median percentile %.1f  in the loudest tenth %d  into the closing fade %d  "
                 "fewer than three candidates %d   (section %.0f s, fade = more than %.0f LU below the track)\n",
                 measured,
                 median (percentiles),
                 topTenth,
                 intoFade,
                 fewer,
                 section,
                 drop);
    return 0;
}
