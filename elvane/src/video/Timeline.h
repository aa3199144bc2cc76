#pragma once

#include "render/Chapters.h"

#include <string>
#include <vector>

namespace elvane::video
{
struct TrackInfo
{
    int number = 0; // 1-based position among the tracks of the video
    std::string title, artist;
};

/** Which track is on screen when: the track changes of one video. */
struct Timeline
{
    struct Mark
    {
        double at = 0; // seconds into the video
        int track = 0; // index into tracks
    };
    std::vector<TrackInfo> tracks;
    std::vector<Mark> marks; // sorted by time
    double length = 0;

    /** Index of the mark in force at time t (0 before the first). */
    int markAt (double t) const;

    /** Time the current mark began and the time the next one begins (length when none). */
    void around (double t, double& since, double& until) const;

    /** The video's chapters, one per mark: the first from 0 (with whatever comes before its track, such as
        the intro cards), each to the next and the last to the end of the video. */
    std::vector<render::Chapter> chapters() const;

    /** Reads the demo's timestamp text ("m:ss NN. Title" or "h:mm:ss ..." lines) into marks. */
    static std::vector<double> parseTimestamps (const std::string& text);
};

/** Track text shown on screen settles this long after a change; stills are taken then. */
constexpr double settleSec = 1.2;

/** "m:ss" (minutes unlimited) of a length in seconds; "-" for negative or undefined values. */
std::string mmss (double seconds);
} // namespace elvane::video
