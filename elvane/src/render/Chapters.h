#pragma once

#include "core/Json.h"
#include "render/SectionPlan.h"

#include <string>
#include <vector>

namespace elvane::render
{
/** One track change of a demo or a video, as players list it: where it starts and ends (seconds) and
    which track it is. Unlike the YouTube lines these are exact and none is left out. */
struct Chapter
{
    int number = 0; ///< 1-based place among the tracks that play
    std::string title, artist;
    double start = 0, end = 0;
};

/** "NN. Title", the name a player shows for a chapter. */
std::string chapterName (const Chapter& chapter);

/** The demo's chapters: one per section, starting at its track change (the first at 0), each ending where
    the next starts and the last at `lengthSec`. */
std::vector<Chapter> demoChapters (const Plan& plan, const std::vector<TrackInput>& tracks, double lengthSec);

/** The same chapters moved later by `offsetSec` but for the first, which keeps starting at 0: the demo as it
    plays inside a video that opens with something before it, which is the first track's chapter too. */
std::vector<Chapter> shiftedChapters (std::vector<Chapter> chapters, double offsetSec, double lengthSec);

Json chaptersJson (const std::vector<Chapter>& chapters);
/** Reads what chaptersJson wrote; entries that are not objects are skipped. */
std::vector<Chapter> chaptersFromJson (const Json& list);
} // namespace elvane::render
