// Two jobs on one output folder: a job holds what it makes (and what it reads of another job's making) for its
// whole run, a second job that wants the same is refused at once, and what the first reports stays true of
// its files. The first job is stopped (SIGSTOP) once it is under way, so the second always meets it running.
#include "support/AlbumFixture.h"

#include "audio_support/AudioFixture.h"
#include "protocol/ExitCodes.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace elvane;
using namespace elvane::test;
namespace fs = std::filesystem;
namespace exitcode = elvane::protocol::exitcode;

namespace
{
const std::vector<std::pair<std::string, std::string>> cpuOnly = { { "ELVANE_HW", "off" } };

/** A run of the real tool that goes on beside the test: read up to an event, stopped there, let go on. */
class Running
{
public:
    explicit Running (const std::vector<std::string>& args)
    {
        int fds[2];
        if (::pipe2 (fds, O_CLOEXEC) != 0)
            return;
        pid = ::fork();
        if (pid == 0)
        {
            ::dup2 (fds[1], 1);
            ::dup2 (fds[1], 2);
            ::setenv ("ELVANE_HW", "off", 1);
            std::vector<char*> argv { const_cast<char*> (ELVANE_BIN) };
            for (const auto& a : args)
                argv.push_back (const_cast<char*> (a.c_str()));
            argv.push_back (nullptr);
            ::execv (ELVANE_BIN, argv.data());
            ::_exit (127);
        }
        ::close (fds[1]);
        in = ::fdopen (fds[0], "r");
    }

    ~Running()
    {
        if (pid > 0)
        {
            ::kill (pid, SIGKILL);
            ::waitpid (pid, nullptr, 0);
        }
        if (in != nullptr)
            std::fclose (in);
    }
    Running (const Running&) = delete;
    Running& operator= (const Running&) = delete;

    /** Reads the output up to the first event `stop` picks and stops the process there; false when the run
        ended first. */
    bool stopAt (const std::function<bool (const Json&)>& stop)
    {
        while (readLine())
            if (!run.events.empty() && stop (run.events.back()))
            {
                ::kill (pid, SIGSTOP);
                int status = 0;
                return ::waitpid (pid, &status, WUNTRACED) == pid && WIFSTOPPED (status);
            }
        return false;
    }

    /** Lets the run go on to its end. */
    ToolRun finish()
    {
        ::kill (pid, SIGCONT);
        while (readLine())
        {
        }
        int status = 0;
        ::waitpid (pid, &status, 0);
        pid = -1;
        run.code = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
        return run;
    }

private:
    bool readLine()
    {
        char buf[1 << 14];
        if (in == nullptr || std::fgets (buf, sizeof (buf), in) == nullptr)
            return false;
        std::string line (buf);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        run.lines.push_back (line);
        Json j;
        std::string why;
        if (!line.empty() && line[0] == '{' && parseJson (line, j, why))
            run.events.push_back (j);
        return true;
    }

    pid_t pid = -1;
    std::FILE* in = nullptr;
    ToolRun run;
};

bool isProgress (const Json& e) { return getString (e, "event") == "progress"; }

/** A progress event whose message holds the piece. */
std::function<bool (const Json&)> progressOf (const std::string& piece)
{
    return [piece] (const Json& e) { return isProgress (e) && getString (e, "msg").find (piece) != std::string::npos; };
}

/** ffprobe's view of a media file: streams, format and chapters. */
Json probe (const fs::path& file)
{
    int code = -1;
    const auto out = runCaptured (
        { "ffprobe", "-v", "error", "-show_streams", "-show_format", "-show_chapters", "-of", "json", file.string() },
        code,
        { {}, true, false, {} });
    Json j;
    std::string why;
    return code == 0 && parseJson (out, j, why) ? j : Json();
}

double probedSeconds (const Json& p) { return std::stod (p["format"].value ("duration", "0")); }

size_t streamsOf (const Json& p, const std::string& type)
{
    size_t n = 0;
    for (const auto& s : p.value ("streams", Json::array()))
        n += s.value ("codec_type", "") == type;
    return n;
}

/** The length a WAV's own header gives: its data size over its byte rate. */
double headerSeconds (const fs::path& wav)
{
    const auto bytes = readFile (wav);
    if (bytes.size() < 44)
        return -1;
    const auto u32 = [&] (size_t at)
    {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<unsigned char> (bytes[at + static_cast<size_t> (i)]);
        return v;
    };
    return static_cast<double> (u32 (40)) / u32 (28);
}

size_t linesHolding (const std::string& text, const std::string& piece)
{
    size_t n = 0;
    for (size_t at = text.find (piece); at != std::string::npos; at = text.find (piece, at + 1))
        ++n;
    return n;
}

/** Three short tone tracks with starts and short sections, and no intro or outro cards: a demo of a few
    seconds whose video is the demo alone. */
struct Folder
{
    TempDir dir;
    fs::path album = dir / "Blue", out = dir / "out";
    static constexpr size_t tracks = 3;

