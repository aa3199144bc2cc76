#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace elvane
{
/** How a song ends: on the outro's last bar, with its last chorus lifted a step and repeated
    into a fade to silence, or slowing down into a last chord that rings out. */
enum class SongEnding
{
    Cut,
    FadeOut,
    Decay
};

/** A synthesised song of known structure (intro, verses, pre-choruses, louder repeated
    choruses, bridge, outro) for measuring the highlight finder and for test fixtures. */
struct SynthSong
{
    int sampleRate = 22050;
    std::vector<float> mono;
    double bpm = 120;
    double barSeconds = 2;
    struct Section
    {
        std::string name; // "intro", "verse", "pre", "chorus", "bridge", "outro"
        double start = 0;
        int bars = 0;
    };
    std::vector<Section> sections;
    std::vector<double> chorusStarts;
    SongEnding ending = SongEnding::Cut;
    /** Where the closing fade-out or the last chord's decay begins; the duration when the song stops. */
    double endingStart = 0;
    double ringDecay = 0; // Decay: seconds in which the last chord's amplitude falls by e

    double duration() const { return (double) mono.size() / sampleRate; }
    /** True when t lies within half a bar of a chorus start. */
    bool hitsChorus (double t) const;
    /** How far below its start the ending has fallen at t, in dB (0 before it). */
    double endingDropDb (double t) const;
};

struct SongShape
{
    double minBpm = 80, maxBpm = 150;
    /** 0 = a full song of two to four minutes; otherwise as many sections as fit. */
    double maxSeconds = 0;
    /** Harder songs: smaller lifts, drums in intros and verses, choruses that may share the
        verse's chords, no crash on every entry, loose timing. */
    bool hard = false;
    /** Any ending but Cut needs the whole song (maxSeconds 0). */
    SongEnding ending = SongEnding::Cut;
};

/** The song of a seed: tempo, key, progressions, arrangement and levels vary with it. */
SynthSong synthesiseSong (uint32_t seed, int sampleRate = 22050, const SongShape& shape = {});
} // namespace elvane
