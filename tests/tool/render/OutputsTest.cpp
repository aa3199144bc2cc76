#include "core/Outputs.h"
#include "../support/ToolRun.h"
#include "core/OutputNames.h"
#include "core/PartName.h"

#include <gtest/gtest.h>

using elvane::OutputNames;
using elvane::Outputs;
namespace partname = elvane::partname;
using elvane::test::readFile;
using elvane::test::TempDir;
using elvane::test::writeFile;
namespace fs = std::filesystem;

namespace
{
size_t countContaining (const fs::path& dir, const std::string& piece)
{
    size_t n = 0;
    for (const auto& e : fs::directory_iterator (dir))
        n += e.path().filename().string().find (piece) != std::string::npos;
    return n;
}
} // namespace

TEST (Outputs, PolicyNames)
{
    EXPECT_EQ (Outputs::parsePolicy ("ask"), Outputs::Policy::Ask);
    EXPECT_EQ (Outputs::parsePolicy ("keep"), Outputs::Policy::Keep);
    EXPECT_EQ (Outputs::parsePolicy ("overwrite"), Outputs::Policy::Overwrite);
    EXPECT_EQ (Outputs::parsePolicy ("skip"), Outputs::Policy::Skip);
    EXPECT_FALSE (Outputs::parsePolicy ("Overwrite"));
    EXPECT_FALSE (Outputs::parsePolicy (""));

    EXPECT_EQ (Outputs::policyFor ("", ""), Outputs::Policy::Ask);
    EXPECT_EQ (Outputs::policyFor ("", "skip"), Outputs::Policy::Skip);
    EXPECT_EQ (Outputs::policyFor ("keep", "skip"), Outputs::Policy::Keep) << "the argument wins over the environment";
    EXPECT_FALSE (Outputs::policyFor ("", "bogus"));
}

TEST (Outputs, PartAndOldNames)
{
    // The part name keeps the target's extension last, after this run's token (see partname::of).
    const auto hasPartName = [] (const fs::path& target, const std::string& start, const std::string& end)
    {
        const auto part = Outputs::partPath (target).string();
        std::string of;
        return part.rfind (start, 0) == 0 && part.size() > start.size() + end.size()
               && part.compare (part.size() - end.size(), end.size(), end) == 0
               && partname::recognise (fs::path (part).filename().string(), &of) && of == target.filename().string();
    };
    EXPECT_TRUE (hasPartName ("/o/A b_ELVANE.wav", "/o/A b_ELVANE.part.", ".wav"));
    EXPECT_TRUE (hasPartName ("/o/x_ELVANE_timestamps.txt", "/o/x_ELVANE_timestamps.part.", ".txt"));
    // A dot in the album's name is not an extension, least of all on the export folder, which has none.
    const struct
    {
        const char *target, *partStart, *partEnd, *oldStart, *oldEnd;
    } dotted[] = {
        { "/o/Vol. 2_ELVANE.mp4", "/o/Vol. 2_ELVANE.part.", ".mp4", "Vol. 2_ELVANE_old_", ".mp4" },
        { "/o/Vol. 2_ELVANE_AE", "/o/Vol. 2_ELVANE_AE.part.", "", "Vol. 2_ELVANE_AE_old_", "" },
        { "/o/a.b.c_ELVANE_thumbnail.jpg",
          "/o/a.b.c_ELVANE_thumbnail.part.",
          ".jpg",
          "a.b.c_ELVANE_thumbnail_old_",
          ".jpg" },
    };
    for (const auto& d : dotted)
    {
        EXPECT_TRUE (hasPartName (d.target, d.partStart, d.partEnd)) << Outputs::partPath (d.target);
        const auto old = Outputs::oldPath (d.target, 0).filename().string();
        EXPECT_EQ (old.rfind (d.oldStart, 0), 0u) << old;
        EXPECT_EQ (old.substr (old.size() - std::string (d.oldEnd).size()), d.oldEnd) << old;
        EXPECT_EQ (old.find (' ', std::string (d.oldStart).size()), std::string::npos) << old;
    }

    TempDir dir;
    const auto target = dir / "demo.wav";
    const auto first = Outputs::oldPath (target, 0);
    EXPECT_NE (first.filename().string().find ("demo_old_"), std::string::npos);
    EXPECT_EQ (first.extension(), ".wav");
    writeFile (first, "x");
    const auto second = Outputs::oldPath (target, 0);
    EXPECT_NE (second, first) << "an old name already taken is not reused";
}

