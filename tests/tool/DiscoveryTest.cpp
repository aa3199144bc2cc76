// Which files of an album folder become tracks, in which order and under which names,
// through the real binary.
#include "core/Glob.h"
#include "support/AlbumFixture.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

namespace
{
// An album on disk with quotes, brackets, wildcards, spaces and several scripts in its names. dir
// must stay the first member, since the initialisers of album and out use it.
struct OddAlbum
{
    TempDir dir;
    // The folder's own name holds wildcard characters, so code that took the whole path for a
    // pattern would go wrong.
    std::filesystem::path album = dir / "My \"Album\" [*?]";
    std::filesystem::path out = dir / "out dir";

    OddAlbum()
    {
        // Makes the album folder as well, as the parent of the nested one.
        std::filesystem::create_directories (album / "sub folder");
        for (const char* name : { "01 A - One.wav",
                                  "02 B - Two [live].wav",
                                  "03 C - Three (Instrumental).wav",
                                  "04 What? - Star*.wav",
                                  "05 새벽 - 노래.wav",
                                  "06 夜 - 街.wav",
                                  "10 \"Q\" - It's.wav",
                                  ".hidden.wav",
                                  "sub folder/07 Nested.wav" })
            writeToneWav (album / name, 0.6);
        writeFile (album / "notes.txt", "not audio");
        // The extension makes it a candidate, but its content cannot be decoded; notes.txt above
        // is not even tried.
        writeFile (album / "08 Broken - Track.flac", std::string (3000, '\x5a'));
    }
};
} // namespace

TEST (Discovery, OddNamesBecomeTracksAndBrokenFilesAreLeftOutWithAWarning)
{
    OddAlbum a;
    const auto run = runTool (common ("analyze", a.album, a.out));
    ASSERT_EQ (run.code, 0) << (run.lines.empty() ? "" : run.lines.back());
    const auto warnings = run.eventsOf ("warning");
    // Only the undecodable file is reported: the text file, the hidden one, the nested one and the
    // instrumental are passed over without a warning.
    ASSERT_EQ (warnings.size(), 1u);
    EXPECT_EQ (getString (warnings[0], "file"), "08 Broken - Track.flac");
    EXPECT_EQ (run.eventsOf ("progress").size(), 7u); // the broken file counts as done too
    EXPECT_EQ (getString (run.last(), "event"), "done");

    const Json state = stateOf (a.album, a.out);
    EXPECT_TRUE (state["exists"].get<bool>());
    // Untagged files follow the order of their names. The hidden and the nested file are left out,
    // and so is 03, by the exclusions a new config starts with.
    const std::vector<std::string> expected = { "01 A - One.wav",     "02 B - Two [live].wav", "04 What? - Star*.wav",
                                                "05 새벽 - 노래.wav", "06 夜 - 街.wav",        "10 \"Q\" - It's.wav" };
    EXPECT_EQ (trackFiles (state), expected);
    const Json& t = state["config"]["tracks"];
    // Without tags the name is split: "04 What? - Star*.wav" loses its number and extension, the
    // artist stands before the dash and the title after it. Index 2 is file 04, as 03 is not a
    // track.
    EXPECT_EQ (t[2]["title"], "Star*");
    EXPECT_EQ (t[2]["artist"], "What?");
    EXPECT_EQ (t[3]["title"], "노래");
    EXPECT_EQ (t[5]["artist"], "\"Q\"");
    for (const auto& f : expected)
        EXPECT_NEAR (state["durations"][f].get<double>(), 0.6, 0.02) << f;
}

