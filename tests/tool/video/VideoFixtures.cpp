/*
 * Makes the sound and pictures the video tests feed in, and runs the tool and the outside programs
 * that inspect its output. Most commands go through commandOutput as shell text, so paths need
 * quote(); runWithFileLimit instead starts the tool from an argument list, to set limits in the
 * child. The JSON helpers pick parseable lines out of mixed output. Project ties this together:
 * its runs share one source and one output folder, and apply reads the configuration with
 * config(), edits it and hands it back to the tool.
 */
#include "VideoFixtures.h"

#include "audio_support/AudioFixture.h"

#include "video/ImageFile.h"

#include <array>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace videotest
{
TempDir::TempDir()
{
    static std::atomic<int> counter { 0 };
    // The process id separates test programs running at once, the counter separates folders within
    // one program.
    path = fs::temp_directory_path()
           / ("elvane_video_test_" + std::to_string (::getpid()) + "_" + std::to_string (counter++));
    // Process ids are reused, so a folder left by an earlier run may already have this name.
    fs::remove_all (path);
    fs::create_directories (path);
}

TempDir::~TempDir()
{
    // The error_code form does not throw on a failed removal; an exception leaving a destructor
    // would end the program.
    std::error_code ec;
    fs::remove_all (path, ec);
}

void writeWav (const fs::path& file, double seconds, double freq)
{
    const int rate = 48000;
    const int frames = (int) (seconds * rate);
    std::ofstream o (file, std::ios::binary);
    // Integers are written in the machine's own byte order, which is WAV's order on a
    // little-endian host.
    const auto u32 = [&] (uint32_t v) { o.write (reinterpret_cast<const char*> (&v), 4); };
    const auto u16 = [&] (uint16_t v) { o.write (reinterpret_cast<const char*> (&v), 2); };
    o.write ("RIFF", 4);
    // The RIFF size counts what follows its own eight bytes: 36 bytes of headers plus 4 per frame.
    // Two seconds are 96000 frames, giving 384036.
    u32 (36 + frames * 4);
    o.write ("WAVEfmt ", 8);
    // The format chunk: its length, PCM, two channels, sample rate, bytes per second, bytes per
    // frame and bits per sample.
    u32 (16);
    u16 (1);
    u16 (2);
    u32 (rate);
    u32 (rate * 4);
    u16 (4);
    u16 (16);
    o.write ("data", 4);
    u32 (frames * 4);
    for (int i = 0; i < frames; ++i)
    {
        const double t = (double) i / rate;
        // Runs between 0.4 and 1.0, twice a second: 1.0 at t = 0 and 0.4 at t = 0.25. The fourth
        // power narrows the peaks into distinct beats.
        const double beat = 0.4 + 0.6 * std::pow (0.5 + 0.5 * std::cos (2 * M_PI * 2 * t), 4);
        // The two sines add up to at most 1.5, so the level stays within 0.45 and the clamp below
        // is only a guard.
        const double s = beat * 0.3 * (std::sin (2 * M_PI * freq * t) + 0.5 * std::sin (2 * M_PI * freq * 1.5 * t));
        const auto v = (int16_t) std::lround (std::fmax (-1.0, std::fmin (1.0, s)) * 32000);
        u16 ((uint16_t) v);
        u16 ((uint16_t) v);
    }
}

void writeCover (const fs::path& file, int w, int h)
{
    auto s = elvane::video::makeImageSurface (w, h);
    cairo_t* cr = cairo_create (s.get());
    cairo_pattern_t* g = cairo_pattern_create_linear (0, 0, w, h);
    cairo_pattern_add_color_stop_rgb (g, 0, 0.95, 0.35, 0.20);
    cairo_pattern_add_color_stop_rgb (g, 1, 0.20, 0.30, 0.85);
    cairo_set_source (cr, g);
    cairo_paint (cr);
    // The context holds its own reference to the pattern, so this one can be dropped before the
    // context is destroyed.
    cairo_pattern_destroy (g);
    cairo_set_source_rgb (cr, 1, 0.85, 0.2);
    cairo_arc (cr, w * 0.35, h * 0.4, w * 0.18, 0, 2 * M_PI);
    cairo_fill (cr);
    cairo_destroy (cr);
    std::string err;
    // The match is exact: any other extension, even ".PNG", is written as JPEG.
    if (file.extension() == ".png")
        elvane::video::imagefile::savePng (s.get(), file.string(), err);
    else
        elvane::video::imagefile::saveJpeg (s.get(), file.string(), 3, err);
}

// Wraps text in single quotes for a POSIX shell, where only the quote itself needs care: it closes
// the string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string quote (const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string ("'\\''") : std::string (1, c);
    return out + "'";
}

std::string commandOutput (const std::string& cmd, int* code)
{
    std::string out;
    FILE* p = popen (cmd.c_str(), "r");
    if (p == nullptr)
    {
        if (code != nullptr)
            *code = -1;
        return out;
    }
    std::array<char, 65536> buf {};
    // Appending by length keeps zero bytes, which raw pixel data is full of.
    while (auto n = fread (buf.data(), 1, buf.size(), p))
        out.append (buf.data(), n);
    const int status = pclose (p);
    // A command ended by a signal has no exit code and is reported as -1, like one that could not
    // be started.
    if (code != nullptr)
        *code = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
    return out;
}

std::string rgbPixels (const fs::path& picture)
{
    return commandOutput ("ffmpeg -v error -i " + quote (picture.string()) + " -f rawvideo -pix_fmt rgb24 -");
}

