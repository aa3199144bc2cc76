/*
 * Builds the --help text from tables at run time, so commands and exit codes are listed from the
 * same definitions the tool runs on. helpLines() goes through the sections from top to bottom,
 * collects the rows of each as pairs of texts and has addRows() lay them out. Nothing here passes
 * through tr(), so the page stays in English whatever ELVANE_LANG says.
 */
#include "cli/Help.h"

#include "cli/Commands.h"
#include "cli/ExitCode.h"
#include "protocol/AudioFiles.h"

#include <algorithm>

namespace elvane::cli
{
namespace
{
// One row of the exit status section; the number becomes text only when the row is made.
struct ExitHelp
{
    int code;
    const char* text;
};

// Indented rows with their texts in one column, as help2man reads a definition list.
void addRows (std::vector<std::string>& out, const std::vector<std::pair<std::string, std::string>>& rows)
{
    // The first pass finds the longest left-hand text, the second pads the others to it. In the
    // options, `--if-exists POLICY` sets the width to 18, so the 9 characters of `--out DIR` get
    // 18 - 9 + 2 = 11 spaces. No text is longer than the width, so the unsigned subtraction can't
    // wrap. Sizes are bytes, so the columns line up only for ASCII.
    size_t width = 0;
    for (const auto& r : rows)
        width = std::max (width, r.first.size());
    for (const auto& r : rows)
        out.push_back ("  " + r.first + std::string (width - r.first.size() + 2, ' ') + r.second);
}
} // namespace

const std::vector<OptionHelp>& options()
{
    // Names are display text: `-h, --help` holds two spellings in one row, so a name is not always
    // a single word of the command line.
    static const std::vector<OptionHelp> table {
        { "--out", "DIR", "the output folder; its hidden work folder .elvane holds the configuration" },
        { "--progress", "json", "report progress, warnings and results as JSON lines" },
        { "--if-exists", "POLICY", "when outputs exist already: ask (exit 3), keep, overwrite or skip" },
        { "--json", "FILE", "the edit file (apply) or the side file (describe, still)" },
        { "--track", "N", "the track, counted from 1 (single, still)" },
        { "--vertical", "", "the vertical form of a track's video (single)" },
        { "--ae", "", "also write the After Effects export folder (video, shorts, single)" },
        { "--at", "N", "the n-th active track, counted from 0, whose joins are rendered (preview)" },
        { "--kind", "K", "the output a still shows: elvane, shorts, single, single_v, thumb, thumb_single" },
        { "--card", "C", "the card a still shows: bumper, title, tracklist, credits, release" },
        { "--png", "FILE", "where the still is written (still)" },
        { "--force-analyze", "", "analyse every track again, even when the analysis is current (analyze)" },
        { "-h, --help", "", "print this help and exit" },
        { "--version", "", "print the version and exit" },
    };
    return table;
}

std::vector<std::string> helpLines()
{
    std::string extensions;
    for (const char* e : protocol::audioExtensions)
        extensions += std::string (extensions.empty() ? "" : " ") + e;

    std::vector<std::string> out {
        "Usage: elvane COMMAND SOURCE --out DIR [--progress json] [OPTION]...",
        "  or:  elvane --help | --version",
        "Analyse an album folder or one audio file and make its release material: the Elvane, a crossfade",
        "demo of every track's highlight, as WAV and MP3, its videos, cards and thumbnail, or a single",
        "track's music-visualizer video.",
        "SOURCE is an album folder or one audio file (" + extensions + ").",
        "",
        "Commands:",
    };
    // Each section is measured by itself, so a long option does not push the command texts to the
    // right.
    std::vector<std::pair<std::string, std::string>> rows;
    for (const auto& c : commands())
        rows.emplace_back (c.name, c.help);
    addRows (out, rows);

    // The empty line sets the section apart from the one above. The rows are cleared before they
    // are filled again, or the commands would be listed a second time under the options.
    out.insert (out.end(), { "", "Options:" });
    rows.clear();
    for (const auto& o : options())
        rows.emplace_back (std::string (o.name) + (*o.value != 0 ? std::string (" ") + o.value : ""), o.text);
    addRows (out, rows);

    static const ExitHelp exits[] = {
        { exitcode::ok, "the command did its work" },
        { exitcode::failure, "it could not: bad input, unreadable or unwritable files; the last line is an error" },
        { exitcode::usage, "unknown command, bad arguments, or an internal fault" },
        { exitcode::exists, "outputs exist already under --if-exists ask; the last line is an `exists` event" },
        { exitcode::busy, "another run is making an output this one would make or read" },
    };
    out.insert (out.end(), { "", "Exit status:" });
    rows.clear();
    for (const auto& e : exits)
        rows.emplace_back (std::to_string (e.code), e.text);
    addRows (out, rows);

    out.insert (out.end(), { "", "Files:" });
    addRows (out,
             { { "DIR/.elvane/config.json", "the album's configuration, made by analyze and changed by apply" },
               { "DIR/.elvane/", "the work folder: the analysis and its cache, previews and side files" } });

    out.insert (out.end(), { "", "Environment:" });
    addRows (out,
             { { "ELVANE_LANG", "the language of messages: ko, ja or en (the default)" },
               { "ELVANE_IF_EXISTS", "the policy when --if-exists is not given (else ask)" },
               { "ELVANE_HW", "off encodes videos in software only; else a hardware encoder is tried first" },
               { "ELVANE_FONT_DIR", "a folder of the bundled fonts (video/ and ui/), searched first" } });
    return out;
}
} // namespace elvane::cli
