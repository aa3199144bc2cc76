// The state object as the application loads it.
#include "core/Config.h"
#include "support/AlbumFixture.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;

TEST (State, BeforeAnalysisHoldsDiscoveredTracksAndEveryGroup)
{
    TempDir dir;
    const auto album = dir / "Blue";
    std::filesystem::create_directories (album);
    // The two lengths differ so that the check on durations below shows each length stored under
    // its own file name.
    writeToneWav (album / "01 A - One.wav", 1.0);
    writeToneWav (album / "02 B - Two.wav", 2.0);
    const auto run = runTool ({ "state", album.string(), "--out", (dir / "out").string() });
    ASSERT_EQ (run.code, 0);
    const Json s = run.last();
    // exists tells whether a configuration has been saved. It is false here, and config is still
    // complete: the defaults plus the tracks found in the folder.
    EXPECT_FALSE (s["exists"].get<bool>());
    const Json& c = s["config"];
    EXPECT_EQ (c["tracks"].size(), 2u);
    EXPECT_EQ (c["mode"], "album");
    EXPECT_EQ (c["defaults"]["seg_sec"], 30);
    EXPECT_EQ (c["defaults"]["fade_sec"], 2.5);
    EXPECT_EQ (c["defaults"]["first_fade_sec"], 0.5);
    EXPECT_EQ (c["defaults"]["curve"], "log");
    EXPECT_EQ (c["loudness"]["mode"], "preserve");
    EXPECT_EQ (c["output"]["target"], "original");
    EXPECT_EQ (c["ending"], "fade");
    EXPECT_EQ (c["video"]["template"], "glass");
    EXPECT_TRUE (c["video"]["outro"]["qr"].get<bool>());
    EXPECT_TRUE (c["youtube"].is_object());
    EXPECT_EQ (c["exclude"].size(), 7u);
    EXPECT_NEAR (s["durations"]["02 B - Two.wav"].get<double>(), 2.0, 0.02);
    // The object is const, and reading an absent key from a const JSON value is undefined in this
    // library, so every one of these keys has to be present. An output not made yet is an empty
    // string, not null.
    for (const char* k : { "wav", "mp3", "mp4", "shorts", "thumbnail" })
        EXPECT_EQ (s["outputs"][k], "") << k;
    EXPECT_EQ (s["cover"]["kind"], "");
    // state reads; it leaves no configuration behind
    EXPECT_FALSE (std::filesystem::exists (dir / "out" / ".elvane" / "config.json"));
}

TEST (State, SingleFileModeHasOneTrackAndTheShortsLength)
{
    TempDir dir;
    writeToneWav (dir / "Song.wav", 1.0);
    // The analysis has to run first: it saves the configuration that makes exists true at the end,
    // unlike in the test above.
    ASSERT_EQ (runTool (common ("analyze", dir / "Song.wav", dir / "out")).code, 0);
    const Json s = stateOf (dir / "Song.wav", dir / "out");
    EXPECT_EQ (s["config"]["mode"], "single");
    EXPECT_EQ (s["config"]["defaults"]["seg_sec"], 45);
    ASSERT_EQ (s["config"]["tracks"].size(), 1u);
    // The track is stored by name alone, without the folder, although the tool was given a full
    // path.
    EXPECT_EQ (s["config"]["tracks"][0]["file"], "Song.wav");
    EXPECT_TRUE (s["exists"].get<bool>());
}

