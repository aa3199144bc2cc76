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

/** The texts of the release information card, as typed (each may be empty: the card then works it out or
    leaves the line out). */
struct ReleaseTexts
{
    std::string event, price, spec, catalog, shop, qrUrl, releaseText, web;
};

/** The intro and outro screens of an Elvane video. Choices hold only their known values (an unknown one
    reads as its default); the asset paths are as the configuration names them. */
struct CardSettings
{
    bool introBumper = true, introTitle = true;
    std::string introTransition = "auto", logoTint = "none", logoMotion = "fade", logoMotionLockup = "stacked";
    std::vector<std::string> collabLogos;
    bool outroTracklist = true, outroCredits = true, outroRelease = true, outroBumper = true, qr = true, savePng = true;
    std::string outroTransition = "auto", outroAudio = "long_fade";
    double endScreenSec = 0;

    /** Where the label logo screens take their logo from: "vtro" (the default mark, animated by logoMotion),
        "image" (labelLogoImage), "motion" (logoMotionFile) or "corner" (the corner logo). When the
        configuration does not say, a motion file wins, then a custom corner logo, then the default mark. */
    std::string labelLogo = "vtro";
    std::string cardBg, labelLogoImage, logoMotionFile;
    ReleaseTexts release;
    std::string creditsText; ///< "Role: Name" lines; empty = the YouTube credits, else the track artists

    /** The transition in force for both the intro and the outro (the two are always written together). */
    const std::string& transition() const { return outroTransition; }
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
