#pragma once

#include "render/FileLevels.h"
#include "render/LimiterTally.h"
#include "render/LoudnessGain.h"
#include "render/Renderer.h"
#include "render/StretchLimiter.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace elvane::render
{
/** The last stage of a render: from the mixed demo to its WAV and MP3 files.

    Finds the overall gain (with the limiter on, the loudness target is reached through it, and it takes
    some of the loudness), writes both files from one limited stream, and measures the files as written, the
    way a listener's meter reads them. MP3 encoding adds peaks of its own, the more the brighter and denser
    the music; when the decoded MP3 reads over the ceiling it is made again from a stream limited that much
    lower (without the limiter: played that much softer), its level found again, so that the MP3 keeps the
    ceiling and the loudness as the WAV does. */
class DemoWriter
{
public:
    struct Input
    {
        FrameReader mix; ///< the mixed demo, interleaved stereo, safe to read from several threads
        long frames = 0;
        int sampleRate = 44100;
        OutputTarget target = OutputTarget::original;
        bool limiter = false;
        double mixLufs = -HUGE_VAL, mixPeakDb = -HUGE_VAL; ///< of the mix, before any gain
        int threads = 4;
        /** The first frame of each section, for what the limiter did to each (see RenderResult). */
        std::vector<long> sectionStarts;
    };
    using Progress = std::function<void (int percent, const std::string& msg)>;
    using Warning = std::function<void (const std::string& msg)>;

    DemoWriter (Input input, Progress progress, Warning warning);

    /** Writes the files named (an empty name is not written). result gets the gain and what the written
        files measure. */
    bool write (const DemoFiles& files, RenderResult& result, std::string& error) const;

private:
    /** What one pass over the mix makes: the gain before the limiter, the limiter's ceiling, and a gain after
        it (the one change the limited peaks follow exactly). */
    struct Stream
    {
        double gainDb = 0, ceilingDb = ceilingDbtp - limiterMarginDb, trimDb = 0;
    };

    /** How a pass over the mix makes the stream. */
    StretchOptions options (const Stream& stream) const;
    /** The stream's gain changed until its loudness reads `target` to within `tolerance`, or as close to it as
        the search came without more limiting than stays musical (see LevelSearch); lufs gets what the gain
        returned read. slope: what a first step assumes (LU per dB), and then the last slope found. */
    Stream levelled (Stream stream, double target, double tolerance, double& lufs, double& slope) const;
    bool seeksLevel() const;
    /** Says so when the files read (lufs) well under the YouTube level, and why: the limiter would pump, the
        level is never raised by more than maxBoostDb, or, without the limiter, the ceiling. */
    void warnShortOfTarget (double lufs, double gainDb) const;
    /** Writes the files named from one pass over the mix, its progress from one percentage to the other. */
    bool writeFiles (const Stream& stream,
                     const DemoFiles& files,
                     int fromPercent,
                     int toPercent,
                     const std::string& message,
                     std::string& error,
                     LimiterTally* tally = nullptr) const;
    /** Makes the MP3 again while its decoded true peak reads over the ceiling (or its loudness strays); the
        stream is the one it was made from, encodedLufs that stream's loudness where known. mp3 has what the
        MP3 measures, and gets what the last one does. */
    bool keepMp3Ceiling (Stream stream,
                         double encodedLufs,
                         double slope,
                         const DemoFiles& files,
                         FileLevels& mp3,
                         std::string& error) const;
    bool measure (const DemoFiles& files, FileLevels& wav, FileLevels& mp3, std::string& error) const;

    Input in;
    Progress progress;
    Warning warning;
};
} // namespace elvane::render
