// Hit rate of the highlight finder on synthesised songs of known structure: the share of
// songs whose top candidate (and one of the top three) lies within half a bar of a chorus start.
// Usage: highlight_hits [songs=100] [first-seed=1] [-v|-q] [min-bpm=80] [max-bpm=150] [hard]
#include "analysis/SongSynth.h"
#include "analysis/TrackAnalysis.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace elvane;

int main (int argc, char** argv)
{
    const int songs = argc > 1 ? std::atoi (argv[1]) : 100;
    const int first = argc > 2 ? std::atoi (argv[2]) : 1;
    const bool verbose = argc > 3 && std::strcmp (argv[3], "-v") == 0;
    SongShape shape;
    shape.minBpm = argc > 4 ? std::atof (argv[4]) : 80;
    shape.maxBpm = argc > 5 ? std::atof (argv[5]) : 150;
    shape.hard = argc > 6 && std::strcmp (argv[6], "hard") == 0;
    int top1 = 0, top3 = 0;
    double audioSeconds = 0, analysisSeconds = 0;
    for (int s = first; s < first + songs; ++s)
    {
        const SynthSong song = synthesiseSong ((uint32_t) s, 22050, shape);
        const auto t0 = std::chrono::steady_clock::now();
        const TrackAnalysis a = analyseSamples (song.mono);
        analysisSeconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();
        audioSeconds += song.duration();
        const auto c = a.candidates (30.0);
        const bool h1 = !c.empty() && song.hitsChorus (c[0]);
        bool h3 = false;
        for (size_t i = 0; i < c.size() && i < 3; ++i)
            h3 = h3 || song.hitsChorus (c[i]);
        top1 += h1;
        top3 += h3;
        if (verbose || !h3)
        {
            std::printf ("seed %d %s%s bpm %.0f (found %.1f) bar %.2f  choruses:",
                         s,
                         h1 ? "HIT1" : "miss",
                         h3 ? "/HIT3" : "",
                         song.bpm,
                         a.bpm,
                         song.barSeconds);
            for (double x : song.chorusStarts)
                std::printf (" %.2f", x);
            std::printf ("  candidates:");
            for (double x : c)
                std::printf (" %.2f", x);
            std::printf ("  sections:");
            for (const auto& sec : song.sections)
                std::printf (" %s@%.1f", sec.name.c_str(), sec.start);
            std::printf ("\n");
        }
    }
    std::printf ("songs %d  top-1 %.1f%%  top-3 %.1f%%  analysis %.1fx real time (one thread)\n",
                 songs,
                 100.0 * top1 / songs,
                 100.0 * top3 / songs,
                 audioSeconds / analysisSeconds);
    return 0;
}
