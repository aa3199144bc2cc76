/*
 * Builds a test song from a seed as mono samples, together with the places where its sections,
 * choruses and ending begin. synthesiseSong first draws tempo, key, chords and a list of parts,
 * then trims that list or reshapes its end, and only then renders it part by part into one buffer.
 * Notes and drums are added on top of what the buffer holds, and a running time gives both the
 * sample positions and the reported section starts, so the two agree. The finished song can then
 * be asked whether a time hits a chorus and how far its ending has fallen.
 */
#include "audio_support/SongSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace elvane
{
namespace
{
struct Part
{
    // Not just a label: rendering compares it with "chorus" to record chorus starts and to place
    // crashes.
    std::string name;
    int bars;
    // Not owned. It points into the static progression tables of synthesiseSong, so copies of a
    // Part stay valid.
    const std::vector<int>* chords; // scale degrees, one per bar, cycled
    double gainDb;
    int drums;      // 0 none, 1 hats, 2 kick+snare, 3 full
    int brightness; // harmonics of the pad
    int lead;       // 0 none, 1 melody A, 2 melody B
    bool bass;
    int transpose = 0; // semitones above the song's key
};

// The endings other than the plain one draw from their own generator, so that a seed gives
// the same song up to its last chorus whichever way it ends.
struct Ending
{
    SongEnding kind = SongEnding::Cut;
    int fadeBars = 0;       // FadeOut: bars of the repeated chorus under the fade
    double slowing = 1.0;   // Decay: each beat of the last two bars this much longer than the one before
    double ringSeconds = 0; // Decay: how long the last chord sounds
    double ringDecay = 0;   // Decay: its amplitude falls by e in this many seconds
    double climaxDb = 0;    // how much louder the last chorus is than the others
};

// Draws every value in a fixed order whatever the kind is, so a seed has the same climax under a
// fade as under a decay. A new draw belongs at the end, or the values after it change for every
// seed.
Ending endingFor (uint32_t seed, SongEnding kind)
{
    std::mt19937 rng (seed * 40503u + 777u);
    auto uni = [&] (double a, double b) { return std::uniform_real_distribution<double> (a, b) (rng); };
    Ending e;
    e.kind = kind;
    e.fadeBars = uni (0, 1) < 0.5 ? 8 : 16;
    e.slowing = uni (1.04, 1.1);
    e.ringSeconds = uni (6, 10);
    e.ringDecay = uni (1.2, 2.5);
    e.climaxDb = uni (1, 2.5);
    return e;
}

// Equal temperament from A4: 69 gives 440 Hz, and each 12 more doubles it, so 81 gives 880 Hz.
double midiHz (double m) { return 440.0 * std::pow (2.0, (m - 69.0) / 12.0); }

// Semitones above the key root for the seven scale degrees; higher degrees wrap round and add 12
// per octave.
const int majorScale[7] = { 0, 2, 4, 5, 7, 9, 11 };

// notes of the triad on a scale degree (0-based), as semitones from the key root
std::vector<int> triad (int degree)
{
    std::vector<int> n;
    for (int k : { 0, 2, 4 })
    {
        // Degrees past the seventh carry into the next octave: degree 5 takes 5, 7 and 9, which
        // become 9, 12 and 16 semitones.
        const int d = degree + k;
        n.push_back (majorScale[d % 7] + 12 * (d / 7));
    }
    return n;
}
} // namespace

bool SynthSong::hitsChorus (double t) const
{
    // The window is half a bar either way, edges included; the tiny margin keeps rounding from
    // losing an exact edge. At 120 bpm a bar lasts 2 s, so a chorus at 30 s is hit from 29 to 31
    // s.
    for (double c : chorusStarts)
        if (std::fabs (t - c) <= 0.5 * barSeconds + 1e-9)
            return true;
    return false;
}

double SynthSong::endingDropDb (double t) const
{
    if (ending == SongEnding::Cut || t <= endingStart)
        return 0.0;
    // The ring's amplitude is exp(-s / ringDecay), which in dB is a straight line. With ringDecay
    // 2, the drop 2 s after the strike is about 8.7 dB.
    if (ending == SongEnding::Decay)
        return 20.0 * (t - endingStart) / (ringDecay * std::log (10.0));
    // The fade is linear in amplitude, so halfway through it is about 6 dB down. The floors avoid
    // dividing by zero and taking the log of zero, and limit the drop to 120 dB.
    const double left = 1.0 - (t - endingStart) / std::max (1e-9, duration() - endingStart);
    return -20.0 * std::log10 (std::max (1e-6, left));
}

SynthSong synthesiseSong (uint32_t seed, int rate, const SongShape& shape)
{
    // Arrangement, timing jitter and drum noise share this generator, so adding, removing or
    // reordering a draw changes everything drawn after it. The standard fixes the engine's numbers
    // but not those of the distributions, so another standard library may give another song for
    // the same seed.
    std::mt19937 rng (seed * 2654435761u + 12345u);
    auto uni = [&] (double a, double b) { return std::uniform_real_distribution<double> (a, b) (rng); };
    auto pick = [&] (int n) { return std::uniform_int_distribution<int> (0, n - 1) (rng); };
    auto chance = [&] (double p) { return uni (0, 1) < p; };

    SynthSong song;
    song.sampleRate = rate;
    song.bpm = std::round (uni (shape.minBpm, shape.maxBpm));
    const double beat = 60.0 / song.bpm;
    song.barSeconds = 4 * beat;
    const int key = 48 + pick (12); // pad register root

    static const std::vector<std::vector<int>> verseProgs = {
        { 0, 5, 3, 4 }, { 0, 3, 0, 4 }, { 5, 3, 0, 4 }, { 0, 4, 5, 3 }, { 1, 4, 0, 0 }
    };
    static const std::vector<std::vector<int>> chorusProgs = {
        { 3, 4, 2, 5 }, { 5, 3, 0, 4 }, { 3, 0, 4, 5 }, { 0, 4, 5, 3 }, { 3, 4, 0, 0 }
    };
    static const std::vector<std::vector<int>> bridgeProgs = { { 1, 2, 3, 4 }, { 5, 2, 3, 3 }, { 2, 5, 1, 4 } };
    const auto& verse = verseProgs[(size_t) pick ((int) verseProgs.size())];
    const std::vector<int>* chorus = &chorusProgs[(size_t) pick ((int) chorusProgs.size())];
    // Two progressions stand in both lists. When the draws coincide the chorus falls back to the
    // first chorus entry, which no verse uses.
    if (*chorus == verse)
        chorus = &chorusProgs[0] == chorus ? &chorusProgs[1] : &chorusProgs[0];
    const bool hard = shape.hard;
    // Comparing hard first means that a normal song makes no draw here; the same holds for the
    // other hard-only choices.
    if (hard && chance (0.15))
        chorus = &verse; // the same chords, lifted only by the arrangement
    const auto& bridge = bridgeProgs[(size_t) pick ((int) bridgeProgs.size())];

    // In dB, as are the gains below. Verses lie between -16 and -12, and a lift of 4 puts the
    // choruses of a -14 verse at -10.
    const double lift = hard ? uni (1.5, 4.0) : uni (2.5, 7.0); // how much louder the choruses are
    const bool crashes = !hard || chance (0.5);
    const int verseDrums = hard && chance (0.3) ? 3 : 2;
    const int chorusBrightness = hard ? 4 + pick (4) : 7;
    auto jitter = [&] { return hard ? uni (-0.008, 0.008) : 0.0; };
    const double verseGain = -14.0 + uni (-2, 2);
    const double chorusGain = verseGain + lift;
    const bool introOnChorusChords = chance (0.3);

    std::vector<Part> plan;
    plan.push_back ({ "intro",
                      chance (0.5) ? 4 : 8,
                      introOnChorusChords ? chorus : &verse,
                      verseGain - uni (2, 6),
                      hard && chance (0.3) ? 2 : (chance (0.5) ? 1 : 0),
                      3,
                      0,
                      chance (0.4) });
    // Drawn anew at each call, so the two verses may differ in length.
    auto verseBars = [&] { return hard ? 8 + 4 * pick (3) : (chance (0.5) ? 8 : 16); };
    const bool withPre = chance (0.6);
    plan.push_back ({ "verse", verseBars(), &verse, verseGain, verseDrums, 3, 1, true });
    if (withPre)
        plan.push_back ({ "pre", 4, &bridge, verseGain + lift * 0.4, 2, 4, 1, true });
    plan.push_back ({ "chorus", 8, chorus, chorusGain, 3, chorusBrightness, 2, true });
    plan.push_back ({ "verse", verseBars(), &verse, verseGain, verseDrums, 3, 1, true });
    if (withPre)
        plan.push_back ({ "pre", 4, &bridge, verseGain + lift * 0.4, 2, 4, 1, true });
    plan.push_back ({ "chorus", 8, chorus, chorusGain, 3, chorusBrightness, 2, true });
    if (chance (0.6))
        plan.push_back ({ "bridge", 8, &bridge, verseGain + uni (-3, 1), chance (0.5) ? 1 : 2, 4, 0, true });
    plan.push_back ({ "chorus", chance (0.5) ? 8 : 16, chorus, chorusGain + uni (0, 1), 3, chorusBrightness, 2, true });
    plan.push_back ({ "outro", chance (0.5) ? 4 : 8, &verse, verseGain - 3, 1, 3, 0, false });

    // melodies: one note per eighth (or rest), in scale degrees over two octaves
    std::vector<int> melodyA (16), melodyB (16);
    // Each melody is two bars of eight eighths, with -1 for a rest. The chorus melody starts four
    // degrees higher and rests less often, which helps the choruses stand out.
    for (auto& m : melodyA)
        m = chance (0.45) ? -1 : pick (7);
    for (auto& m : melodyB)
        m = chance (0.15) ? -1 : 4 + pick (7);

    double total = 0;
    size_t keep = 0;
    // Keeps whole sections from the front and stops at the first that doesn't fit, even if a later
    // one would. If the intro is already too long the plan becomes empty, and so does the song.
    for (const auto& p : plan)
    {
        const double len = p.bars * song.barSeconds;
        if (shape.maxSeconds > 0 && total + len > shape.maxSeconds)
            break;
        total += len;
        ++keep;
    }
    // A shortened plan is forced to a Cut ending, so the code below that removes the outro and
    // changes the last chorus can count on both being there.
    const bool whole = keep == plan.size();
    plan.resize (keep);
    const Ending ending = endingFor (seed, whole ? shape.ending : SongEnding::Cut);
    if (ending.kind != SongEnding::Cut)
    {
        // the outro makes way for a climax: the last chorus louder (and a step up before a fade)
        plan.pop_back();
        Part& last = plan.back();
        last.gainDb += ending.climaxDb;
        if (ending.kind == SongEnding::FadeOut)
        {
            last.transpose = 2;
            // Copied after the gain and transposition are set, so chorus and fade match. Adding to
            // the plan may move its elements, so the reference to the last part must not be used
            // after that.
            Part fade = last;
            // The new name keeps this repeat out of chorusStarts and gives it no crash.
            fade.name = "fade";
            fade.bars = ending.fadeBars;
            plan.push_back (fade);
        }
    }
    // Decay: a cadence of two bars that slows beat by beat, then the tonic rings out
    std::vector<double> cadenceBeats;
    // The slowing compounds: with beats of 0.5 s and a factor of 1.05, the first lasts 0.525 s and
    // the eighth about 0.74 s.
    if (ending.kind == SongEnding::Decay)
        for (int q = 1; q <= 8; ++q)
            cadenceBeats.push_back (beat * std::pow (ending.slowing, q));
    // Counted again because the ending may have removed or added parts since the first sum.
    total = 0;
    for (const auto& p : plan)
        total += p.bars * song.barSeconds;
    for (double b : cadenceBeats)
        total += b;
    if (ending.kind == SongEnding::Decay)
        total += ending.ringSeconds;
    // The spare half second gives rounding and drum tails room; it is cut off once everything is
    // rendered.
    const auto frames = (size_t) std::ceil (total * rate) + (size_t) rate / 2;
    std::vector<float> x (frames, 0.0f);
    std::normal_distribution<float> noise (0.0f, 1.0f);

    // one wavetable per harmonic count (odd-only tables stored under negative counts)
    constexpr int tableSize = 4096;
    // A map keeps its elements in place when others are added, so a table reference stays good
    // while more tables are built.
    std::map<int, std::vector<float>> tables;
    auto tableFor = [&] (int harmonics, bool oddOnly) -> const std::vector<float>&
    {
        const int key = oddOnly ? -harmonics : harmonics;
        auto& t = tables[key];
        if (t.empty())
        {
            // One point more than a cycle, equal to the first, so interpolating from the last
            // position can read its neighbour.
            t.resize (tableSize + 1);
            for (int i = 0; i <= tableSize; ++i)
            {
                double v = 0;
                for (int h = 1; h <= harmonics; ++h)
                    if (!oddOnly || h % 2 == 1)
                        v += std::sin (2.0 * M_PI * h * i / tableSize) / h;
                t[(size_t) i] = (float) v;
            }
        }
        return t;
    };
    auto addNote =
        [&] (double t0, double dur, double hz, double amp, int harmonics, double attack, double decay, bool oddOnly)
    {
        // Keeps harmonics below 0.45 of the sample rate so that they don't alias. At 22050 Hz the
        // limit is about 9922 Hz, so a 2000 Hz note gets at most 4.
        const int usable = std::max (1, std::min (harmonics, (int) (rate * 0.45 / hz)));
        const auto& table = tableFor (usable, oddOnly);
        // Jitter can put the first notes slightly before zero, and a negative time must not be
        // converted to an unsigned index.
        const auto a = (size_t) std::max (0.0, t0 * rate);
        const auto n = (size_t) (dur * rate);
        const double step = hz * tableSize / rate;
        // Multiplying by this once per sample brings the envelope down to 1/e after decay seconds.
        const double fall = std::exp (-1.0 / (decay * rate));
        double phase = 0, env = 1.0;
        for (size_t i = 0; i < n && a + i < x.size(); ++i)
        {
            const double t = (double) i / rate;
            double e = env * std::min (1.0, t / attack);
            env *= fall;
            const double rel = dur - t;
            // The last 30 ms ramp down to zero, since a note cut off at full level would click.
            if (rel < 0.03)
                e *= rel / 0.03;
            const auto k = (size_t) phase;
            const double f = phase - (double) k;
            const double v = table[k] + f * (table[k + 1] - table[k]);
            x[a + i] += (float) (amp * e * v);
            phase += step;
            if (phase >= tableSize)
                phase -= tableSize;
        }
    };
    auto kick = [&] (double t0, double amp)
    {
        const auto a = (size_t) std::max (0.0, t0 * rate);
        double phase = 0;
        for (size_t i = 0; i < (size_t) (0.3 * rate) && a + i < x.size(); ++i)
        {
            const double t = (double) i / rate;
            // The pitch falls from 135 Hz towards 45 Hz. Summing the phase sample by sample keeps
            // the wave continuous while the frequency moves.
            phase += 2.0 * M_PI * (45.0 + 90.0 * std::exp (-t / 0.03)) / rate;
            x[a + i] += (float) (amp * std::exp (-t / 0.12) * std::sin (phase));
        }
    };
    auto hit = [&] (double t0, double amp, double decay, bool high)
    {
        const auto a = (size_t) std::max (0.0, t0 * rate);
        float prev = 0;
        // Six decay times, by which the noise is down to about a quarter of a percent. Every
        // sample takes a noise value from the shared generator, so a hit's length also affects
        // later jitter.
        for (size_t i = 0; i < (size_t) (decay * 6 * rate) && a + i < x.size(); ++i)
        {
            const double t = (double) i / rate;
            const float w = noise (rng);
            const float v = high ? w - prev : w; // a first difference tilts the noise upwards
            prev = w;
            double s = v * std::exp (-t / decay);
            if (!high)
                s += 0.5 * std::sin (2.0 * M_PI * 185.0 * t) * std::exp (-t / 0.08);
            x[a + i] += (float) (amp * s);
        }
    };

    double t = 0;
    for (const auto& p : plan)
    {
        song.sections.push_back ({ p.name, t, p.bars });
        if (p.name == "chorus")
            song.chorusStarts.push_back (t);
        const double g = std::pow (10.0, p.gainDb / 20.0);
        const int root = key + p.transpose;
        for (int bar = 0; bar < p.bars; ++bar)
        {
            const double b0 = t + bar * song.barSeconds;
            const int degree = (*p.chords)[(size_t) bar % p.chords->size()];
            const auto notes = triad (degree);
            // pad: the chord held for the bar
            for (int nn : notes)
                addNote (b0, song.barSeconds, midiHz (root + nn), g * 0.35, p.brightness, 0.04, 6.0, false);
            if (p.bass)
                for (int q = 0; q < 4; ++q)
                    addNote (b0 + q * beat, beat * 0.9, midiHz (root - 12 + notes[0]), g * 0.6, 2, 0.005, 0.5, false);
            if (p.lead > 0)
            {
                const auto& mel = p.lead == 1 ? melodyA : melodyB;
                for (int e = 0; e < 8; ++e)
                {
                    // The melody repeats every two bars: odd bars read entries 8 to 15, so bar 3,
                    // eighth 2 reads entry 10.
                    const int m = mel[(size_t) ((bar % 2) * 8 + e)];
                    if (m < 0)
                        continue;
                    const int semis = majorScale[m % 7] + 12 * (m / 7);
                    addNote (b0 + e * beat / 2 + jitter(),
                             beat / 2 * 0.9,
                             midiHz (root + 12 + semis),
                             g * (p.lead == 2 ? 0.3 : 0.22),
                             5,
                             0.01,
                             0.4,
                             true);
                }
            }
            for (int q = 0; q < 4; ++q)
            {
                const double bt = b0 + q * beat;
                if (p.drums >= 1)
                {
                    hit (bt + jitter(), g * 0.12, 0.03, true);
                    hit (bt + beat / 2 + jitter(), g * 0.08, 0.03, true);
                }
                if (p.drums >= 2)
                {
                    // At level 2 the kick falls on beats 1 and 3, at level 3 on all four; the
                    // snare takes 2 and 4 in both.
                    if (q == 0 || q == 2 || p.drums >= 3)
                        kick (bt + jitter(), g * 1.1);
                    if (q == 1 || q == 3)
                        hit (bt + jitter(), g * 0.45, 0.07, false);
                }
            }
            if (p.drums >= 3 && bar == 0 && crashes && p.name == "chorus")
                hit (b0, g * 0.5, 0.4, true); // crash on the entry
        }
        t += p.bars * song.barSeconds;
    }
    song.ending = ending.kind;
    song.ringDecay = ending.ringDecay;
    song.endingStart = t;
    if (ending.kind == SongEnding::FadeOut)
    {
        // the repeated chorus fades in amplitude to silence over its bars
        song.endingStart = song.sections.back().start;
        // The gain runs in a straight line from 1 to almost 0 at the song's end, the same line
        // that endingDropDb works from.
        const auto a = (size_t) (song.endingStart * rate), e = std::min (x.size(), (size_t) (t * rate));
        for (size_t i = a; i < e; ++i)
            x[i] *= (float) (1.0 - (double) (i - a) / (double) (e - a));
    }
    if (ending.kind == SongEnding::Decay)
    {
        const Part& last = plan.back();
        const double g = std::pow (10.0, last.gainDb / 20.0);
        const int root = key + last.transpose;
        size_t q = 0;
        for (int degree : { 3, 4 }) // IV then V, a beat slower each time
        {
            song.sections.push_back ({ "cadence", t, 1 });
            const auto notes = triad (degree);
            // q runs on across both bars, so the second chord continues the slowing where the
            // first left off.
            for (int k = 0; k < 4; ++k, ++q)
            {
                const double b = cadenceBeats[q];
                for (int nn : notes)
                    addNote (t, b, midiHz (root + nn), g * 0.35, last.brightness, 0.02, 6.0, false);
                addNote (t, b * 0.9, midiHz (root - 12 + notes[0]), g * 0.6, 2, 0.005, 0.5, false);
                kick (t, g * 1.1);
                if (k % 2 == 1)
                    hit (t, g * 0.45, 0.07, false);
                t += b;
            }
        }
        // the tonic struck once by everyone, ringing out as a hall would carry it
        song.endingStart = t;
        song.sections.push_back ({ "ring", t, 0 });
        const auto notes = triad (0);
        for (int nn : notes)
            addNote (
                t, ending.ringSeconds, midiHz (root + nn), g * 0.5, last.brightness, 0.01, ending.ringDecay, false);
        addNote (t, ending.ringSeconds, midiHz (root - 12), g * 0.8, 2, 0.005, ending.ringDecay, false);
        kick (t, g * 1.1);
        hit (t, g * 0.5, 0.8, true);
        t += ending.ringSeconds;
    }
    // Drops the spare room and any drum tail in it, so duration() matches the end of the last
    // section to within a sample.
    x.resize ((size_t) (t * rate));

    // keep it clear of clipping
    float peak = 0;
    for (float v : x)
        peak = std::max (peak, std::fabs (v));
    // One factor for the whole song keeps the level differences between sections. It only turns
    // down: a peak of 1.9 halves everything, while a quieter song is left as it is.
    if (peak > 0.95f)
        for (auto& v : x)
            v *= 0.95f / peak;
    song.mono = std::move (x);
    return song;
}
} // namespace elvane
