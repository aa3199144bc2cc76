// What the render writes beside its audio, read back by other programs: the MP3's chapters (ffprobe), the
// cue sheet (read by hand as a cue reader does), and the report's levels against ffmpeg's EBU R128 meter.
#include "../support/ToolRun.h"
#include "OutsideMeter.h"
#include "audio_support/AudioFixture.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using elvane::Json;
using namespace elvane::test;
namespace fs = std::filesystem;

namespace
{
constexpr int rate = 44100;
constexpr double trackSeconds = 24;

/** A tone over a pulsing bass at a level; above 1 the file clips flat at full scale when written. */
std::vector<float> song (double freq, double level)
{
    const size_t n = static_cast<size_t> (trackSeconds * rate);
    std::vector<float> v (n * 2);
    for (size_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double> (i) / rate;
        const double bass = 0.5 * std::sin (2 * M_PI * 55 * t) * std::exp (-6 * std::fmod (t, 0.5));
        v[2 * i] = v[2 * i + 1] = static_cast<float> (level * (0.5 * std::sin (2 * M_PI * freq * t) + bass));
    }
    return v;
}

/** ffprobe's JSON for the arguments. */
Json probeJson (const std::vector<std::string>& args)
{
    int code = -1;
    std::vector<std::string> argv = { "ffprobe", "-v", "error", "-of", "json" };
    argv.insert (argv.end(), args.begin(), args.end());
    const auto text = runCaptured (argv, code);
    return code == 0 ? Json::parse (text, nullptr, false) : Json();
}

/** Frames of audio an independent decoder (ffmpeg) gets out of a file. */
long long decodedFrames (const fs::path& file, const fs::path& scratch)
{
    if (!runQuiet ({ "ffmpeg", "-v", "error", "-y", "-i", file.string(), "-f", "s16le", "-ac", "2", scratch.string() }))
        return -1;
    return static_cast<long long> (fs::file_size (scratch) / 4);
}

/** The cue sheet as a cue reader takes it: the FILE name and each TRACK's INDEX 01 in seconds. */
struct Cue
{
    std::string file;
    std::vector<std::string> titles;
    std::vector<double> starts;
};

Cue readCue (const fs::path& sheet)
{
    Cue cue;
    std::ifstream in (sheet);
    std::string line;
    while (std::getline (in, line))
    {
        std::istringstream words (line);
        std::string command;
        words >> command;
        const auto quoted = [&]
        {
            const auto a = line.find ('"'), b = line.rfind ('"');
            return a != std::string::npos && b > a ? line.substr (a + 1, b - a - 1) : std::string();
        };
        if (command == "FILE")
            cue.file = quoted();
        else if (command == "TITLE" && line.rfind ("    ", 0) == 0)
            cue.titles.push_back (quoted());
        else if (command == "INDEX")
        {
            int number = 0, m = 0, s = 0, f = 0;
            char c1 = 0, c2 = 0;
            words >> number >> m >> c1 >> s >> c2 >> f;
            if (number == 1 && c1 == ':' && c2 == ':')
                cue.starts.push_back (m * 60 + s + f / 75.0);
        }
    }
    return cue;
}

bool anyWarning (const Json& list, const std::string& piece)
{
    for (const auto& w : list)
        if (w.is_string() && w.get<std::string>().find (piece) != std::string::npos)
            return true;
    return false;
}
} // namespace