TEST (Discovery, ExcludedNamesWithWildcardCharactersLeaveOnlyThemselves)
{
    OddAlbum a;
    // The first analysis creates the config that is edited below.
    ASSERT_EQ (runTool (common ("analyze", a.album, a.out)).code, 0);
    Json config = stateOf (a.album, a.out)["config"];
    // The names need exactPattern because, read as wildcards, "Star*" would match any ending and
    // "[live]" just one of the letters l, i, v and e, so that name would not even match itself.
    config["exclude"].push_back (exactPattern ("04 What? - Star*.wav"));
    config["exclude"].push_back (exactPattern ("02 B - Two [live].wav"));
    ASSERT_EQ (applyConfig (a.album, a.out, config, a.dir / "edit.json").code, 0);
    // Analysed again so that the track list follows the changed exclusions.
    ASSERT_EQ (runTool (common ("analyze", a.album, a.out)).code, 0);

    // The two patterns were added to the default ones, so the instrumental stays out and the six
    // tracks become four.
    const std::vector<std::string> expected = {
        "01 A - One.wav", "05 새벽 - 노래.wav", "06 夜 - 街.wav", "10 \"Q\" - It's.wav"
    };
    EXPECT_EQ (trackFiles (stateOf (a.album, a.out)), expected);

    // an empty exclusion list brings back even the instrumental
    config["exclude"] = Json::array();
    ASSERT_EQ (applyConfig (a.album, a.out, config, a.dir / "edit.json").code, 0);
    ASSERT_EQ (runTool (common ("analyze", a.album, a.out)).code, 0);
    // The six tracks and the instrumental. The hidden, nested and broken files stay out, as it was
    // not the exclusion list that kept them away.
    EXPECT_EQ (trackFiles (stateOf (a.album, a.out)).size(), 7u);
}

TEST (Discovery, TagsGiveOrderAndNames)
{
    TempDir dir;
    const auto album = dir / "album";
    std::filesystem::create_directories (album);
    // Written beside the album folder, not into it, so the source tone does not become a track
    // itself.
    writeToneWav (dir / "t.wav", 0.5);
    // file names in one order, track numbers in another
    ASSERT_TRUE (encodeWith (dir / "t.wav",
                             album / "a.flac",
                             { { "title", "Third" }, { "artist", "X" }, { "track", "3" }, { "album", "Tagged" } }));
    ASSERT_TRUE (encodeWith (dir / "t.wav",
                             album / "b.flac",
                             { { "title", "First" }, { "artist", "Y" }, { "track", "1/3" }, { "album", "Tagged" } }));
    ASSERT_TRUE (encodeWith (dir / "t.wav",
                             album / "c.flac",
                             { { "title", "Second" }, { "artist", "Z" }, { "track", "2" }, { "album", "Tagged" } }));
    ASSERT_EQ (runTool (common ("analyze", album, dir / "out")).code, 0);
    const Json state = stateOf (album, dir / "out");
    // Track numbers 1, 2 and 3 decide, where the file names would give a, b, c. "1/3" counts as 1.
    EXPECT_EQ (trackFiles (state), (std::vector<std::string> { "b.flac", "c.flac", "a.flac" }));
    EXPECT_EQ (state["config"]["tracks"][0]["title"], "First");
    EXPECT_EQ (state["config"]["tracks"][0]["artist"], "Y");
    EXPECT_FALSE (state["config"]["tracks"][0].contains ("orig_title")) << "only a rename records the found names";
    // The album tag the files share wins over the folder's name, "album".
    EXPECT_EQ (state["config"]["album"], "Tagged");
}

TEST (Discovery, EmptyFoldersAndUnwritableOutputsFailClearly)
{
    TempDir dir;
    std::filesystem::create_directories (dir / "empty");
    writeFile (dir / "empty" / "readme.txt", "x");
    auto run = runTool (common ("analyze", dir / "empty", dir / "out"));
    EXPECT_EQ (run.code, 1);
    EXPECT_EQ (getString (run.last(), "event"), "error");

    std::filesystem::create_directories (dir / "album");
    writeFile (dir / "album" / "bad.mp3", std::string (4000, 'x'));
    run = runTool (common ("analyze", dir / "album", dir / "out"));
    EXPECT_EQ (run.code, 1);
    // The one candidate is named in a warning first; the error follows because no track is left.
    EXPECT_EQ (run.eventsOf ("warning").size(), 1u);
    EXPECT_EQ (getString (run.last(), "event"), "error");

    // an output "folder" that cannot be made (a file is in the way): the same answer as no write access
    writeToneWav (dir / "album" / "good.wav", 0.5);
    writeFile (dir / "blocked", "a file, not a folder");
    // A folder cannot be made below a regular file, whatever rights the user has, so this fails
    // even when the tests run as root. good.wav makes the album itself fit for analysis, which
    // leaves the output as the cause.
    run = runTool (common ("analyze", dir / "album", dir / "blocked" / "out"));
    EXPECT_EQ (run.code, 1);
    EXPECT_EQ (getString (run.last(), "event"), "error");
}
