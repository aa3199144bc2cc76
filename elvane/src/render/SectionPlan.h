#pragma once

#include "render/BeatGrid.h"
#include "render/JoinPlan.h"
#include "settings/Settings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace elvane::render
{
/** One track as the planner sees it. */
struct TrackInput
{
    std::string file, title, artist;
    double duration = 0; ///< seconds; 0 or less when unknown (the track is left out)
    double start = -1;   ///< chosen start second; below 0 when none is known
    double introSec = 0; ///< intro before the start; only the first active track's counts
    bool skip = false;
    bool missing = false;   ///< the file is not there
    bool outside = false;   ///< the name leads outside the source folder: never read
    bool handStart = false; ///< the start was set by hand
    TrackPulse pulse;       ///< its beats, as the analysis found them (none when not analysed)
    LevelTrack levels;      ///< its loudness over time, as the analysis measured it (none when not analysed)
};

struct PlanSettings
{
    double segSec = 30, fadeSec = 2.5, firstFadeSec = 0.5;
    bool naturalEnding = false;
    protocol::BeatMatch beatMatch = protocol::values::beatMatch.fallback;
    Curve curve = protocol::values::curve.fallback; ///< the crossfades' shape, for the level they hold
};

/** One track's part of the demo. Every section is heard at full level from `start` for `sectionSec`;
    its lead-in before the start and its tail after are the fade zones, shared with its neighbours. */
struct Section
{
    size_t track = 0;      ///< index into the tracks given to the planner
    int number = 0;        ///< 1-based place among the active tracks
    double start = 0;      ///< the start actually used (seconds in the track)
    double sectionSec = 0; ///< full-level length after the start
    double srcBegin = 0;   ///< first second of the track that is played
    double srcEnd = 0;     ///< end of what is played
    double demoBegin = 0;  ///< where srcBegin sits in the demo
    double fadeIn = 0;     ///< length of the fade at the beginning
    double fadeOut = 0;    ///< length of the fade at the end
    bool joinIn = false;   ///< the fade-in is a crossfade with the previous section
    bool joinOut = false;  ///< the fade-out is a crossfade with the next section
    double chapter = 0;    ///< demo time of this track's change (middle of its incoming crossfade)
    /** Seconds of the track played per second of demo over the fade-in: its tempo brought to the outgoing
        track's. After the fade-in it glides back to 1 over rampSec. */
    double speed = 1;
    double rampSec = 0;

    /** Seconds of demo the section lasts. */
    double length() const { return srcEnd - srcBegin - stretchExtra(); }
    double demoEnd() const { return demoBegin + length(); }
    /** Seconds of the track more than of demo that the tempo change plays. */
    double stretchExtra() const { return (speed - 1) * (fadeIn + rampSec / 2); }
    /** The second of the track heard `offset` seconds of demo after the section begins. */
    double sourceAt (double offset) const;
    /** The demo offset where the speed is 1 again, and stays so. */
    double steadyFrom() const { return speed == 1 ? 0.0 : fadeIn + rampSec; }
};

struct Plan
{
    std::vector<Section> sections;
    /** One per join, between sections i and i + 1. */
    std::vector<Join> joins;
    double length = 0; ///< seconds of demo
    std::vector<std::string> warnings;
    std::string error; ///< not empty: nothing can be rendered
};

/** Shortest section kept when a start lies so close to a track's end that the section has to be cut short. */
constexpr double minSectionSec = 10.0;
/** Fade-out of the last section when the ending is "fade" (at least the crossfade length). */
constexpr double endingFadeSec = 3.0;

/** Lays the active tracks out on the demo's timeline. */
Plan planSections (const std::vector<TrackInput>& tracks, const PlanSettings& settings);

/** The planner's part of the audio choices. */
PlanSettings planSettings (const AudioChoices& audio);

/** The planner's view of the track list: files are looked up in folder to mark missing ones and those that
    lead out of it; durations are left for the caller to fill in from the files. */
std::vector<TrackInput> trackInputs (const std::vector<TrackSetting>& tracks, const std::filesystem::path& folder);

/** Gives the tracks that play their beats and levels from the work folder's analyses (those of files
    unchanged since they were analysed); a track without one keeps none, and its joins stay as planned. */
void addAnalyses (std::vector<TrackInput>& tracks,
                  const std::filesystem::path& folder,
                  const std::filesystem::path& analysisCache);
} // namespace elvane::render
