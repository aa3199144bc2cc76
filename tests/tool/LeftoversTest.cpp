// What the tool writes while it works: every part and temporary file has one name pattern, each run its own
// names, and the next job removes (and lists) whatever a stopped run left; a write that fails names the file
// and the system's reason, the mix's scratch file included, which goes where there is room.
#include "support/AlbumFixture.h"

#include "core/AtomicFile.h"
#include "core/PartName.h"
#include "render/FileSizeLimit.h"
#include "render/MixScratch.h"
#include "video/ImageFile.h"
#include "video/Surface.h"

#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

using namespace elvane;
using namespace elvane::test;
using elvane::render::MixScratch;
namespace fs = std::filesystem;

namespace
{
/** Three short tone tracks, configured straight in the work folder. */
struct Album
{
    TempDir dir;
    fs::path folder = dir / "Blue", out = dir / "out";

    Album()
    {
        fs::create_directories (folder);
        for (int i = 1; i <= 3; ++i)
            writeToneWav (folder / ("0" + std::to_string (i) + " Song.wav"), 3.0, 220.0 * i);
        Json config = stateOf (folder, out)["config"];
        for (auto& t : config["tracks"])
            t["start"] = 0.5;
        config["defaults"]["seg_sec"] = 1.5;
        config["defaults"]["fade_sec"] = 0.5;
        fs::create_directories (out / ".elvane");
        writeFile (out / ".elvane" / "config.json", dumpPretty (config));
    }

    std::vector<std::string> args (const std::string& command) const
    {
        return common (command, folder, out, { "--if-exists", "overwrite" });
    }
};

/** Runs the tool with every file it writes limited to `bytes`, as on a nearly full disk. */
ToolRun runLimited (const std::vector<std::string>& args, rlim_t bytes)
{
    FileSizeLimit limit (bytes);
    return runTool (args, { { "ELVANE_HW", "off" } });
}
} // namespace

TEST (PartNames, OnePatternWithARunsOwnToken)
{
    const fs::path wav = "/o/Blue_ELVANE.wav";
    const auto part = partname::of (wav);
    EXPECT_EQ (part.parent_path(), fs::path ("/o"));
    const std::regex form ("Blue_ELVANE\\.part\\." + std::to_string (::getpid()) + "-[0-9a-f]{8}\\.wav");
    EXPECT_TRUE (std::regex_match (part.filename().string(), form)) << part;
    EXPECT_EQ (partname::of (wav), part) << "a run finds its part again";
    const auto one = partname::of (wav, partname::nextSerial()), two = partname::of (wav, partname::nextSerial());
    EXPECT_NE (one, two) << "copies written side by side";
    EXPECT_NE (one, part);
    // A dot of the album's name, and an export folder, which has no extension.
    EXPECT_EQ (partname::of ("/o/Vol. 2_ELVANE_AE").filename().string().rfind ("Vol. 2_ELVANE_AE.part.", 0), 0u);
    EXPECT_EQ (partname::of ("/o/Vol. 2_ELVANE.mp4").extension(), ".mp4");

    const struct
    {
        std::string name;
        const char* target; // nullptr: not a name the tool writes while working
    } cases[] = {
        { part.filename().string(), "Blue_ELVANE.wav" },
        { one.filename().string(), "Blue_ELVANE.wav" },
        { partname::of ("/o/Vol. 2_ELVANE_AE").filename().string(), "Vol. 2_ELVANE_AE" },
        { "config.part.4242-0badf00d-3.json", "config.json" },
        // as earlier versions named them
        { "render_mix.part.f32", "render_mix.f32" },
        { "Blue_ELVANE.part.cue", "Blue_ELVANE.cue" },
        { "Blue_ELVANE_report.part.txt.tmp4242", "Blue_ELVANE_report.txt" },
        { "0123abcd.json.tmp77", "0123abcd.json" },
        { "Blue_ELVANE_AE.part", "Blue_ELVANE_AE" },
        { "Blue_ELVANE.wav", nullptr },
        { "Blue_ELVANE_old_20260101-101010.mp4", nullptr },
        { "My.party.wav", nullptr },
        { "notes.tmp", nullptr },
        { "config.json", nullptr },
        { "audio.lock", nullptr },
    };
    for (const auto& c : cases)
    {
        std::string target;
        EXPECT_EQ (partname::recognise (c.name, &target), c.target != nullptr) << c.name;
        if (c.target != nullptr)
        {
            EXPECT_EQ (target, c.target) << c.name;
        }
    }
}

