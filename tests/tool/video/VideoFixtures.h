#pragma once

#include "core/Json.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace videotest
{
namespace fs = std::filesystem;

/** A fresh temporary folder, removed at the end of the test. */
struct TempDir
{
    fs::path path;
    TempDir();
    ~TempDir();
};

/** Writes a 48 kHz stereo 16-bit WAV: a chord pulsing twice a second, so the visuals have something to show. */
void writeWav (const fs::path& file, double seconds, double freq = 220.0);

/** Writes a colourful test picture (a gradient with shapes) as JPEG or PNG by extension. */
void writeCover (const fs::path& file, int w = 600, int h = 600);

/** What a shell command prints on its standard output; its exit code in `code` when asked. */
std::string commandOutput (const std::string& cmd, int* code = nullptr);

/** A picture's pixels as RGB24, decoded by ffmpeg (as a frame of a video is, for comparing the two). */
std::string rgbPixels (const fs::path& picture);

/** Runs the tool with arguments (each quoted) and environment assignments; returns merged output. */
std::string runTool (const std::string& args, int& code, const std::string& env = "ELVANE_HW=off");

/** Last line of the output that starts with "{", parsed; null when none. */
elvane::Json lastJson (const std::string& output);

/** All JSON lines of the output whose event is the given one. */
std::vector<elvane::Json> events (const std::string& output, const std::string& event);

/** ffprobe's view of a media file (streams and format), parsed. */
elvane::Json probe (const fs::path& file);

/** Decodes the frame at time t of a video into an RGB24 buffer (width*height*3). */
std::string frameAt (const fs::path& video, double t, int& w, int& h);

/** Integrated loudness (LUFS) of a media file's sound, by ffmpeg's EBU R128 meter. */
double integratedLufs (const fs::path& file);

std::string quote (const std::string& s);

/** What a standard QR reader (zbarimg) reads in a picture; "" when it finds no code. */
std::string readQr (const fs::path& picture);

/** A source (single file or album), an output folder, and helpers to run the tool on them. */
struct Project
{
    TempDir dir;
    fs::path source, out;

    explicit Project (bool album, double seconds = 3.0);

    /** Runs a command on the source with the output folder and JSON progress. */
    std::string run (const std::string& args, int& code, const std::string& env = "ELVANE_HW=off");

    /** The configuration as `state` reports it. */
    elvane::Json config();

    /** Changes the configuration the way the app does: an edit file handed over with `apply`. */
    fs::path apply (const std::function<void (elvane::Json&)>& edit);

    /** Runs a command like run(), with every file the tool writes limited to `bytes`, as on a nearly full disk:
        a write past the limit fails with "File too large". */
    std::string runWithFileLimit (const std::vector<std::string>& args, long bytes, int& code);

    /** The files (not folders) in the output folder. */
    std::vector<fs::path> outputs() const;
};
} // namespace videotest