    Folder()
    {
        fs::create_directories (album);
        for (size_t i = 1; i <= tracks; ++i)
            writeToneWav (album / ("0" + std::to_string (i) + " Song " + std::to_string (i) + ".wav"), 4.0, 220.0 * i);
        configure (2.0);
    }

    /** Sets the section length, as the app's edits reach the tool. */
    void configure (double sectionSec)
    {
        Json config = stateOf (album, out)["config"];
        for (auto& t : config["tracks"])
            t["start"] = 0.5;
        config["defaults"]["seg_sec"] = sectionSec;
        config["defaults"]["fade_sec"] = 0.5;
        for (const char* k : { "bumper", "title" })
            config["video"]["intro"][k] = false;
        for (const char* k : { "tracklist", "credits", "release", "bumper" })
            config["video"]["outro"][k] = false;
        const auto applied = applyConfig (album, out, config, dir / "edit.json");
        ASSERT_EQ (applied.code, 0) << applied.last().dump();
    }

    std::vector<std::string> args (const std::string& command, std::vector<std::string> more = {}) const
    {
        if (command == "render" || command == "video" || command == "shorts" || command == "single"
            || command == "thumbnail")
            more.insert (more.end(), { "--if-exists", "overwrite" });
        return common (command, album, out, std::move (more));
    }
};

/** A render that says it is done owns files that agree with what it says. */
void expectDemoAsDone (const ToolRun& run)
{
    ASSERT_EQ (run.code, 0) << run.last().dump();
    const Json done = run.last();
    ASSERT_EQ (getString (done, "event"), "done");
    const double seconds = done.value ("seconds", 0.0);
    ASSERT_GT (seconds, 1.0);
    const fs::path wav = getString (done, "wav"), mp3 = getString (done, "mp3");
    EXPECT_NEAR (headerSeconds (wav), seconds, 0.01) << "the WAV's header";
    EXPECT_NEAR (probedSeconds (probe (wav)), seconds, 0.01) << "the WAV as ffprobe reads it";
    const Json m = probe (mp3);
    EXPECT_NEAR (probedSeconds (m), seconds, 0.06) << "the MP3";
    const auto chapters = m.value ("chapters", Json::array());
    ASSERT_EQ (chapters.size(), Folder::tracks) << m.dump();
    EXPECT_NEAR (std::stod (chapters.back().value ("end_time", "0")), seconds, 0.06) << "the MP3's last chapter";
    EXPECT_EQ (linesHolding (readFile (getString (done, "cue")), "  TRACK "), Folder::tracks) << "the cue sheet";
}

/** A video that says it is done owns a whole MP4 (an index with both streams) of the demo's length. */
void expectVideoAsDone (const ToolRun& run, double demoSeconds)
{
    ASSERT_EQ (run.code, 0) << run.last().dump();
    const Json done = run.last();
    ASSERT_EQ (getString (done, "event"), "done");
    const Json v = probe (getString (done, "file"));
    EXPECT_EQ (streamsOf (v, "video"), 1u) << v.dump();
    EXPECT_EQ (streamsOf (v, "audio"), 1u) << v.dump();
    EXPECT_NEAR (probedSeconds (v), demoSeconds, 0.15);
    const Json t = probe (getString (done, "thumbnail"));
    EXPECT_EQ (streamsOf (t, "video"), 1u) << "the thumbnail decodes";
}

/** A refusal: at once, one error with the message, the busy exit, and nothing else done. */
void expectRefused (const ToolRun& run, const std::string& message)
{
    EXPECT_EQ (run.code, exitcode::busy) << run.last().dump();
    EXPECT_EQ (getString (run.last(), "event"), "error");
    EXPECT_EQ (getString (run.last(), "msg"), message);
    EXPECT_EQ (run.eventsOf ("error").size(), 1u);
    EXPECT_TRUE (run.eventsOf ("progress").empty());
    EXPECT_TRUE (run.eventsOf ("done").empty());
}

const std::string audioBusy = "Another job is making this album's Elvane audio — try again when it finishes";
const std::string audioRead =
    "Another job is making a video from this album's Elvane audio — try again when it finishes";
const std::string videoBusy = "Another job is making this album's Elvane video — try again when it finishes";
const std::string thumbBusy = "Another job is making this album's thumbnail — try again when it finishes";
} // namespace

