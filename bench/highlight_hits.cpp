// Hit rate of the highlight finder on synthesised songs of known structure: the share of
// songs whose top candidate (and one of the top three) lies within half a bar of a chorus start,
// and how many top candidates' sections run into the song's closing fade or last chord's decay:
// end where it has fallen more than 3 dB, or end more than a crossfade (2.5 s) past its start.
// Usage: highlight_hits [songs=100] [first-seed=1] [-v|-q] [min-bpm=80] [max-bpm=150] [hard|plain]
//                       [cut|fade|decay] [weight=value...]   (StructureWeights names)
#include "analysis/TrackAnalysis.h"
#include "audio_support/SongSynth.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace elvane;

namespace
{
constexpr double sectionSeconds = 30.0;
// A section runs into the ending when it ends where the ending has fallen by more than this
// (the first dB of a slow fade are no quieter than the music's own swell), or further past the
// ending's start than a crossfade into the next section (the tool's default).
constexpr double endingDropDb = 3.0;
constexpr double crossfadeSeconds = 2.5;

SongEnding endingNamed (const char* name)
{
    if (std::strcmp (name, "fade") == 0)
        return SongEnding::FadeOut;
    if (std::strcmp (name, "decay") == 0)
        return SongEnding::Decay;
    return SongEnding::Cut;
}
} // namespace

int main (int argc, char** argv)
{
    const int songs = argc > 1 ? std::atoi (argv[1]) : 100;
    const int first = argc > 2 ? std::atoi (argv[2]) : 1;
    const bool verbose = argc > 3 && std::strcmp (argv[3], "-v") == 0;
    SongShape shape;
    shape.minBpm = argc > 4 ? std::atof (argv[4]) : 80;
    shape.maxBpm = argc > 5 ? std::atof (argv[5]) : 150;
    shape.hard = argc > 6 && std::strcmp (argv[6], "hard") == 0;
    shape.ending = argc > 7 ? endingNamed (argv[7]) : SongEnding::Cut;
    StructureWeights weights;
    for (int i = 8; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const auto eq = arg.find ('=');
        if (eq == std::string::npos || !weights.set (arg.substr (0, eq), std::atof (arg.c_str() + eq + 1)))
        {
            std::fprintf (stderr, "no weight %s\n", arg.c_str());
            return 2;
        }
    }
    int top1 = 0, top3 = 0, intoEnding = 0, pastEnding = 0, fewer = 0;
    double audioSeconds = 0, analysisSeconds = 0;
    for (int s = first; s < first + songs; ++s)
    {
        const SynthSong song = synthesiseSong ((uint32_t) s, 22050, shape);
        const auto t0 = std::chrono::steady_clock::now();
        const TrackAnalysis a = analyseSamples (song.mono, weights);
        analysisSeconds += std::chrono::duration<double> (std::chrono::steady_clock::now() - t0).count();
        audioSeconds += song.duration();
        const auto c = a.candidates (sectionSeconds, weights);
        const bool h1 = !c.empty() && song.hitsChorus (c[0]);
        bool h3 = false;
        for (size_t i = 0; i < c.size() && i < 3; ++i)
            h3 = h3 || song.hitsChorus (c[i]);
        const double drop = c.empty() ? 0.0 : song.endingDropDb (c[0] + sectionSeconds);
        const bool late = drop > endingDropDb;
        const bool past = !c.empty() && c[0] + sectionSeconds > song.endingStart + crossfadeSeconds;
        top1 += h1;
        top3 += h3;
        intoEnding += late;
        pastEnding += past;
        fewer += c.size() < 3 ? 1 : 0;
        if (verbose || !h3 || late)
        {
            std::printf ("seed %d %s%s%s drop %.1f dB bpm %.0f (found %.1f) bar %.2f  choruses:",
                         s,
                         h1 ? "HIT1" : "miss",
                         h3 ? "/HIT3" : "",
                         late ? " INTO-ENDING" : "",
                         drop,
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
            std::printf ("  ending@%.1f of %.1f", song.endingStart, song.duration());
            if (a.fade.exists())
                std::printf ("  fade found %.1f-%.1f", a.fade.begin, a.fade.quiet);
            std::printf ("\n");
        }
    }
    std::printf ("songs %d  top-1 %.1f%%  top-3 %.1f%%  top section into the ending %d (3 dB) %d (2.5 s)  fewer "
                 "than three candidates %d  analysis %.1fx real time (one thread)\n",
                 songs,
                 100.0 * top1 / songs,
                 100.0 * top3 / songs,
                 intoEnding,
                 pastEnding,
                 fewer,
                 audioSeconds / analysisSeconds);
    return 0;
}
