// What the real tool does with JSON documents no run of it writes (a hand edit, another program, a disk fault, a
// hostile file): each is refused or set aside with one clear message, never a crash or an internal error, and
// the output folder works on afterwards. A damaged configuration is kept beside its replacement.
#include "support/AlbumFixture.h"

#include "core/DamagedConfig.h"
#include "core/JsonBuilder.h"

#include <functional>
#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;
namespace fs = std::filesystem;

namespace
{
std::string repeat (const std::string& s, size_t n)
{
    std::string out;
    out.reserve (s.size() * n);
    for (size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

/** One hostile document and how to put it into a file. */
struct Document
{
    const char* name;
    std::function<void (const fs::path&)> write;
    const char* reason; // a piece of the message that says what is wrong with it
};

void text (const fs::path& file, const std::string& s) { writeFile (file, s); }

const Document documents[] = {
    { "DeepArrays",
      [] (const fs::path& f) { text (f, "{\"tracks\": " + repeat ("[", 100000) + repeat ("]", 100000) + "}"); },
      "nested deeper than 64 levels" },
    { "DeepObjects",
      [] (const fs::path& f)
      { text (f, "{\"config\": {\"tracks\": " + repeat ("{\"a\": ", 100000) + "1" + repeat ("}", 100002)); },
      "nested deeper than 64 levels" },
    { "OneLevelTooDeep",
      [] (const fs::path& f) { text (f, repeat ("{\"a\": ", JsonBuilder::maxDepth) + "[]" + repeat ("}", 64)); },
      "nested deeper than 64 levels" },
    { "TooManyValues",
      [] (const fs::path& f) { text (f, "{\"tracks\": [0" + repeat (",0", JsonBuilder::maxValues) + "]}"); },
      "holds more than 1000000 values" },
    { "TooLarge",
      [] (const fs::path& f)
      {
          text (f, "{\"config\": {}}");
          fs::resize_file (f, JsonBuilder::maxBytes + 1);
      },
      "larger than 16 MB" },
    { "Truncated", [] (const fs::path& f) { text (f, "{\"config\": {\n\"tracks\": [ trunc"); }, "(line 2, column 16)" },
    { "NotAnObject", [] (const fs::path& f) { text (f, "[1, 2, 3]"); }, "" },
    { "Empty", [] (const fs::path& f) { text (f, ""); }, "not valid JSON (line 1, column 1)" },
};

/** Three short tone tracks with their starts chosen, the configuration saved through `apply`. */
struct Album
{
    TempDir dir;
    fs::path folder = dir / "Blue", out = dir / "out", work = out / ".elvane";
    Json config;

    Album()
    {
        fs::create_directories (folder);
        for (int i = 1; i <= 3; ++i)
            writeToneWav (folder / ("0" + std::to_string (i) + " Song " + std::to_string (i) + ".wav"), 3.0, 220.0 * i);
        config = stateOf (folder, out)["config"];
        for (auto& t : config["tracks"])
            t["start"] = 0.5;
        config["album"] = "Edited";
        config["defaults"]["seg_sec"] = 1;
        config["defaults"]["fade_sec"] = 0.5;
        writeFile (dir / "good.json", dumpPretty (Json { { "config", config } }));
    }

    std::vector<std::string> args (const std::string& command, std::vector<std::string> more = {}) const
    {
        return common (command, folder, out, std::move (more));
    }
    ToolRun applyGood() const { return runTool (args ("apply", { "--json", (dir / "good.json").string() })); }

    std::vector<fs::path> keptCopies() const
    {
        std::vector<fs::path> kept;
        std::error_code ec;
        for (fs::directory_iterator it (work, ec), end; !ec && it != end; it.increment (ec))
            if (config::isDamagedName (it->path().filename().string()))
                kept.push_back (it->path());
        return kept;
    }
    /** Files of the output folder outside the work folder. */
    size_t outputs() const
    {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator (out))
            n += e.path().filename() != ".elvane";
        return n;
    }
};

std::vector<std::string> messages (const ToolRun& run, const std::string& kind)
{
    std::vector<std::string> out;
    for (const auto& e : run.eventsOf (kind))
        out.push_back (getString (e, "msg"));
    return out;
}

bool mentions (const std::vector<std::string>& texts, const std::string& piece)
{
    for (const auto& t : texts)
        if (t.find (piece) != std::string::npos)
            return true;
    return false;
}

/** A failed run as every caller expects it: exit 1, one `error` event, the last line, and no internal error. */
void expectRefused (const ToolRun& run, const std::string& what)
{
    EXPECT_EQ (run.code, 1) << what << ": " << run.last().dump();
    EXPECT_EQ (run.eventsOf ("error").size(), 1u) << what;
    EXPECT_EQ (getString (run.last(), "event"), "error") << what;
    EXPECT_FALSE (mentions (messages (run, "error"), "Internal error")) << what;
}

void expectDone (const ToolRun& run, const std::string& what)
{
    EXPECT_EQ (run.code, 0) << what << ": " << run.last().dump();
    EXPECT_TRUE (run.eventsOf ("error").empty()) << what << ": " << run.last().dump();
}

std::string paramName (const testing::TestParamInfo<size_t>& info) { return documents[info.param].name; }
} // namespace

class HostileJson : public testing::TestWithParam<size_t>
{
};

// The saved configuration: nothing is made from it, the album still opens, and the next save keeps it aside.
TEST_P (HostileJson, ADamagedConfigurationIsKeptAndNothingIsMadeFromIt)
{
    const Document& doc = documents[GetParam()];
    Album a;
    ASSERT_EQ (a.applyGood().code, 0);
    const fs::path file = a.work / "config.json";
    doc.write (file);
    const std::string damaged = readFile (file);

    const std::vector<std::vector<std::string>> jobs = {
        { "render", "--if-exists", "overwrite" },
        { "preview", "--at", "1" },
        { "video", "--if-exists", "overwrite" },
        { "shorts", "--if-exists", "overwrite" },
        { "single", "--track", "1", "--if-exists", "overwrite" },
        { "thumbnail", "--if-exists", "overwrite" },
        { "still", "--kind", "elvane", "--png", (a.dir / "still.png").string() },
    };
    for (const auto& job : jobs)
    {
        const auto run = runTool (a.args (job.front(), { job.begin() + 1, job.end() }));
        expectRefused (run, job.front());
        const auto msg = getString (run.last(), "msg");
        EXPECT_NE (msg.find (file.string()), std::string::npos) << msg;
        EXPECT_NE (msg.find (doc.reason), std::string::npos) << msg;
    }
    EXPECT_EQ (a.outputs(), 0u) << "no demo made from defaults";
    EXPECT_FALSE (fs::exists (a.dir / "still.png"));
    EXPECT_EQ (readFile (file), damaged) << "refusing changes nothing";

    // The album still opens, with a fresh configuration and a warning that says where the damaged one is.
    const auto state = runTool (a.args ("state"));
    expectDone (state, "state");
    EXPECT_EQ (trackFiles (state.last()).size(), 3u);
    EXPECT_EQ (getString (state.last()["config"], "album"), "") << "a fresh configuration";
    const auto kept = a.keptCopies();
    ASSERT_EQ (kept.size(), 1u) << "one copy, however often it was met";
    EXPECT_TRUE (readFile (kept[0]) == damaged) << "the copy holds the damaged bytes";
    const auto warnings = messages (state, "warning");
    ASSERT_EQ (warnings.size(), 1u);
    EXPECT_NE (warnings[0].find (kept[0].string()), std::string::npos) << warnings[0];
    EXPECT_NE (warnings[0].find (doc.reason), std::string::npos) << warnings[0];

    // The next save replaces it, keeping the same copy, and the folder works as before.
    const auto applied = a.applyGood();
    expectDone (applied, "apply");
    EXPECT_TRUE (mentions (messages (applied, "warning"), kept[0].string())) << applied.last().dump();
    const auto after = runTool (a.args ("state"));
    expectDone (after, "state after");
    EXPECT_TRUE (after.eventsOf ("warning").empty()) << after.eventsOf ("warning")[0].dump();
    EXPECT_EQ (getString (after.last()["config"], "album"), "Edited");
    const auto render = runTool (a.args ("render", { "--if-exists", "overwrite" }));
    expectDone (render, "render after");
    EXPECT_TRUE (fs::exists (a.out / "Edited_ELVANE.wav"));

    // An analysis started on a damaged configuration keeps it aside as well before writing a new one.
    doc.write (file);
    const auto analysed = runTool (a.args ("analyze"));
    expectDone (analysed, "analyze");
    EXPECT_TRUE (mentions (messages (analysed, "warning"), kept[0].string())) << "the same bytes, the same copy";
    EXPECT_EQ (a.keptCopies().size(), 1u);
    Json fresh;
    std::string why;
    EXPECT_TRUE (readJsonFile (file, fresh, why)) << why;
    EXPECT_EQ (fresh["tracks"].size(), 3u);
}

// The edit file and the side files of previews and descriptions: refused, and nothing changes.
TEST_P (HostileJson, AnEditOrSideFileIsRefusedAndChangesNothing)
{
    const Document& doc = documents[GetParam()];
    Album a;
    ASSERT_EQ (a.applyGood().code, 0);
    const auto before = readFile (a.work / "config.json");
    const fs::path edit = a.dir / "edit.json", png = a.dir / "still.png";
    doc.write (edit);

    const auto applied = runTool (a.args ("apply", { "--json", edit.string() }));
    expectRefused (applied, "apply");
    EXPECT_EQ (getString (applied.last(), "msg").rfind ("The edit file ", 0), 0u) << applied.last();
    EXPECT_NE (getString (applied.last(), "msg").find (doc.reason), std::string::npos) << applied.last();
    EXPECT_EQ (readFile (a.work / "config.json"), before);
    expectRefused (runTool (a.args ("still", { "--kind", "thumb", "--json", edit.string(), "--png", png.string() })),
                   "still");
    EXPECT_FALSE (fs::exists (png));
    expectRefused (runTool (a.args ("describe", { "--json", edit.string() })), "describe");
    EXPECT_TRUE (a.keptCopies().empty()) << "the saved configuration was never damaged";

    // The same commands with a good file work on.
    const auto good = (a.dir / "good.json").string();
    expectDone (runTool (a.args ("still", { "--kind", "thumb", "--json", good, "--png", png.string() })), "still");
    expectDone (runTool (a.args ("describe", { "--json", good })), "describe");
    expectDone (runTool (a.args ("apply", { "--json", good })), "apply");
}

// The work folder's own files (analysis, caches, the render's side files): a damaged one is read as missing and
// made again, and never makes the folder unusable.
TEST_P (HostileJson, ADamagedWorkFileIsMadeAgain)
{
    const Document& doc = documents[GetParam()];
    Album a;
    ASSERT_EQ (a.applyGood().code, 0);
    ASSERT_EQ (runTool (a.args ("analyze")).code, 0);
    ASSERT_EQ (runTool (a.args ("render", { "--if-exists", "overwrite" })).code, 0);
    // The sources' levels come with the analysis here: no table of their own is made (the render of an album
    // analysed before they were kept makes one; SourceLevels' tests cover it).
    std::vector<fs::path> files = { a.work / "analysis.json",
                                    a.work / "section_levels.json",
                                    a.work / "render_levels.json",
                                    a.work / "render_chapters.json",
                                    a.work / "render_report.json" };
    EXPECT_FALSE (fs::exists (a.work / "source_levels.json"));
    for (const auto& e : fs::directory_iterator (a.work / "cache"))
        files.push_back (e.path());
    for (const auto& f : files)
    {
        ASSERT_TRUE (fs::exists (f)) << f;
        doc.write (f);
    }

    const auto state = runTool (a.args ("state"));
    expectDone (state, "state");
    EXPECT_FALSE (state.last()["exists"].get<bool>()) << "an analysis that can't be read is none";
    expectDone (runTool (a.args ("analyze")), "analyze");
    expectDone (runTool (a.args ("render", { "--if-exists", "overwrite" })), "render");
    const auto again = runTool (a.args ("state"));
    expectDone (again, "state again");
    EXPECT_TRUE (again.last()["exists"].get<bool>());
    EXPECT_EQ (again.last()["chapters"].size(), 3u);
    for (const auto& f : files)
    {
        Json j;
        std::string why;
        EXPECT_TRUE (readJsonFile (f, j, why)) << "made again: " << why;
    }
}

INSTANTIATE_TEST_SUITE_P (EachDocument, HostileJson, testing::Range<size_t> (0, std::size (documents)), paramName);

// The video reads the render's exact chapters when it is done; a damaged file there only loses their update.
TEST (HostileJsonVideo, ADamagedChaptersFileDoesNotStopTheVideo)
{
    Album a;
    a.config["video"]["resolution"] = "720";
    a.config["video"]["intro"] = { { "bumper", false }, { "title", false } };
    a.config["video"]["outro"] = { { "tracklist", false }, { "credits", false }, { "release", false },
                                   { "bumper", false },    { "qr", false },      { "save_png", false } };
    ASSERT_EQ (applyConfig (a.folder, a.out, a.config, a.dir / "edit.json").code, 0);
    ASSERT_EQ (runTool (a.args ("render", { "--if-exists", "overwrite" })).code, 0);
    documents[0].write (a.work / "render_chapters.json");
    const auto video = runTool (a.args ("video", { "--if-exists", "overwrite" }), { { "ELVANE_HW", "off" } });
    expectDone (video, "video");
    EXPECT_TRUE (fs::exists (a.out / "Edited_ELVANE.mp4"));
}

// Each time the damaged file is met as it is, the one copy serves; a file damaged differently gets its own copy,
// and no file already there is ever written over.
TEST (DamagedConfiguration, EachDamagedVersionIsKeptOnceAndNoFileIsReplaced)
{
    Album a;
    ASSERT_EQ (a.applyGood().code, 0);
    const fs::path file = a.work / "config.json";
    writeFile (file, "{\"first\": ");
    ASSERT_EQ (runTool (a.args ("state")).code, 0);
    ASSERT_EQ (runTool (a.args ("render", { "--if-exists", "overwrite" })).code, 1);
    ASSERT_EQ (a.keptCopies().size(), 1u);
    const auto first = a.keptCopies()[0];

    // Files that already have the names the next copy could take (this second or the next) are left alone.
    std::vector<fs::path> planted;
    const auto now = std::time (nullptr);
    for (const auto when : { now, now + 1 })
        for (int copy = 1; copy <= 2; ++copy)
            if (const auto name = config::damagedName (WorkDir (a.out), when, copy); name != first)
            {
                writeFile (name, "someone else's");
                planted.push_back (name);
            }
    writeFile (file, "{\"second\": ");
    expectRefused (runTool (a.args ("render", { "--if-exists", "overwrite" })), "render");
    EXPECT_EQ (readFile (first), "{\"first\": ");
    for (const auto& p : planted)
        EXPECT_EQ (readFile (p), "someone else's") << p;
    size_t second = 0;
    for (const auto& k : a.keptCopies())
        second += readFile (k) == "{\"second\": ";
    EXPECT_EQ (second, 1u);
    EXPECT_EQ (a.keptCopies().size(), planted.size() + 2);
}