TEST (RenderChapters, MP3ChaptersCueSheetAndReportReadBackInOtherPrograms)
{
    TempDir dir;
    const fs::path album = dir / "Blue \"Night\"", out = dir / "out";
    fs::create_directories (album);
    // A plain master, one clipped flat at full scale on its way to the file, and one far too quiet.
    const double levels[] = { 0.5, 2.5, 0.02 };
    for (int i = 0; i < 3; ++i)
        writeWav (album / ("0" + std::to_string (i + 1) + " Song " + std::to_string (i + 1) + ".wav"),
                  song (220.0 + 110 * i, levels[i]),
                  rate,
                  2);
    ASSERT_EQ (runTool ({ "analyze", album.string(), "--out", out.string(), "--progress", "json" }).code, 0);
    Json config = runTool ({ "state", album.string(), "--out", out.string() }).last()["config"];
    ASSERT_EQ (config["tracks"].size(), 3u);
    config["defaults"]["seg_sec"] = 10;
    config["defaults"]["fade_sec"] = 2;
    config["video"]["artist"] = "Band";
    for (auto& t : config["tracks"])
        t["artist"] = "Band";
    config["tracks"][1]["artist"] = "Guest";
    config["tracks"][2]["start"] = 3.0; // by hand: the report still places it among the candidates
    writeFile (dir / "edit.json", elvane::dumpPretty (Json { { "config", config } }));
    ASSERT_EQ (
        runTool ({ "apply", album.string(), "--out", out.string(), "--json", (dir / "edit.json").string() }).code, 0);

    const auto run =
        runTool ({ "render", album.string(), "--out", out.string(), "--progress", "json", "--if-exists", "overwrite" });
    ASSERT_EQ (run.code, 0) << run.last().dump();
    const Json done = run.last();
    const Json state = runTool ({ "state", album.string(), "--out", out.string() }).last();
    const Json& chapters = state["chapters"];
    ASSERT_EQ (chapters.size(), 3u) << state["chapters"];
    EXPECT_EQ (state["video_chapters"].size(), 3u);
    // The same track changes as the timestamp lines of the WAV, which round them to whole seconds.
    std::vector<std::string> lines;
    std::istringstream stamps (state["demo_timestamps"].get<std::string>());
    for (std::string line; std::getline (stamps, line);)
        lines.push_back (line);
    ASSERT_EQ (lines.size(), chapters.size()) << state["demo_timestamps"];
    for (size_t i = 0; i < lines.size(); ++i)
    {
        int m = -1, sec = -1;
        ASSERT_EQ (std::sscanf (lines[i].c_str(), "%d:%d", &m, &sec), 2) << lines[i];
        EXPECT_EQ (m * 60 + sec, std::lround (chapters[i]["start"].get<double>())) << lines[i];
    }
    const fs::path wav = done["wav"].get<std::string>(), mp3 = done["mp3"].get<std::string>();

    // The MP3: one chapter per track change as ffprobe reads the ID3 tag, and still exactly the WAV's length
    // when decoded (its encoder-delay header intact), with the album's tags.
    const Json probed = probeJson ({ "-show_chapters", "-show_format", mp3.string() });
    ASSERT_EQ (probed["chapters"].size(), 3u) << probed.dump();
    for (size_t i = 0; i < 3; ++i)
    {
        const Json& c = probed["chapters"][i];
        SCOPED_TRACE (i);
        EXPECT_NEAR (std::stod (c["start_time"].get<std::string>()), chapters[i]["start"].get<double>(), 0.001);
        EXPECT_NEAR (std::stod (c["end_time"].get<std::string>()), chapters[i]["end"].get<double>(), 0.001);
        EXPECT_EQ (c["tags"]["title"], "0" + std::to_string (i + 1) + ". Song " + std::to_string (i + 1));
        EXPECT_EQ (c["tags"].contains ("artist"), i == 1) << "only the guest's chapter names its artist";
    }
    EXPECT_EQ (probed["chapters"][1]["tags"]["artist"], "Guest");
    EXPECT_EQ (probed["format"]["tags"]["album"], "Blue \"Night\"");
    EXPECT_EQ (probed["format"]["tags"]["artist"], "Band");
    const long long wavFrames = decodedFrames (wav, dir / "wav.raw");
    EXPECT_EQ (decodedFrames (mp3, dir / "mp3.raw"), wavFrames);
    EXPECT_NEAR (chapters[2]["end"].get<double>(), static_cast<double> (wavFrames) / rate, 0.001);

    // The cue sheet beside the WAV: its file, one track per chapter, INDEX 01 within a CD frame of each start.
    const fs::path cueFile = done["cue"].get<std::string>();
    EXPECT_EQ (cueFile.parent_path(), wav.parent_path());
    const Cue cue = readCue (cueFile);
    EXPECT_EQ (cue.file, wav.filename().string());
    ASSERT_EQ (cue.starts.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR (cue.starts[i], chapters[i]["start"].get<double>(), 0.5 / 75 + 1e-9) << i;
        EXPECT_EQ (cue.titles[i], "Song " + std::to_string (i + 1));
    }

    // The report: in the done event and the state alike, its levels as ffmpeg's meter reads the files.
    const Json& report = done["report"];
    ASSERT_TRUE (report.is_object()) << done.dump();
    EXPECT_EQ (state["report"], report);
    const auto demo = ffmpegMeter (wav);
    EXPECT_NEAR (report["lufs"].get<double>(), demo.lufs, 0.1);
    EXPECT_NEAR (report["lra"].get<double>(), demo.lra, 0.1);
    EXPECT_NEAR (report["true_peak"].get<double>(), demo.truePeakDb, 0.1);
    ASSERT_EQ (report["tracks"].size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        const Json& t = report["tracks"][i];
        SCOPED_TRACE (t.dump());
        const auto source = ffmpegMeter (album / t["file"].get<std::string>());
        EXPECT_NEAR (t["source_lufs"].get<double>(), source.lufs, 0.1);
        EXPECT_NEAR (t["source_true_peak"].get<double>(), source.truePeakDb, 0.1);
        EXPECT_EQ (t["source_clips"].get<bool>(), i == 1);
        EXPECT_TRUE (t["section_lufs"].is_number());
        EXPECT_GE (t["candidate_rank"].get<int>(), 1);
        EXPECT_LE (t["candidate_rank"].get<int>(), t["candidate_count"].get<int>());
    }
    EXPECT_EQ (report["tracks"][0]["candidate_rank"], 1) << "the first candidate is the best";

    // The clipped source and the quiet one each raise their warning, on the event lines, the report and its file.
    const Json& warnings = report["warnings"];
    EXPECT_TRUE (anyWarning (warnings, "02. Song 2: the source clips")) << warnings;
    EXPECT_TRUE (anyWarning (warnings, "03. Song 3: the section is -")) << warnings;
    EXPECT_FALSE (anyWarning (warnings, "01. Song 1")) << warnings;
    EXPECT_EQ (run.eventsOf ("warning").size(), warnings.size());
    std::string text;
    std::ifstream file (done["report_file"].get<std::string>());
    text.assign (std::istreambuf_iterator<char> (file), {});
    EXPECT_NE (text.find ("02. Song 2"), std::string::npos) << text;
    EXPECT_NE (text.find ("Warnings (" + std::to_string (warnings.size()) + ")"), std::string::npos) << text;

    // Outputs that were kept get their new companions without a render: a cue sheet, and no report to make.
    fs::remove (cueFile);
    fs::remove (done["report_file"].get<std::string>());
    const auto kept =
        runTool ({ "render", album.string(), "--out", out.string(), "--progress", "json", "--if-exists", "skip" });
    ASSERT_EQ (kept.code, 0) << kept.last().dump();
    EXPECT_EQ (readCue (cueFile).starts, cue.starts);
    EXPECT_FALSE (fs::exists (done["report_file"].get<std::string>()));

    // Without the WAV there is no demo to describe.
    fs::remove (wav);
    const Json after = runTool ({ "state", album.string(), "--out", out.string() }).last();
    EXPECT_TRUE (after["chapters"].empty());
    EXPECT_TRUE (after["report"].is_null());
}