// Each kind of file a stopped run leaves, in the output folder, the work folder and the cache: the next job
// removes it and names it in its one warning; what is not the tool's stays.
TEST (Leftovers, TheNextJobRemovesAndListsEveryKind)
{
    Album a;
    const std::string other = "4242-0badf00d";
    const std::vector<std::string> stale = {
        "Blue_ELVANE.part." + other + ".wav",
        "Blue_ELVANE.part." + other + ".mp3",
        "Blue_ELVANE.part." + other + ".mp4",
        "Blue_ELVANE_timestamps.part." + other + "-7.txt",
        "Blue_ELVANE_thumbnail.part." + other + ".jpg",
        "Blue_ELVANE_report.part.txt.tmp4242",
        "Blue_ELVANE.part.cue",
        ".elvane/render_mix.part.f32",
        ".elvane/elvane_mix.part." + other + ".f32",
        ".elvane/config.json.tmp4242",
        ".elvane/config.part." + other + "-3.json",
        ".elvane/preview_02.part." + other + ".wav",
        ".elvane/shorts_audio.part.wav",
        ".elvane/cache/0123abcd.json.tmp4242",
        ".elvane/cache/0123abcd.part." + other + "-1.json",
    };
    const std::string staleFolder = "Blue_ELVANE_AE.part." + other;
    const std::vector<std::string> kept = {
        "holiday.part.mp4", "notes.txt", "Blue.part.wav", ".elvane/config.json", ".elvane/cache/0123abcd.json"
    };
    fs::create_directories (a.out / ".elvane" / "cache");
    for (const auto& n : stale)
        writeFile (a.out / n, "half");
    fs::create_directories (a.out / staleFolder / "frames");
    writeFile (a.out / staleFolder / "frames" / "0001.png", "half");
    for (const auto& n : kept)
        if (!fs::exists (a.out / n))
            writeFile (a.out / n, "keep");

    const auto run = runTool (a.args ("thumbnail"));
    ASSERT_EQ (run.code, 0) << run.last().dump();
    std::vector<std::string> warnings;
    for (const auto& w : run.eventsOf ("warning"))
        if (getString (w, "msg").find ("partly made") != std::string::npos)
            warnings.push_back (getString (w, "msg"));
    ASSERT_EQ (warnings.size(), 1u);
    const auto& listed = warnings[0];
    EXPECT_NE (listed.find ("Removed " + std::to_string (stale.size() + 1) + " "), std::string::npos) << listed;
    for (const auto& n : stale)
    {
        EXPECT_FALSE (fs::exists (a.out / n)) << n;
        EXPECT_NE (listed.find (n), std::string::npos) << n << " in " << listed;
    }
    EXPECT_FALSE (fs::exists (a.out / staleFolder));
    EXPECT_NE (listed.find (staleFolder), std::string::npos);
    for (const auto& n : kept)
        EXPECT_TRUE (fs::exists (a.out / n)) << n;
}

