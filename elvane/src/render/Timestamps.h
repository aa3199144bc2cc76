#pragma once

#include "render/SectionPlan.h"

#include <string>
#include <vector>

namespace elvane::render
{
/** A demo time as "m:ss", or "h:mm:ss" from one hour on; whole seconds, rounded. */
std::string chapterClock (double seconds);

struct TimestampText
{
    std::string text; ///< one "m:ss NN. Title" line per track change, each ending in "\n"
    std::vector<std::string> warnings;
};

/** The chapter lines of a plan. The first line is at 0:00. A track change that would make a chapter shorter
    than YouTube's 10 seconds is left out (its time joins the chapter before), and fewer than three chapters
    is reported, because YouTube then shows no chapters. offsetSec shifts every line but the first (for
    a video that opens with something before the demo). */
TimestampText timestamps (const Plan& plan, const std::vector<TrackInput>& tracks, double offsetSec = 0);
} // namespace elvane::render
