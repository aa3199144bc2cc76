// A write that fails names the file and the system's reason, whoever writes it, the mix's scratch file
// included, which goes where there is room.
#include "support/AlbumFixture.h"

#include "core/AtomicFile.h"
#include "render/FileSizeLimit.h"
#include "render/MixScratch.h"
#include "video/ImageFile.h"
#include "video/Surface.h"

#include <functional>
#include <gtest/gtest.h>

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
