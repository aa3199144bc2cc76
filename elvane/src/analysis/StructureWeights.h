#pragma once

#include <string>

namespace elvane
{
/** How the highlight finder weighs what it hears. Scores are sums of z-scores over the song's
    bar starts, so a weight of 1 moves a start by one spread of that feature. The defaults are
    the tuned ones; the benchmarks change them by name to try others. */
struct StructureWeights
{
    // the score of a bar start
    double loudnessAfter = 1.3; // loudness of the bars that follow
    double repetition = 0.5;    // the same bars again elsewhere in the song
    double novelty = 0.2;       // a section boundary
    double rise = 0.6;          // louder than the two bars before
    double density = 0.6;       // spectral fullness of the bars that follow
    double riseCapDb = 12.0;    // a start after silence rises no further than this

    // an opening bar is rarely what a listener means by the song's highlight
    double openingSeconds = 10.0; // starts before this, or before openingShare of the song,
    double openingShare = 0.08;
    double openingPenalty = 1.5; // lose this much

    // the first entry of the best section stands for its later repeats when it is nearly as good
    double repeatSimilarity = 0.85;
    double repeatScoreGap = 0.6;

    // The closing fade or last decay: the final stretch whose loudness (over fadeWindowSeconds)
    // stays more than fadeDropDb below the track's level, reaching back to where the descent
    // into it began: the last moment within fadeLookBackSeconds before it that was within
    // fadeOnsetDb of the loudest moment there.
    double fadeWindowSeconds = 3.0;
    double fadeDropDb = 10.0;
    double fadeOnsetDb = 2.0;
    double fadeLookBackSeconds = 45.0;
    /** A section that runs into the closing fade loses up to this much, in step with how far
        into the descent it ends: all of it fadeRampSeconds in, or where the music turns quiet. */
    double fadePenalty = 4.0;
    double fadeRampSeconds = 4.0;
    /** The last seconds of a section are under the crossfade into the next: a section may end
        this far into the fade before it counts. */
    double fadeGraceSeconds = 1.0;

    /** Sets the weight of that name (the member's name); false when there is none. */
    bool set (const std::string& name, double value);
};
} // namespace elvane