// env is put in unquoted, so it can hold several assignments separated by spaces. Error output is
// merged in, which is why the JSON helpers skip other lines.
std::string runTool (const std::string& args, int& code, const std::string& env)
{
    return commandOutput ("env " + env + " " + std::string (ELVANE_BIN) + " " + args + " 2>&1", &code);
}

std::vector<elvane::Json> events (const std::string& output, const std::string& event)
{
    std::vector<elvane::Json> out;
    std::istringstream in (output);
    std::string line;
    while (std::getline (in, line))
        if (!line.empty() && line[0] == '{')
        {
            // Parsing without exceptions lets a broken line that merely starts with a brace be
            // passed over.
            auto j = elvane::Json::parse (line, nullptr, false);
            if (!j.is_discarded() && j.value ("event", "") == event)
                out.push_back (j);
        }
    return out;
}

elvane::Json lastJson (const std::string& output)
{
    std::istringstream in (output);
    std::string line, last;
    while (std::getline (in, line))
        if (!line.empty() && line[0] == '{')
            last = line;
    // Only the last candidate is parsed: if it is broken the result is null, even when earlier
    // lines were good.
    auto j = elvane::Json::parse (last, nullptr, false);
    return j.is_discarded() ? elvane::Json() : j;
}

elvane::Json probe (const fs::path& file)
{
    const auto out =
        commandOutput ("ffprobe -v error -print_format json -show_streams -show_format " + quote (file.string()));
    auto j = elvane::Json::parse (out, nullptr, false);
    return j.is_discarded() ? elvane::Json() : j;
}

double integratedLufs (const fs::path& file)
{
    const auto out = commandOutput ("ffmpeg -nostats -i " + quote (file.string()) + " -af ebur128 -f null - 2>&1");
    // The summary's "I:" is the last one printed.
    const auto at = out.rfind ("I:");
    // Skips the two characters of "I:"; atof then passes the blanks and stops at the unit, so "I:
    // -14.2 LUFS" gives -14.2. -99 means no reading was found.
    return at == std::string::npos ? -99.0 : std::atof (out.c_str() + at + 2);
}

std::string frameAt (const fs::path& video, double t, int& w, int& h)
{
    auto info = probe (video);
    w = info["streams"][0].value ("width", 0);
    h = info["streams"][0].value ("height", 0);
    char ts[32];
    std::snprintf (ts, sizeof (ts), "%.4f", t);
    // Accurate seek: decode up to the exact frame.
    return commandOutput ("ffmpeg -v error -i " + quote (video.string()) + " -ss " + ts
                          + " -frames:v 1 -f rawvideo -pix_fmt rgb24 -");
}

Project::Project (bool album, double seconds)
{
    // Only named here, not created; outputs() treats a missing folder as empty.
    out = dir.path / "out";
    if (album)
    {
        source = dir.path / "album";
        fs::create_directories (source);
        writeWav (source / "01 One.wav", seconds, 220);
        writeWav (source / "02 Two.wav", seconds, 330);
    }
    else
    {
        // In a folder of its own: images beside a single file would be taken as its cover.
        fs::create_directories (dir.path / "src");
        source = dir.path / "src" / "song.wav";
        writeWav (source, seconds);
    }
}

std::string Project::run (const std::string& args, int& code, const std::string& env)
{
    return runTool (
        args + " " + quote (source.string()) + " --out " + quote (out.string()) + " --progress json", code, env);
}

elvane::Json Project::config()
{
    int code = 0;
    const auto o = run ("state", code);
    return lastJson (o)["config"];
}

fs::path Project::apply (const std::function<void (elvane::Json&)>& edit)
{
    elvane::Json c = config();
    edit (c);
    const fs::path file = dir.path / "edit.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool reads it.
    std::ofstream (file) << elvane::dumpPretty (elvane::Json { { "config", c } });
    int code = 0;
    run ("apply --json " + quote (file.string()), code);
    EXPECT_EQ (code, 0);
    return file;
}

// The arguments reach the tool without a shell, so they must not be quoted as they are for run().
std::string Project::runWithFileLimit (const std::vector<std::string>& args, long bytes, int& code)
{
    std::vector<std::string> argv { ELVANE_BIN };
    argv.insert (argv.end(), args.begin(), args.end());
    argv.insert (argv.end(), { source.string(), "--out", out.string(), "--progress", "json" });
    elvane::test::ChildSetup setup;
    setup.env = { { "ELVANE_HW", "off" } };
    setup.inChild = [bytes]
    {
        // Runs in the child, so the test program keeps its own limits. The soft and hard limits
        // are equal, so an unprivileged tool cannot raise its own again.
        const rlimit limit { (rlim_t) bytes, (rlim_t) bytes };
        setrlimit (RLIMIT_FSIZE, &limit);
        // Ignored, the signal becomes the EFBIG error a full disk gives (ENOSPC), instead of ending the process.
        std::signal (SIGXFSZ, SIG_IGN);
    };
    return elvane::test::runCaptured (argv, code, setup);
}

std::vector<fs::path> Project::outputs() const
{
    std::vector<fs::path> v;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty list. The order of entries is
    // unspecified.
    for (const auto& e : fs::directory_iterator (out, ec))
        if (e.is_regular_file())
            v.push_back (e.path());
    return v;
}

std::string readQr (const fs::path& picture)
{
    // zbar-tools' reader, as a phone's scanner would read the picture; its chatter goes nowhere.
    auto text = commandOutput ("zbarimg --raw -q " + quote (picture.string()) + " 2>/dev/null");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}
} // namespace videotest
