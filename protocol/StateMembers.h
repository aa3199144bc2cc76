#pragma once

// Members of the `state` object the tool prints and the app reads. Header-only and free of dependencies.

#include "protocol/Choice.h"

namespace elvane::protocol
{
/** Where the videos' cover comes from (the cover's `kind`). */
enum class CoverKind
{
    none,     // no cover
    config,   // chosen in the video style
    folder,   // found in the album folder
    embedded, // artwork of the first track
    missing   // the chosen file is not there, or is no file
};

namespace values
{
constexpr Choice<CoverKind, 5> coverKind { { "", "config", "folder", "embedded", "missing" }, CoverKind::none };
} // namespace values

constexpr const auto& choiceOf (CoverKind) { return values::coverKind; }

namespace state
{
/** The state's `event`: the last line of the state command. */
constexpr const char* event = "state";
/** The configuration the tool works from, filled with defaults. */
constexpr const char* config = "config";
/** Whether an analysis exists; an album without one is analysed before anything else. */
constexpr const char* exists = "exists";
/** The outputs already made: {wav, mp3, mp4, shorts, thumbnail}, each a path or "" when not there. */
constexpr const char* outputs = "outputs";
constexpr const char* outputWav = "wav";
constexpr const char* outputMp3 = "mp3";
constexpr const char* outputMp4 = "mp4";
constexpr const char* outputShorts = "shorts";
constexpr const char* outputThumbnail = "thumbnail";
/** The chapter lines of the video ("m:ss NN. Title"), and of the demo itself; "" without a rendered demo. */
constexpr const char* timestamps = "timestamps";
constexpr const char* demoTimestamps = "demo_timestamps";
/** The exact chapters of the demo and of its video, [{number, title, artist, start, end}, ...] (milliseconds). */
constexpr const char* chapters = "chapters";
constexpr const char* videoChapters = "video_chapters";
/** The render's report, as the render's `done` has it (member::report in Events.h); null without one. */
constexpr const char* report = "report";
/** Track file name to its length in seconds. */
constexpr const char* durations = "durations";

/** The cover the videos use: {kind, path, preview, problem}; `kind` is one of values::coverKind. */
constexpr const char* cover = "cover";
constexpr const char* coverKind = "kind";
constexpr const char* coverPath = "path";
/** An image to show for the cover; empty when it can't be drawn. */
constexpr const char* coverPreview = "preview";
/** Why the cover can't be used, one line in the tool's language (the text the video warns with); empty when it
    can be. */
constexpr const char* coverProblem = "problem";

/** Track files the analysis found damaged: file name to one line in the tool's language saying how ("03 Song.flac
    is damaged: only 32 s of 98 s could be read"); the durations are then what could be decoded. */
constexpr const char* damage = "damage";
} // namespace state
} // namespace elvane::protocol
