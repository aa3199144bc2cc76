// The two chapter texts of a render: the Elvane video's (after its intro cards) and the WAV's own.
#include "../support/AlbumFixture.h"

#include "video/Timeline.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;
namespace fs = std::filesystem;

TEST (DemoChapters, TheWavsOwnChangesAreTheVideosWithoutItsIntro)
{
    TempDir dir;
    const fs::path album = dir / "Blue", out = dir / "out";
    fs::create_directories (album);
    for (int i = 1; i <= 3; ++i)
        writeToneWav (album / ("0" + std::to_string (i) + " Song " + std::to_string (i) + ".wav"), 30.0, 220.0 * i);
    Json config = stateOf (album, out)["config"];
    for (auto& t : config["tracks"])
        t["start"] = 2.0;
    config["defaults"]["seg_sec"] = 12;
    ASSERT_EQ (applyConfig (album, out, config, dir / "edit.json").code, 0);
    ASSERT_EQ (runTool (common ("render", album, out, { "--if-exists", "overwrite" })).code, 0);

    const Json state = stateOf (album, out);
    const auto video = video::Timeline::parseTimestamps (getString (state, "timestamps"));
    const auto demo = video::Timeline::parseTimestamps (getString (state, "demo_timestamps"));
    ASSERT_EQ (video.size(), 3u) << state["timestamps"];
    ASSERT_EQ (demo.size(), 3u) << state["demo_timestamps"];
    EXPECT_EQ (video[0], 0.0);
    EXPECT_EQ (demo[0], 0.0);
    // The intro cards (label logo and title, on by default) come before the demo in the video only.
    const double intro = video[1] - demo[1];
    EXPECT_GT (intro, 5.0);
    EXPECT_NEAR (video[2] - demo[2], intro, 1.0);
    EXPECT_NEAR (demo[1], 12.0, 2.0) << "the first change lies a section into the WAV";

    // Without the WAV, there is no demo to mark.
    fs::remove (out / "Blue_ELVANE.wav");
    EXPECT_EQ (getString (stateOf (album, out), "demo_timestamps"), "");
}
