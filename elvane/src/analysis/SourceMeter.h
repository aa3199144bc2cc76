#pragma once

#include "analysis/Loudness.h"
#include "audio/ClipCounter.h"
#include "audio/Oversampler.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace elvane
{
/** The levels of a track file as it plays, at its own rate and with its own channels (more than two mixed to
    stereo): what a render reports of each source. */
struct SourceLevel
{
    bool known = false;            ///< measured (an analysis made before these were kept has none)
    double lufs = -HUGE_VAL;       ///< integrated loudness (EBU R128)
    double truePeakDb = -HUGE_VAL; ///< dBTP, by the 8x interpolator the limiter steers by
    /** Runs of at least clipRunSamples samples in a row of a channel at full scale: the marks of a master
        clipped on its way to the file. */
    long long clipRuns = 0;
};

/** Measures a source as its decoded frames come, one or two channels at the file's own rate. The analysis
    feeds it the frames it decodes anyway, so the levels cost no decoding of their own. */
class SourceMeter
{
public:
    SourceMeter (int sampleRate, int channels);
    void add (const float* frames, long count);
    SourceLevel result();
    /** The loudness of what was added, for the analysis to follow the level by. */
    const Loudness& loudness() const { return loud; }

private:
    Loudness loud;
    TruePeakMeter peak;
    ClipCounter clips;
};

/** Decodes a whole file and measures it the same way, for a file no analysis has measured. */
bool measureSource (const std::filesystem::path& file, SourceLevel& out, std::string& error);
} // namespace elvane
