// The per-file cache and what re-analysis keeps.
#include "support/AlbumFixture.h"

#include <gtest/gtest.h>
#include <thread>

using namespace elvane;
using namespace elvane::test;

namespace
{
// The fallback of -1 keeps an absent count apart from a real 0, which the first and the forced run
// expect.
int cachedCount (const ToolRun& run) { return (int) getNumber (run.last(), "cached", -1); }

// Searching backwards from position 0 can only match at the very start, so a message with the word
// further in is not counted.
int progressSaying (const ToolRun& run, const std::string& start)
{
    int n = 0;
    for (const auto& e : run.eventsOf ("progress"))
        n += getString (e, "msg").rfind (start, 0) == 0 ? 1 : 0;
    return n;
}
} // namespace

// Four runs share one output folder, and the cached counts tell the story: 0 with nothing stored,
// 3 when nothing changed, 2 after one file changed, 0 when forced.
TEST (AnalysisCache, UnchangedFilesAreNotDecodedAgain)
{
    TempDir dir;
    const auto album = dir / "album";
    std::filesystem::create_directories (album);
    for (const char* n : { "01 A - One.wav", "02 B - Two.wav", "03 C - Three.wav" })
        writeToneWav (album / n, 0.8);
    // The language is fixed because the progress messages are matched by their English wording.
    const auto env = std::vector<std::pair<std::string, std::string>> { { "ELVANE_LANG", "en" } };

    const auto first = runTool (common ("analyze", album, dir / "out"), env);
    ASSERT_EQ (first.code, 0);
    EXPECT_EQ (cachedCount (first), 0);

    const auto second = runTool (common ("analyze", album, dir / "out"), env);
    ASSERT_EQ (second.code, 0);
    EXPECT_EQ (cachedCount (second), 3);
    EXPECT_EQ (progressSaying (second, "Cached"), 3);

    // a changed file (new length, new time) is analysed again, and its new length reported
    writeToneWav (album / "02 B - Two.wav", 1.5);
    const auto third = runTool (common ("analyze", album, dir / "out"), env);
    ASSERT_EQ (third.code, 0);
    EXPECT_EQ (cachedCount (third), 2);
    EXPECT_NEAR (stateOf (album, dir / "out")["durations"]["02 B - Two.wav"].get<double>(), 1.5, 0.02);

    // No file changed since the third run, so a count of 0 can only come from the flag.
    const auto forced = runTool (common ("analyze", album, dir / "out", { "--force-analyze" }), env);
    ASSERT_EQ (forced.code, 0);
    EXPECT_EQ (cachedCount (forced), 0);
}

TEST (AnalysisCache, ReanalysisKeepsUserChoicesAndRechoosesAutomaticTracks)
{
    TempDir dir;
    const auto album = dir / "album", out = dir / "out";
    std::filesystem::create_directories (album);
    for (const char* n : { "01 A - One.wav", "02 B - Two.wav", "03 C - Three.wav" })
        writeToneWav (album / n, 0.8);
    ASSERT_EQ (runTool (common ("analyze", album, out)).code, 0);

    // The edits below go through a reference into this copy, and reach the tool only when the
    // whole configuration is applied.
    Json config = stateOf (album, out)["config"];
    auto& t = config["tracks"];
    // the user moved track 3 first, renamed it and set its start by hand
    std::swap (t[0], t[2]);
    // After the swap, index 0 is the file 03 and index 2 is the file 01. Clearing auto marks this
    // track as the user's, so its pick, start and candidates must all survive.
    t[0]["title"] = "My Title";
    t[0]["start"] = 0.25;
    t[0]["pick"] = 2;
    t[0]["auto"] = false;
    t[0]["candidates"] = { 0.1, 0.2 };
    t[1]["skip"] = true;
    // a track still automatic, with a stale pick: re-analysis may choose again
    t[2]["pick"] = 3;
    config["defaults"]["seg_sec"] = 12;
    ASSERT_EQ (applyConfig (album, out, config, dir / "edit.json").code, 0);

    // The new file has no place in the user's order and must land at the end. Forcing makes the
    // three known files go through analysis again, so the kept values are not just a result of the
    // cache.
    writeToneWav (album / "04 D - New.wav", 0.8);
    ASSERT_EQ (runTool (common ("analyze", album, out, { "--force-analyze" })).code, 0);
    const Json after = stateOf (album, out)["config"];
    EXPECT_EQ (trackFiles (Json { { "config", after } }),
               (std::vector<std::string> { "03 C - Three.wav", "02 B - Two.wav", "01 A - One.wav", "04 D - New.wav" }));
    const Json& a = after["tracks"];
    EXPECT_EQ (a[0]["title"], "My Title");
    EXPECT_EQ (a[0]["start"], 0.25);
    EXPECT_EQ (a[0]["pick"], 2);
    EXPECT_EQ (a[0]["candidates"], (Json { 0.1, 0.2 }));
    EXPECT_EQ (a[0]["auto"], false);
    EXPECT_EQ (a[1]["skip"], true);
    // The stale pick of 3 must be gone, since the new analysis leaves this track a single
    // candidate.
    EXPECT_FALSE (a[2].contains ("pick"));
    EXPECT_EQ (a[2]["candidates"], (Json { 0.0 })); // shorter than a section: one start at 0
    EXPECT_EQ (a[3]["title"], "New");
    EXPECT_EQ (after["defaults"]["seg_sec"], 12);

    // a track whose file disappeared leaves the list
    std::filesystem::remove (album / "02 B - Two.wav");
    // Four tracks less the removed one leave three, without forcing.
    ASSERT_EQ (runTool (common ("analyze", album, out)).code, 0);
    EXPECT_EQ (stateOf (album, out)["config"]["tracks"].size(), 3u);
}
