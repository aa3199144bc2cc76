#pragma once

// The tool's command line as both sides write and read it: `elvane COMMAND SOURCE --out DIR [options]`.
// Header-only and free of dependencies.

namespace elvane::protocol
{
/** The commands, the first word of a command line. */
namespace command
{
constexpr const char* analyze = "analyze";
constexpr const char* state = "state";
constexpr const char* apply = "apply";
constexpr const char* render = "render";
constexpr const char* preview = "preview";
constexpr const char* describe = "describe";
constexpr const char* video = "video";
constexpr const char* shorts = "shorts";
constexpr const char* single = "single";
constexpr const char* thumbnail = "thumbnail";
constexpr const char* still = "still";
} // namespace command

/** The options; `--if-exists` and its values are in Events.h (ifexists). */
namespace flag
{
constexpr const char* out = "--out";                    // DIR: the output folder, its `.elvane` the work folder
constexpr const char* progress = "--progress";          // "json": progress as JSON lines
constexpr const char* progressJson = "json";            // the one value of --progress
constexpr const char* json = "--json";                  // FILE: the edit file or a side file
constexpr const char* track = "--track";                // N: the 1-based track
constexpr const char* vertical = "--vertical";          // the vertical video of a track
constexpr const char* ae = "--ae";                      // an After Effects export instead of the video
constexpr const char* at = "--at";                      // N: the join preview around the n-th active track
constexpr const char* kind = "--kind";                  // K: the output kind of a still (OutputKinds.h)
constexpr const char* card = "--card";                  // C: the card of a still ("bumper", "title", ...)
constexpr const char* png = "--png";                    // FILE: where a still is written
constexpr const char* forceAnalyze = "--force-analyze"; // analyse again, whatever is cached
constexpr const char* help = "--help";
constexpr const char* helpShort = "-h";
constexpr const char* version = "--version";
} // namespace flag

/** The one member of the edit file and the preview side files: {"config": the configuration}. */
constexpr const char* editFileConfig = "config";
} // namespace elvane::protocol
