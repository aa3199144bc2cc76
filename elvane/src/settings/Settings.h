#pragma once

#include "protocol/ConfigSchema.h"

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
    double start = -1;      ///< the start in force: the hand-set `start`, else the picked candidate; below 0 for none
    bool handStart = false; ///< `start` was set by hand (not a candidate's)
    double introSec = 0;
    bool skip = protocol::defaults::skip;
    bool autoPick = protocol::defaults::autoPick;
    /** False when `file` cannot name a file of the source folder (a path, "..", empty): the track is never
        read, whatever lies at that path. */
    bool plainName = true;

    /** The title, or the file name without its extension when there is none. */
    std::string shownTitle() const;
};

/** The album-wide audio choices. */
struct AudioChoices
{
    double segSec = protocol::defaults::segSecAlbum, fadeSec = protocol::defaults::fadeSec,
           firstFadeSec = protocol::defaults::firstFadeSec;
    protocol::Curve curve = protocol::values::curve.fallback;
    bool bassSwap = protocol::defaults::bassSwap;
    protocol::BeatMatch beatMatch = protocol::values::beatMatch.fallback;
    protocol::LevelMode levelMode = protocol::values::loudnessMode.fallback;
    bool limiter = protocol::defaults::limiter;
    protocol::OutputTarget target = protocol::values::target.fallback;
    protocol::Ending ending = protocol::values::ending.fallback;
    protocol::NameOrder nameOrder = protocol::values::nameOrder.fallback;

    bool naturalEnding() const { return ending == protocol::Ending::natural; }
};

/** The `video` group of the configuration, with the defaults the app's panel shows. */
struct VideoSettings
{
    std::string album, artist, subtitle, date;
    protocol::VideoTemplate templ = protocol::values::videoTemplate.fallback;
    protocol::VideoFont font = protocol::values::videoFont.fallback;
    protocol::BandStyle style = protocol::values::videoStyle.fallback;
    protocol::Background background = protocol::values::videoBackground.fallback;
    protocol::LogoWindow logoBg = protocol::values::logoBg.fallback; ///< the window in force for the chosen template
    protocol::Aspect aspect = protocol::values::aspect.fallback;
    protocol::Resolution resolution = protocol::values::resolution.fallback;
    int fps = protocol::values::fps[0];
    std::string logo, bgLogo, cover;

    bool square() const { return aspect == protocol::Aspect::square; }
    int scale() const { return resolution == protocol::Resolution::uhd ? 2 : 1; }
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
    bool introBumper = protocol::defaults::card, introTitle = protocol::defaults::card;
    protocol::Transition introTransition = protocol::values::cardTransition.fallback;
    protocol::LogoTint logoTint = protocol::values::logoTint.fallback;
    protocol::LogoMotion logoMotion = protocol::values::logoMotion.fallback;
    protocol::LogoLockup logoMotionLockup = protocol::values::logoLockup.fallback;
    std::vector<std::string> collabLogos;
    bool outroTracklist = protocol::defaults::card, outroCredits = protocol::defaults::card,
         outroRelease = protocol::defaults::card, outroBumper = protocol::defaults::card, qr = protocol::defaults::card,
         savePng = protocol::defaults::card;
    protocol::Transition outroTransition = protocol::values::cardTransition.fallback;
    protocol::OutroAudio outroAudio = protocol::values::outroAudio.fallback;
    double endScreenSec = protocol::defaults::endScreenSec;

    /** Where the label logo screens take their logo from: the default mark (animated by logoMotion), the
        image labelLogoImage, the video logoMotionFile or the corner logo. When the configuration does not
        say, a motion file wins, then a custom corner logo, then the default mark. */
    protocol::LabelLogo labelLogo = protocol::values::labelLogo.fallback;
    std::string cardBg, labelLogoImage, logoMotionFile;
    ReleaseTexts release;
    std::string creditsText; ///< "Role: Name" lines; empty = the YouTube credits, else the track artists

    /** The transition in force for both the intro and the outro (the two are always written together). */
    protocol::Transition transition() const { return outroTransition; }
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
    VideoSettings video;
    CardSettings cards;
    YoutubeFields youtube;

    /** What had to be replaced by a default, one user-facing line each. */
    std::vector<std::string> warnings;

    /** The artist named for the whole album: `video.artist` when given, else the one artist of the tracks
        that play, "Various Artists" when they differ, "" when none is known. */
    std::string albumArtist() const;
};
} // namespace elvane