// Where the scratch mix goes: the work folder while it fits there beside the outputs, else the first other
// place it fits, else where there is most room (and the write then says what failed).
TEST (MixScratchPlace, WhereThereIsRoom)
{
    constexpr unsigned long long mb = 1ull << 20, spare = MixScratch::spareBytes;
    const struct
    {
        const char* name;
        std::vector<MixScratch::Place> places;
        unsigned long long scratch, outputs;
        size_t chosen;
    } cases[] = {
        { "room in the work folder", { { "/w", 500 * mb + spare, 1 }, { "/t", 900 * mb, 2 } }, 300 * mb, 200 * mb, 0 },
        { "the outputs would not fit beside it",
          { { "/w", 499 * mb + spare, 1 }, { "/t", 900 * mb, 2 } },
          300 * mb,
          200 * mb,
          1 },
        { "the temporary folder on the same disk has no more room",
          { { "/w", 400 * mb, 1 }, { "/t", 400 * mb, 1 }, { "/v", 320 * mb, 3 } },
          300 * mb,
          200 * mb,
          2 },
        { "room nowhere: the most there is",
          { { "/w", 100 * mb, 1 }, { "/t", 250 * mb, 2 }, { "/v", 200 * mb, 3 } },
          300 * mb,
          50 * mb,
          1 },
        { "a small render", { { "/w", 100 * mb, 1 } }, 5 * mb, 3 * mb, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (MixScratch::choose (c.places, c.scratch, c.outputs), c.chosen) << c.name;
}

// A file that can't be written whole fails with its path and the system's reason, whoever writes it.
TEST (WriteFailure, EveryWriterNamesTheFileAndTheReason)
{
    TempDir dir;
    auto picture = video::makeImageSurface (640, 360);
    const struct
    {
        const char* file;
        std::function<bool (const fs::path&, std::string&)> write;
    } writers[] = {
        { "a.json",
          [] (const fs::path& f, std::string& e) { return writeFileAtomic (f, std::string (5000, 'x'), e); } },
        { "b.part.txt",
          [] (const fs::path& f, std::string& e) { return writeFileWhole (f, std::string (5000, 'x'), e); } },
        { "c.png",
          [&] (const fs::path& f, std::string& e)
          { return video::imagefile::savePng (picture.get(), f.string(), e); } },
        { "d.jpg",
          [&] (const fs::path& f, std::string& e)
          { return video::imagefile::saveJpeg (picture.get(), f.string(), 2, e); } },
    };
    for (const auto& w : writers)
    {
        const auto file = dir / w.file;
        std::string error;
        bool ok = true;
        {
            FileSizeLimit limit (100);
            ok = w.write (file, error);
        }
        EXPECT_FALSE (ok) << w.file;
        EXPECT_NE (error.find (file.string()), std::string::npos) << error;
        EXPECT_NE (error.find ("File too large"), std::string::npos) << error;
    }
}

// The same through the tool: the render's scratch mix, the video, and a folder where a file is.
TEST (WriteFailure, TheJobSaysWhichFileAndWhy)
{
    Album a;
    const auto work = (a.out / ".elvane").string();
    const auto scratch = runLimited (a.args ("render"), 20000);
    EXPECT_EQ (scratch.code, 1);
    EXPECT_EQ (getString (scratch.last(), "msg"), "Can't write the mix's scratch file in " + work + ": File too large");

    ASSERT_EQ (runTool (a.args ("render")).code, 0);
    const auto video = runLimited (a.args ("video"), 20000);
    EXPECT_EQ (video.code, 1);
    const auto msg = getString (video.last(), "msg");
    EXPECT_NE (msg.find ((a.out / "Blue_ELVANE.part.").string()), std::string::npos) << msg;
    EXPECT_NE (msg.find ("File too large"), std::string::npos) << msg;

    writeFile (a.dir / "a file", "x");
    const auto notFolder =
        runTool (common ("render", a.folder, a.dir / "a file" / "out", { "--if-exists", "overwrite" }));
    EXPECT_EQ (notFolder.code, 1);
    EXPECT_NE (getString (notFolder.last(), "msg").find ((a.dir / "a file").string()), std::string::npos);
    EXPECT_NE (getString (notFolder.last(), "msg").find ("Not a directory"), std::string::npos);
}
