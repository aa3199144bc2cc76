#pragma once

// The configuration both sides speak: the app writes it through the edit file, the tool keeps it and
// reads it back. Keys, defaults and the values each option may take live here once, so the two can't
// drift apart. Header-only and free of dependencies: the app and the tool both include it.

#include <array>
#include <string_view>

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
constexpr bool bassSwap = false;
constexpr bool limiter = false;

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

/** The values of each choice; the first one is what an absent or unknown value reads as. */
namespace values
{
constexpr std::array<const char*, 3> curve { "log", "equal_power", "linear" };
constexpr std::array<const char*, 3> loudnessMode { "preserve", "match", "clamp" };
constexpr std::array<const char*, 2> target { "original", "youtube" };
constexpr std::array<const char*, 2> ending { "fade", "natural" };
constexpr std::array<const char*, 2> nameOrder { "artist_first", "title_first" };

constexpr std::array<const char*, 6> videoTemplate { "glass", "tracklist", "cinema", "hud", "poster", "pop" };
constexpr std::array<const char*, 4> videoFont { "outfit", "grotesk", "serif", "system" };
constexpr std::array<const char*, 7> videoStyle { "spectrum", "bars", "wave", "scope", "dots", "mirror", "none" };
constexpr std::array<const char*, 5> videoBackground { "terrain", "ripple", "contour", "blobs", "none" };
/** The logo window of the "glass" template, and of the others (`tpl_logo_bg`), which start without one. */
constexpr std::array<const char*, 3> logoBg { "glass", "reveal", "none" };
constexpr std::array<const char*, 3> tplLogoBg { "none", "glass", "reveal" };
constexpr std::array<const char*, 2> aspect { "16:9", "1:1" };
constexpr std::array<const char*, 2> resolution { "1080", "2160" };
constexpr std::array<int, 2> fps { 30, 60 };

/** The intro and outro cards (`video.intro`, `video.outro`). */
constexpr std::array<const char*, 4> cardTransition { "auto", "fade", "slide", "glitch" };
constexpr std::array<const char*, 3> outroAudio { "long_fade", "continue", "silence" };
constexpr std::array<const char*, 2> logoTint { "none", "auto" };
constexpr std::array<const char*, 4> labelLogo { "vtro", "image", "motion", "corner" };
/** The animations of the default mark, in the order the editor lists them; "none" is the still mark. */
constexpr const char* logoMotionNone = "none";
constexpr std::array<const char*, 19> logoMotion { "fade",   "draw-stroke", "draw-pen", "draw-outline", "draw-segments",
                                                   "glitch", "audio",       "pour",     "slide",        "assemble",
                                                   "type",   "flip",        "tracking", "bounce",       "zoom",
                                                   "iris",   "stripes",     "pixel",    "ink" };
constexpr std::array<const char*, 2> logoLockup { "stacked", "inline" };
/** The end screen's lengths in seconds: a stored value reads as the step at or below it. */
constexpr int endScreenStep = 5, endScreenMax = 20;

/** `value` when it is one of `allowed`, else the first of them. */
template <size_t N>
constexpr const char* oneOf (std::string_view value, const std::array<const char*, N>& allowed)
{
    for (const char* a : allowed)
        if (value == a)
            return a;
    return allowed[0];
}

template <size_t N>
constexpr bool isOneOf (std::string_view value, const std::array<const char*, N>& allowed)
{
    for (const char* a : allowed)
        if (value == a)
            return true;
    return false;
}
} // namespace values
} // namespace elvane::protocol
