#pragma once

// Members of the `state` object the tool prints and the app reads. Header-only and free of dependencies.

namespace elvane::protocol::state
{
/** The cover the videos use: {kind, path, preview, problem}. */
constexpr const char* cover = "cover";
/** "config" (chosen in the video style), "folder" (found in the album folder), "embedded" (artwork of the first
    track), "missing" (the chosen file is not there, or is no file), or "" (no cover). */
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
} // namespace elvane::protocol::state
