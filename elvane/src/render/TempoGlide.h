#pragma once

#include "render/SectionPlan.h"

#include <filesystem>
#include <string>
#include <vector>

namespace elvane::render
{
/** Decodes `frames` stereo frames of a section from its frame `from` on, at `rate`, with the section's tempo
    change (Section::speed and rampSec) played: the time-stretcher (Rubber Band's finer engine) follows the
    section's time map from its first frame to a little past the end of the glide back, and from there the
    track's own audio carries on, put in step with what the stretcher made. A section at speed 1 is decoded as
    it is. False with a message when the file can't be read. */
bool decodeGliding (const std::filesystem::path& file,
                    const Section& section,
                    int rate,
                    long from,
                    long frames,
                    std::vector<float>& out,
                    std::string& error);

/** Demo seconds past the end of the glide at which the stretcher hands over to the track's own audio, and the
    seconds the two overlap there. */
constexpr double glideHandoverSec = 0.25, glideHandoverFadeSec = 0.02;
} // namespace elvane::render