// Each pair of jobs that make (or read) the same output: the second, started while the first is under way, is
// refused with the message of what the first holds; the first goes on to a done that its files bear out.
TEST (OneWriter, ASecondJobOnTheSameOutputIsRefusedAndTheFirstStaysTrue)
{
    struct Case
    {
        const char *first, *stopAt, *second;
        const std::string& refusal;
    };
    const Case cases[] = {
        { "render", "Mixing", "render", audioBusy },
        { "render", "Measuring the files", "render", audioBusy },
        { "render", "Mixing", "video", audioBusy },
        { "video", "Drawing and encoding", "render", audioRead },
        { "video", "Drawing and encoding", "video", videoBusy },
        { "video", "Drawing and encoding", "thumbnail", thumbBusy },
    };
    Folder f;
    ASSERT_EQ (runTool (f.args ("render")).code, 0);
    const double demo = headerSeconds (f.out / "Blue_ELVANE.wav");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.first) + " at " + c.stopAt + ", then " + c.second);
        Running first (f.args (c.first));
        ASSERT_TRUE (first.stopAt (progressOf (c.stopAt)));
        expectRefused (runTool (f.args (c.second), cpuOnly), c.refusal);
        const auto done = first.finish();
        if (std::string (c.first) == "render")
            expectDemoAsDone (done);
        else
            expectVideoAsDone (done, demo);
    }
}

// A render keeps the configuration it started with: an edit handed over meanwhile is taken (the app's edits
// must not wait for a render), reaches the next render, and changes nothing of this one's files.
TEST (OneWriter, AnEditDuringARenderWaitsForTheNextRender)
{
    Folder f;
    const auto before = runTool (f.args ("render"));
    expectDemoAsDone (before);
    const double seconds = before.last().value ("seconds", 0.0);

    Running render (f.args ("render"));
    ASSERT_TRUE (render.stopAt (isProgress));
    f.configure (3.0);
    expectRefused (runTool (f.args ("render")), audioBusy);
    const auto during = render.finish();
    expectDemoAsDone (during);
    EXPECT_NEAR (during.last().value ("seconds", 0.0), seconds, 1e-6) << "made from the configuration it started with";

    const auto after = runTool (f.args ("render"));
    expectDemoAsDone (after);
    EXPECT_GT (after.last().value ("seconds", 0.0), seconds + 1.0) << "the next render follows the edit";
}

// What does not make the same output runs beside a render: the light calls the app makes while a job runs,
// and the jobs whose outputs are their own (a Short mixes its own sound, a track's video plays its track).
TEST (OneWriter, WhatMakesOtherOutputsRunsBesideARender)
{
    Folder f;
    ASSERT_EQ (runTool (f.args ("render")).code, 0);
    // The gain the join previews take from the last render: the Short's own mix is not the demo's.
    const auto levels = f.out / ".elvane" / "render_levels.json";
    const auto demoLevels = readFile (levels);
    ASSERT_FALSE (demoLevels.empty());
    writeFile (f.dir / "side.json", dumpPretty (Json { { "config", stateOf (f.album, f.out)["config"] } }));
    const auto side = (f.dir / "side.json").string();

    Running render (f.args ("render"));
    ASSERT_TRUE (render.stopAt (progressOf ("Mixing")));
    const struct
    {
        const char* command;
        std::vector<std::string> more;
    } beside[] = {
        { "state", {} },
        { "apply", { "--json", side } },
        { "still", { "--kind", "elvane", "--json", side, "--png", (f.dir / "still.png").string() } },
        { "preview", { "--at", "2" } },
        { "describe", { "--json", side } },
        { "shorts", {} },
        { "single", { "--track", "2" } },
    };
    for (const auto& b : beside)
    {
        const auto run = runTool (f.args (b.command, b.more), cpuOnly);
        EXPECT_EQ (run.code, 0) << b.command << ": " << run.last().dump();
    }
    const Json shorts = probe (f.out / "Blue_ELVANE_shorts.mp4"), track = probe (f.out / "Blue_ELVANE_track02.mp4");
    EXPECT_EQ (streamsOf (shorts, "audio"), 1u);
    EXPECT_EQ (streamsOf (track, "audio"), 1u);
    EXPECT_EQ (readFile (levels), demoLevels);
    expectDemoAsDone (render.finish());
}
