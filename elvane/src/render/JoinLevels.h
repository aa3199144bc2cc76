#pragma once

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace elvane::render
{
/** The short-term loudness (EBU R128, three seconds) of the music on either side of a join and the lowest it
    falls to across it, in LUFS. */
struct JoinLevel
{
    double before = -HUGE_VAL; ///< the three seconds before the crossfade begins
    double after = -HUGE_VAL;  ///< the three seconds after it ends
    double lowest = -HUGE_VAL; ///< the lowest of every three seconds that take in some of the crossfade

    /** How far (LU, 0 or below) the join falls below the lower of the music around it. */
    double sag() const;
};

/** Measures each join of a demo as the mix streams past (libebur128): only the seconds around the joins are
    metered. */
class JoinLevels
{
public:
    /** `crossfades`: for each join, the demo frames where its crossfade begins and ends. */
    JoinLevels (int sampleRate, std::vector<std::pair<long, long>> crossfades);
    ~JoinLevels();
    JoinLevels (const JoinLevels&) = delete;
    JoinLevels& operator= (const JoinLevels&) = delete;

    /** The next `count` interleaved stereo frames of the mix (the first call gives frame 0). */
    void add (const float* frames, long count);
    std::vector<JoinLevel> result() const;

private:
    struct Meter;
    int rate;
    long position = 0;
    std::vector<std::unique_ptr<Meter>> meters;
};
} // namespace elvane::render
