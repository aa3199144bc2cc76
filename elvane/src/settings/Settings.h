#pragma once

#include "render/FadeCurve.h"
#include "render/LoudnessGain.h"
#include "video/VideoSettings.h"

#include <string>
#include <vector>

namespace elvane
{
/** One entry of the configuration's track list, as every stage reads it. */
struct TrackSetting
{
    int listNumber = 0; ///< 1-based place in the whole list (skipped tracks count)
    std::string file;   ///< the file's name inside the source folder
    std::string title, artist;
    std::vector<double> candidates;
    double start = -1; ///< the start in force: the hand-set `start`, else the picked candidate; below 0 for none
    double introSec = 0;
    bool skip = false;
    bool autoPick = true;
    /** False when `file` cannot name a file of the source folder (a path, "..", empty): the track is never
        read, whatever lies at that path. */
    bool plainName = true;

    /** The title, or the file name without its extension when there is none. */
    std::string shownTitle() const;
};

/** The album-wide audio choices. */
struct AudioChoices
{
    double segSec = 30, fadeSec = 2.5, firstFadeSec = 0.5;
    render::Curve curve = render::Curve::Log;
    bool bassSwap = false;
    render::LevelMode levelMode = render::LevelMode::Preserve;
    bool limiter = false;
    render::OutputTarget target = render::OutputTarget::Original;
    bool naturalEnding = false;
    std::string nameOrder; ///< "artist_first", "title_first", or "" (the tool's own reading)
};

/** The intro and outro screens of an Elvane video. */
struct CardSettings
{
    bool introBumper = true, introTitle = true;
    std::string introTransition = "auto", logoTint = "none", logoMotion = "fade", logoMotionLockup = "stacked";
    std::vector<std::string> collabLogos;
    bool outroTracklist = true, outroCredits = true, outroRelease = true, outroBumper = true, qr = true, savePng = true;
    std::string outroTransition = "auto", outroAudio = "long_fade";
    double endScreenSec = 0;
};

/** The YouTube text fields, as typed. */
struct YoutubeFields
{
    std::string event, links, about, credits, tags;
};

/** A whole configuration read once, with every absent or unusable value replaced by its default.
    The stages take this instead of the raw JSON, so a hand-edited or damaged configuration can only
    ever fall back to defaults, never stop a command with a type error. */
struct Settings
{
    bool single = false;
    std::string album; ///< the configuration's album name, trimmed; "" when not given
    std::vector<TrackSetting> tracks;
    std::vector<std::string> exclude;
    AudioChoices audio;
    video::VideoSettings video;
    CardSettings cards;
    YoutubeFields youtube;

    /** What had to be replaced by a default, one user-facing line each. */
    std::vector<std::string> warnings;

    /** The artist named for the whole album: `video.artist` when given, else the one artist of the tracks
        that play, "Various Artists" when they differ, "" when none is known. */
    std::string albumArtist() const;
};
} // namespace elvane
