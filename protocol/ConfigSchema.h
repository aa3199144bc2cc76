#pragma once

// The configuration both sides speak: the app writes it through the edit file, the tool keeps it and
// reads it back. Keys, defaults and the values each option may take live here once, so the two can't
// drift apart. Header-only and free of dependencies: the app and the tool both include it.

#include "protocol/Options.h"

#include <array>

namespace elvane::protocol
{
/** Top-level keys of the configuration and of its groups. */
namespace key
{
constexpr const char* mode = "mode";
constexpr const char* album = "album";
constexpr const char* tracks = "tracks";
constexpr const char* exclude = "exclude";
constexpr const char* defaults = "defaults";
constexpr const char* loudness = "loudness";
constexpr const char* output = "output";
constexpr const char* ending = "ending";
constexpr const char* video = "video";
constexpr const char* youtube = "youtube";

// defaults
constexpr const char* segSec = "seg_sec";
constexpr const char* fadeSec = "fade_sec";
constexpr const char* firstFadeSec = "first_fade_sec";
constexpr const char* curve = "curve";
constexpr const char* bassSwap = "bass_swap";
constexpr const char* beatMatch = "beat_match";
constexpr const char* nameOrder = "name_order";
// loudness
constexpr const char* loudnessMode = "mode";
constexpr const char* limiter = "limiter";
// output
constexpr const char* target = "target";

// a track entry
constexpr const char* file = "file";
constexpr const char* title = "title";
constexpr const char* artist = "artist";
constexpr const char* origTitle = "orig_title";
constexpr const char* origArtist = "orig_artist";
constexpr const char* candidates = "candidates";
constexpr const char* pick = "pick";
constexpr const char* start = "start";
constexpr const char* skip = "skip";
constexpr const char* autoPick = "auto";
constexpr const char* introSec = "intro_sec";

// video (`artist` and `title` are the track entry's names again)
constexpr const char* subtitle = "subtitle";
constexpr const char* date = "date";
constexpr const char* videoTemplate = "template";
constexpr const char* font = "font";
constexpr const char* style = "style";
constexpr const char* background = "background";
constexpr const char* layout = "layout";
constexpr const char* logoBg = "logo_bg";
constexpr const char* tplLogoBg = "tpl_logo_bg";
constexpr const char* aspect = "aspect";
constexpr const char* resolution = "resolution";
constexpr const char* fps = "fps";
constexpr const char* logo = "logo";
constexpr const char* bgLogo = "bg_logo";
constexpr const char* cover = "cover";
// the intro and outro cards inside `video`
constexpr const char* intro = "intro";
constexpr const char* outro = "outro";
constexpr const char* bumper = "bumper";
constexpr const char* tracklist = "tracklist";
constexpr const char* credits = "credits";
constexpr const char* release = "release";
// the intro
constexpr const char* transition = "transition"; // written into the intro and the outro alike
constexpr const char* logoTint = "logo_tint";
constexpr const char* logoMotion = "logo_motion";
constexpr const char* logoMotionLockup = "logo_motion_lockup";
constexpr const char* collabLogos = "collab_logos";
constexpr const char* labelLogo = "label_logo";
// the outro, and its release information (`credits` is also the YouTube credits)
constexpr const char* qr = "qr";
constexpr const char* savePng = "save_png";
constexpr const char* outroAudio = "audio";
constexpr const char* endScreenSec = "end_screen_sec";
constexpr const char* event = "event"; // also the YouTube title's tag
constexpr const char* price = "price";
constexpr const char* spec = "spec";
constexpr const char* catalog = "catalog";
constexpr const char* shop = "shop";
constexpr const char* qrUrl = "qr_url";
constexpr const char* releaseText = "release_text";
constexpr const char* web = "web";
constexpr const char* creditsText = "credits_text";
// the cards' images inside `video`
constexpr const char* cardBg = "card_bg";
constexpr const char* labelLogoImage = "label_logo_image";
constexpr const char* logoMotionFile = "logo_motion_file";

// youtube (with `event` and `credits`)
constexpr const char* links = "links";
constexpr const char* about = "about";
constexpr const char* tags = "tags";
} // namespace key

/** "single" marks a single-file configuration; any other mode is an album. */
constexpr const char* singleMode = "single";
constexpr const char* albumMode = "album";

/** The file-name patterns an album leaves out until the user edits `exclude`. */
constexpr std::array<const char*, 7> defaultExclude { "*(inst*", "*instrumental*", "*_stem*",    "*stems*",
                                                      "*_old*",  "*elvane*",       "*crossfade*" };

/** Defaults of the album-wide settings when a key is absent. */
namespace defaults
{
constexpr double segSecAlbum = 30.0;
constexpr double segSecSingle = 45.0; // a single file's Shorts highlight
constexpr double fadeSec = 2.5;
constexpr double firstFadeSec = 0.5;
constexpr int pick = 1;
/** A track whose `auto` is absent takes fresh candidates from each analysis. */
constexpr bool autoPick = true;
constexpr bool skip = false;
constexpr bool bassSwap = false;
constexpr bool limiter = false;
/** A card whose switch is absent is shown. */
constexpr bool card = true;
/** No end screen after the outro. */
constexpr int endScreenSec = 0;

constexpr double segSec (bool single) { return single ? segSecSingle : segSecAlbum; }
} // namespace defaults

/** What the editors offer; the tool accepts anything, these are the values a user can pick. */
namespace range
{
struct Span
{
    double min, max, step;
};
constexpr Span segSecAlbum { 10, 60, 1 };
constexpr Span segSecSingle { 10, 170, 1 };
constexpr Span fadeSec { 0.5, 6, 0.5 };
} // namespace range
} // namespace elvane::protocol