// The steps build on one another in the same two folders, from the weakest source of a cover to
// the strongest: a picture inside a track, then an image file in the folder, then the path set in
// the configuration. Each step leaves the earlier sources in place, so the order of preference is
// what gets tested.
TEST (State, CoverKinds)
{
    TempDir dir;
    const auto album = dir / "album", out = dir / "out";
    std::filesystem::create_directories (album);
    writeToneWav (dir / "t.wav", 0.5);
    // Draws one 16x16 blue frame with ffmpeg's lavfi source, so the test needs ffmpeg installed
    // but no image stored beside it.
    ASSERT_TRUE (runQuiet ({ "ffmpeg",
                             "-nostdin",
                             "-y",
                             "-f",
                             "lavfi",
                             "-i",
                             "color=c=blue:s=16x16",
                             "-frames:v",
                             "1",
                             (dir / "art.png").string() }));
    ASSERT_TRUE (encodeWith (dir / "t.wav", album / "01 A - One.flac", {}, dir / "art.png"));

    Json s = stateOf (album, out);
    EXPECT_EQ (s["cover"]["kind"], "embedded");
    const std::string extracted = s["cover"]["preview"];
    EXPECT_EQ (std::filesystem::path (extracted).parent_path(), out / ".elvane");
    // Equal bytes show that the embedded picture is copied out as it is and not encoded again.
    EXPECT_EQ (readFile (extracted), readFile (dir / "art.png"));

    std::filesystem::copy_file (dir / "art.png", album / "Folder.png");
    s = stateOf (album, out);
    EXPECT_EQ (s["cover"]["kind"], "folder");
    EXPECT_EQ (s["cover"]["path"], (album / "Folder.png").string());

    Json config = s["config"];
    config["video"]["cover"] = (dir / "chosen.png").string();
    ASSERT_EQ (applyConfig (album, out, config, dir / "edit.json").code, 0);
    // chosen.png has not been made yet. A configured cover that is absent is reported as missing
    // and does not fall back to Folder.png, which is still there.
    EXPECT_EQ (stateOf (album, out)["cover"]["kind"], "missing");
    std::filesystem::copy_file (dir / "art.png", dir / "chosen.png");
    // Nothing was applied in between: the file is looked for on every state call, so making it is
    // enough.
    EXPECT_EQ (stateOf (album, out)["cover"]["kind"], "config");
}

TEST (State, ASingleFileTakesOnlyAnImageNamedForItOrAsACover)
{
    TempDir dir;
    const auto folder = dir / "downloads";
    std::filesystem::create_directories (folder);
    writeToneWav (folder / "Song.wav", 0.5);
    writeToneWav (dir / "t.wav", 0.5);
    ASSERT_TRUE (runQuiet ({ "ffmpeg",
                             "-nostdin",
                             "-y",
                             "-f",
                             "lavfi",
                             "-i",
                             "color=c=red:s=16x16",
                             "-frames:v",
                             "1",
                             (dir / "img.png").string() }));
    const auto single = folder / "Song.wav";

    // an unrelated picture beside the file is not its cover, but it would be an album's
    std::filesystem::copy_file (dir / "img.png", folder / "screenshot.png");
    // The same folder is read as one file and as an album, each with its own output folder so that
    // neither run sees what the other wrote.
    EXPECT_EQ (stateOf (single, dir / "out1")["cover"]["kind"], "");
    EXPECT_EQ (stateOf (folder, dir / "out2")["cover"]["kind"], "folder");

    std::filesystem::copy_file (dir / "img.png", folder / "cover.png");
    EXPECT_EQ (stateOf (single, dir / "out1")["cover"]["path"], (folder / "cover.png").string());
    // cover.png stays in place, so this also shows that an image named for the file wins over it.
    // The match ignores case: song.png belongs to Song.wav.
    std::filesystem::copy_file (dir / "img.png", folder / "song.png");
    EXPECT_EQ (stateOf (single, dir / "out1")["cover"]["path"], (folder / "song.png").string());
}

TEST (State, ADamagedConfigurationIsReportedAndAFreshOneShown)
{
    TempDir dir;
    std::filesystem::create_directories (dir / "album");
    writeToneWav (dir / "album" / "a.wav", 0.5);
    std::filesystem::create_directories (dir / "out" / ".elvane");
    // JSON cut off in the middle, as an interrupted write could leave it. The run must still
    // succeed, with one warning and the track found again from the folder.
    writeFile (dir / "out" / ".elvane" / "config.json", "{\"tracks\": [ trunc");
    const auto run = runTool ({ "state", (dir / "album").string(), "--out", (dir / "out").string() });
    EXPECT_EQ (run.code, 0);
    EXPECT_EQ (run.eventsOf ("warning").size(), 1u);
    EXPECT_EQ (run.last()["config"]["tracks"].size(), 1u);
}

TEST (Config, FillDefaultsNeverOverwrites)
{
    Json c = { { "defaults", { { "seg_sec", 20 } } }, { "video", "odd" }, { "mode", "single" } };
    // The mode passed in is album, yet the "single" already stored stays. Filling goes into groups
    // key by key: seg_sec keeps its 20 while fade_sec beside it is added. A group of the wrong
    // type, like video here, is left as it is and not replaced by an object.
    config::fillDefaults (c, false);
    EXPECT_EQ (c["defaults"]["seg_sec"], 20);
    EXPECT_EQ (c["defaults"]["fade_sec"], 2.5);
    EXPECT_EQ (c["video"], "odd");
    EXPECT_EQ (c["mode"], "single");
    EXPECT_EQ (c["loudness"]["limiter"], false);
}
