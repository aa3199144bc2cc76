#pragma once

#include "video/AudioStream.h"

#include <memory>
#include <string>
#include <vector>

namespace elvane::video
{
/** One piece of a source file placed on the video's time line. */
struct Clip
{
    std::string path;
    double srcStart = 0;            // seconds into the file
    double length = 0;              // seconds
    double at = 0;                  // where it starts in the video
    double fadeIn = 0, fadeOut = 0; // seconds, equal-power curves
    double gain = 1;
    /** Straight-line fades, for handing the same music over from one clip to the next: their sum stays level. */
    bool linearFadeIn = false, linearFadeOut = false;
};

/** The gain that brings the sound of `path` just before `at` to the level of `reference` just before
    `referenceAt` (their loudness over the last `seconds`); 1 when either can't be read or is silent. */
double
matchingGain (const std::string& reference, double referenceAt, const std::string& path, double at, double seconds);

/** One gain from two levels (root mean square): 1 when either is too quiet to tell. */
double gainBetween (double referenceRms, double rms);

/** The video's sound: clips mixed on one time line, read front to back in blocks (memory stays flat). */
class AudioProgram
{
public:
    AudioProgram (std::vector<Clip> clips, double totalSec);

    double length() const { return total; }
    long long lengthFrames() const;

    /** Starts reading at that second instead of the beginning (before the first read only). */
    void seek (double seconds);

    /** Mixes the next frames stereo frames (interleaved) into out, which it resizes. Reads must be in order. */
    void next (int frames, std::vector<float>& out);

    /** Problems met while reading (a clip that could not be opened); taken out when read. */
    std::vector<std::string> takeWarnings();

private:
    struct Open
    {
        std::unique_ptr<AudioStream> stream;
        bool tried = false;
        bool failed = false;
    };
    std::vector<Clip> clips;
    std::vector<Open> open;
    double total = 0;
    long long position = 0;
    std::vector<std::string> warnings;
    std::vector<float> scratch;
};
} // namespace elvane::video