// Each policy over two targets, one of which exists already.
TEST (Outputs, PoliciesOverAnExistingAndANewTarget)
{
    struct Case
    {
        Outputs::Policy policy;
        bool asks, writesExisting, writesNew;
        const char* existingContentAfter;
        size_t oldCopies;
    };
    const Case cases[] = {
        { Outputs::Policy::Ask, true, false, false, "old", 0 },
        { Outputs::Policy::Skip, false, false, true, "old", 0 },
        { Outputs::Policy::Overwrite, false, true, true, "new", 0 },
        { Outputs::Policy::Keep, false, true, true, "new", 1 },
    };
    for (const auto& c : cases)
    {
        TempDir dir;
        const auto have = dir / "a.wav", fresh = dir / "a.mp3";
        writeFile (have, "old");
        Outputs out (c.policy, { have, fresh });
        SCOPED_TRACE (static_cast<int> (c.policy));
        ASSERT_EQ (out.existing().size(), 1u);
        EXPECT_EQ (out.existing()[0], have);
        EXPECT_EQ (out.mustAsk(), c.asks);
        EXPECT_EQ (out.wanted (have), c.writesExisting);
        EXPECT_EQ (out.wanted (fresh), c.writesNew);
        EXPECT_EQ (out.skippedAny(), c.policy == Outputs::Policy::Skip);
        for (const auto& t : { have, fresh })
        {
            if (!out.wanted (t))
                continue;
            writeFile (Outputs::partPath (t), "new");
            std::string err;
            ASSERT_TRUE (out.commit (t, err)) << err;
            EXPECT_FALSE (fs::exists (Outputs::partPath (t)));
        }
        EXPECT_EQ (readFile (have), c.existingContentAfter);
        EXPECT_EQ (countContaining (dir.path(), "_old_"), c.oldCopies);
        EXPECT_EQ (countContaining (dir.path(), ".part."), 0u);
        if (c.oldCopies == 1)
            for (const auto& e : fs::directory_iterator (dir.path()))
                if (e.path().filename().string().find ("_old_") != std::string::npos)
                {
                    EXPECT_EQ (readFile (e.path()), "old");
                }
    }
}

TEST (Outputs, NothingExistingNeverAsks)
{
    TempDir dir;
    Outputs out (Outputs::Policy::Ask, { dir / "x.wav" });
    EXPECT_FALSE (out.mustAsk());
    EXPECT_TRUE (out.wanted (dir / "x.wav"));
}

TEST (Outputs, CommitWithoutAFinishedPartFailsAndKeepsTheOldFile)
{
    TempDir dir;
    const auto t = dir / "a.wav";
    writeFile (t, "old");
    Outputs out (Outputs::Policy::Keep, { t });
    std::string err;
    EXPECT_FALSE (out.commit (t, err));
    EXPECT_FALSE (err.empty());
    EXPECT_EQ (readFile (t), "old");
    EXPECT_EQ (countContaining (dir.path(), "_old_"), 0u);
}

TEST (OutputNames, AlbumNameAndSafeFileNames)
{
    TempDir dir;
    fs::create_directories (dir / "Blue Album");
    EXPECT_EQ (OutputNames::albumName ("  My Album ", dir / "Blue Album"), "My Album");
    EXPECT_EQ (OutputNames::albumName ("   ", dir / "Blue Album"), "Blue Album");
    EXPECT_EQ (OutputNames::albumName ("", dir / "Blue Album/"), "Blue Album");
    EXPECT_EQ (OutputNames::albumName ("", dir / "Song.flac"), "Song");

    EXPECT_EQ (OutputNames::safeStem ("AC/DC: Live?"), "AC_DC_ Live_");
    EXPECT_EQ (OutputNames::safeStem ("  ..  "), "album");
    EXPECT_EQ (OutputNames::safeStem ("夜明けの街"), "夜明けの街");
    const auto longName =
        OutputNames::safeStem (std::string (100, 'a') + std::string (60, '\0') + "夜夜夜夜夜夜夜夜夜夜夜夜夜夜夜");
    EXPECT_LE (longName.size(), 180u);
    EXPECT_EQ ((longName.size() - 160) % 3, 0u) << "never cut inside a character";

    const auto n = OutputNames::forAlbum ("/out", "My Album");
    EXPECT_EQ (n.wav, fs::path ("/out/My Album_ELVANE.wav"));
    EXPECT_EQ (n.mp3, fs::path ("/out/My Album_ELVANE.mp3"));
    EXPECT_EQ (n.timestamps.parent_path(), fs::path ("/out"));
}