// Names go into lines of text and quoted values: a line break or a quote in one must not break the line it is
// on, in the chapter lines, the cue sheet (which has no escapes), the MP3's chapters or the description.
TEST (RenderChapters, NamesWithLineBreaksAndQuotesKeepToTheirLines)
{
    TempDir dir;
    const fs::path album = dir / "Blue", out = dir / "out";
    fs::create_directories (album);
    for (int i = 0; i < 3; ++i)
        writeWav (album / ("0" + std::to_string (i + 1) + ".wav"), song (220.0 + 110 * i, 0.5), rate, 2);
    Json config = runTool ({ "state", album.string(), "--out", out.string() }).last()["config"];
    config["defaults"]["seg_sec"] = 12;
    config["album"] = "Blue\nNight";
    const char* titles[] = { "Two\nLines", "Say \"Hi\"\t", "Back\\slash\r\n" };
    for (size_t i = 0; i < 3; ++i)
    {
        config["tracks"][i]["title"] = titles[i];
        config["tracks"][i]["start"] = 2.0;
    }
    writeFile (dir / "edit.json", elvane::dumpPretty (Json { { "config", config } }));
    ASSERT_EQ (
        runTool ({ "apply", album.string(), "--out", out.string(), "--json", (dir / "edit.json").string() }).code, 0);
    const auto run =
        runTool ({ "render", album.string(), "--out", out.string(), "--progress", "json", "--if-exists", "overwrite" });
    ASSERT_EQ (run.code, 0) << run.last().dump();
    const Json done = run.last();
    const std::vector<std::string> shown = { "Two Lines", "Say \"Hi\"", "Back\\slash" };

    // Every chapter line starts with its time; there is one per track.
    std::vector<std::string> lines;
    std::istringstream stamps (readFile (done["timestamps"].get<std::string>()));
    for (std::string line; std::getline (stamps, line);)
        lines.push_back (line);
    ASSERT_EQ (lines.size(), 3u) << readFile (done["timestamps"].get<std::string>());
    for (size_t i = 0; i < 3; ++i)
    {
        char rest[64] = {};
        int m = -1, s = -1;
        EXPECT_EQ (std::sscanf (lines[i].c_str(), "%d:%d %63[^\n]", &m, &s, rest), 3) << lines[i];
        EXPECT_EQ (std::string (rest), "0" + std::to_string (i + 1) + ". " + shown[i]);
    }

    // The cue sheet: a double quote becomes a single one, nothing is escaped.
    const auto sheet = readFile (done["cue"].get<std::string>());
    EXPECT_EQ (sheet.find ("\\\""), std::string::npos) << sheet;
    EXPECT_EQ (sheet.rfind ("TITLE \"Blue Night\"\n", 0), 0u) << sheet;
    const Cue cue = readCue (done["cue"].get<std::string>());
    EXPECT_EQ (cue.titles, (std::vector<std::string> { "Two Lines", "Say 'Hi'", "Back\\slash" }));
    EXPECT_EQ (cue.starts.size(), 3u);

    // The MP3's chapters as ffprobe reads them, and the album it names.
    const Json probed = probeJson ({ "-show_chapters", "-show_format", done["mp3"].get<std::string>() });
    ASSERT_EQ (probed["chapters"].size(), 3u) << probed.dump();
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (probed["chapters"][i]["tags"]["title"], "0" + std::to_string (i + 1) + ". " + shown[i]);
    EXPECT_EQ (probed["format"]["tags"]["album"], "Blue Night");

    // The description's chapter block: a line for each track, each with its time.
    writeFile (dir / "side.json", elvane::dumpPretty (Json { { "config", config } }));
    const auto described =
        runTool ({ "describe", album.string(), "--out", out.string(), "--json", (dir / "side.json").string() });
    ASSERT_EQ (described.code, 0) << described.last().dump();
    EXPECT_EQ (described.last()["title"], "[Elvane] Blue Night");
    std::vector<std::string> chapterLines;
    std::istringstream description (described.last()["description"].get<std::string>());
    for (std::string line; std::getline (description, line);)
        if (int m = -1, s = -1; std::sscanf (line.c_str(), "%d:%d", &m, &s) == 2)
            chapterLines.push_back (line.substr (line.find (". ") + 2));
    EXPECT_EQ (chapterLines, shown) << described.last()["description"];
}
