#pragma once

// The values each choice of the configuration may take: one enumeration per choice, the names its values
// are stored under and the value an absent or unknown name reads as (see Choice). The app lists the
// names in its editors, the tool reads them into its typed settings. Header-only and free of dependencies.

#include "protocol/Choice.h"

#include <array>

namespace elvane::protocol
{
// ---- the audio ---------------------------------------------------------------------------------------

/** The shape of the crossfades (`defaults.curve`). */
enum class Curve
{
    log,
    equalPower,
    linear
};
/** How the sections' levels relate to each other (`loudness.mode`): the masters' own levels, every section
    to the same loudness, or only sections far from the others pulled in. */
enum class LevelMode
{
    preserve,
    match,
    clamp
};
/** The level of the whole demo (`output.target`): kept, or YouTube's loudness. */
enum class OutputTarget
{
    original,
    youtube
};
/** How the demo ends (`ending`): the last section fades out, or the last track plays to its end. */
enum class Ending
{
    fade,
    natural
};
/** How the joins are laid on the two tracks' beats (`defaults.beat_match`): the tool lines up the incoming
    track's downbeats with the outgoing one's and matches its tempo over the crossfade, and chooses a lead-in
    that holds the level; `on` does so for starts set by hand too, which `automatic` keeps as they are; `off`
    joins every section where its start and the crossfade length put it. */
enum class BeatMatch
{
    automatic,
    on,
    off
};
/** How a file name without tags splits into names (`defaults.name_order`): "Artist - Title" or
    "Title - Artist". */
enum class NameOrder
{
    artistFirst,
    titleFirst
};

// ---- the video style ---------------------------------------------------------------------------------

enum class VideoTemplate
{
    glass,
    tracklist,
    cinema,
    hud,
    poster,
    pop
};
enum class VideoFont
{
    outfit,
    grotesk,
    serif,
    system
};
/** The sound band (`video.style`). */
enum class BandStyle
{
    spectrum,
    bars,
    wave,
    scope,
    dots,
    mirror,
    none
};
enum class Background
{
    terrain,
    ripple,
    contour,
    blobs,
    none
};
/** The window the background logo shows in (`video.logo_bg` for "glass", `video.tpl_logo_bg` for the others). */
enum class LogoWindow
{
    glass,
    reveal,
    none
};
enum class Aspect
{
    wide,  // 16:9
    square // 1:1
};
enum class Resolution
{
    hd, // 1080 lines
    uhd // 2160 lines
};

// ---- the intro and outro cards (`video.intro`, `video.outro`) ---------------------------------------

/** How the cards come and go; `automatic` is the template's own choice. */
enum class Transition
{
    automatic,
    fade,
    slide,
    glitch
};
/** The video's sound while the outro shows: the last track fading out long, playing on, or silence. */
enum class OutroAudio
{
    longFade,
    continued,
    silence
};
/** The logos' colours on the label logo screen: their own, or one colour, the text's. */
enum class LogoTint
{
    none,
    automatic
};
/** Where the label logo screens take their logo from: the default mark, an image, a motion video, or the
    corner logo. */
enum class LabelLogo
{
    vtro,
    image,
    motion,
    corner
};
/** The animations of the default mark, in the order the editor lists them; `none` is the still mark. */
enum class LogoMotion
{
    none,
    fade,
    drawStroke,
    drawPen,
    drawOutline,
    drawSegments,
    glitch,
    audio,
    pour,
    slide,
    assemble,
    type,
    flip,
    tracking,
    bounce,
    zoom,
    iris,
    stripes,
    pixel,
    ink
};
/** The mark's name beside it on two lines or on one. */
enum class LogoLockup
{
    stacked,
    inLine
};

/** The names of each choice, and what an absent or unknown name reads as. */
namespace values
{
constexpr Choice<Curve, 3> curve { { "log", "equal_power", "linear" }, Curve::log };
constexpr Choice<LevelMode, 3> loudnessMode { { "preserve", "match", "clamp" }, LevelMode::preserve };
constexpr Choice<OutputTarget, 2> target { { "original", "youtube" }, OutputTarget::original };
constexpr Choice<Ending, 2> ending { { "fade", "natural" }, Ending::fade };
constexpr Choice<BeatMatch, 3> beatMatch { { "auto", "on", "off" }, BeatMatch::automatic };
constexpr Choice<NameOrder, 2> nameOrder { { "artist_first", "title_first" }, NameOrder::artistFirst };

constexpr Choice<VideoTemplate, 6> videoTemplate { { "glass", "tracklist", "cinema", "hud", "poster", "pop" },
                                                   VideoTemplate::glass };
constexpr Choice<VideoFont, 4> videoFont { { "outfit", "grotesk", "serif", "system" }, VideoFont::outfit };
constexpr Choice<BandStyle, 7> videoStyle { { "spectrum", "bars", "wave", "scope", "dots", "mirror", "none" },
                                            BandStyle::spectrum };
constexpr Choice<Background, 5> videoBackground { { "terrain", "ripple", "contour", "blobs", "none" },
                                                  Background::terrain };
/** The "glass" template starts with its window; the others (`tpl_logo_bg`) start without one. */
constexpr Choice<LogoWindow, 3> logoBg { { "glass", "reveal", "none" }, LogoWindow::glass };
constexpr Choice<LogoWindow, 3> tplLogoBg { { "glass", "reveal", "none" }, LogoWindow::none };
constexpr Choice<Aspect, 2> aspect { { "16:9", "1:1" }, Aspect::wide };
constexpr Choice<Resolution, 2> resolution { { "1080", "2160" }, Resolution::hd };
/** Frames per second: the first is the default, anything above it reads as the second. */
constexpr std::array<int, 2> fps { 30, 60 };
/** The one arrangement of the screen there is; written so that a later one can tell the two apart. */
constexpr const char* layoutGallery = "gallery";

constexpr Choice<Transition, 4> cardTransition { { "auto", "fade", "slide", "glitch" }, Transition::automatic };
constexpr Choice<OutroAudio, 3> outroAudio { { "long_fade", "continue", "silence" }, OutroAudio::longFade };
/** Only "auto" tints: anything else keeps the logos' colours. */
constexpr Choice<LogoTint, 2> logoTint { { "none", "auto" }, LogoTint::none };
constexpr Choice<LabelLogo, 4> labelLogo { { "vtro", "image", "motion", "corner" }, LabelLogo::vtro };
/** Anything but "none" that is not an animation reads as the first animation. */
constexpr Choice<LogoMotion, 20> logoMotion { { "none",          "fade",   "draw-stroke", "draw-pen", "draw-outline",
                                                "draw-segments", "glitch", "audio",       "pour",     "slide",
                                                "assemble",      "type",   "flip",        "tracking", "bounce",
                                                "zoom",          "iris",   "stripes",     "pixel",    "ink" },
                                              LogoMotion::fade };
constexpr Choice<LogoLockup, 2> logoLockup { { "stacked", "inline" }, LogoLockup::stacked };
/** The end screen's lengths in seconds: a stored value reads as the step at or below it. */
constexpr int endScreenStep = 5, endScreenMax = 20;
} // namespace values

// The one table of each enumeration, for toName and fromName (Choice.h). LogoWindow has two tables whose
// fallbacks differ; its names are the same in both.
constexpr const auto& choiceOf (Curve) { return values::curve; }
constexpr const auto& choiceOf (LevelMode) { return values::loudnessMode; }
constexpr const auto& choiceOf (OutputTarget) { return values::target; }
constexpr const auto& choiceOf (Ending) { return values::ending; }
constexpr const auto& choiceOf (NameOrder) { return values::nameOrder; }
constexpr const auto& choiceOf (BeatMatch) { return values::beatMatch; }
constexpr const auto& choiceOf (VideoTemplate) { return values::videoTemplate; }
constexpr const auto& choiceOf (VideoFont) { return values::videoFont; }
constexpr const auto& choiceOf (BandStyle) { return values::videoStyle; }
constexpr const auto& choiceOf (Background) { return values::videoBackground; }
constexpr const auto& choiceOf (LogoWindow) { return values::logoBg; }
constexpr const auto& choiceOf (Aspect) { return values::aspect; }
constexpr const auto& choiceOf (Resolution) { return values::resolution; }
constexpr const auto& choiceOf (Transition) { return values::cardTransition; }
constexpr const auto& choiceOf (OutroAudio) { return values::outroAudio; }
constexpr const auto& choiceOf (LogoTint) { return values::logoTint; }
constexpr const auto& choiceOf (LabelLogo) { return values::labelLogo; }
constexpr const auto& choiceOf (LogoMotion) { return values::logoMotion; }
constexpr const auto& choiceOf (LogoLockup) { return values::logoLockup; }
} // namespace elvane::protocol
