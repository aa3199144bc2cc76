// A cover that can't be drawn is named in the state with its reason, and said once by the video.
#include "support/AlbumFixture.h"

#include <gtest/gtest.h>

using namespace elvane;
using namespace elvane::test;
namespace fs = std::filesystem;

namespace
{
/** A picture made by ffmpeg (noise over a test pattern, so a JPEG of it has some length). */
bool writePicture (const fs::path& file, int side = 320)
{
    return runQuiet ({ "ffmpeg",
                       "-nostdin",
                       "-y",
                       "-f",
                       "lavfi",
                       "-i",
                       "testsrc2=s=" + std::to_string (side) + "x" + std::to_string (side) + ",noise=alls=40",
                       "-frames:v",
                       "1",
                       file.string() });
}

const char* const svg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect width="64" height="64" fill="red"/></svg>)";
} // namespace

TEST (State, UnusableCoversAreNamedWithTheirReason)
{
    struct Row
    {
        const char* name;
        // Puts the cover in place; returns the path to choose in the video style ("" to leave it to the folder).
        std::function<fs::path (const fs::path& album, const fs::path& dir)> place;
        const char* kind;
        std::vector<std::string> problem; // pieces of the problem; none: the cover can be used
    };
    const Row rows[] = {
        { "an SVG named .png in the album folder",
          [] (const fs::path& album, const fs::path&)
          {
              writeFile (album / "cover.png", svg);
              return fs::path();
          },
          "folder",
          { "cover.png", "not a readable image", "blank tile" } },
        { "a JPEG cut short",
          [] (const fs::path& album, const fs::path& dir)
          {
              EXPECT_TRUE (writePicture (dir / "whole.jpg"));
              const auto bytes = readFile (dir / "whole.jpg");
              writeFile (album / "cover.jpg", bytes.substr (0, bytes.size() * 6 / 10));
              return fs::path();
          },
          "folder",
          { "cover.jpg", "damaged or cut short" } },
        { "a text file named .jpg, chosen",
          [] (const fs::path&, const fs::path& dir)
          {
              writeFile (dir / "chosen.jpg", "not a picture at all\n");
              return dir / "chosen.jpg";
          },
          "config",
          { "chosen.jpg", "not a readable image" } },
        { "a folder chosen as the cover",
          [] (const fs::path&, const fs::path& dir)
          {
              fs::create_directories (dir / "art.png");
              return dir / "art.png";
          },
          "missing",
          { "art.png", "a folder" } },
        { "a chosen file that is gone",
          [] (const fs::path&, const fs::path& dir) { return dir / "gone.png"; },
          "missing",
          { "The chosen cover is missing", "gone.png" } },
        { "a good cover",
          [] (const fs::path& album, const fs::path&)
          {
              EXPECT_TRUE (writePicture (album / "front.jpg"));
              return fs::path();
          },
          "folder",
          {} },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        TempDir dir;
        const auto album = dir / "album", out = dir / "out";
        fs::create_directories (album);
        writeToneWav (album / "01 A - One.wav", 0.3);
        ASSERT_EQ (runTool ({ "analyze", album.string(), "--out", out.string() }).code, 0);
        if (const auto chosen = r.place (album, dir.path()); !chosen.empty())
        {
            Json config = stateOf (album, out)["config"];
            config["video"]["cover"] = chosen.string();
            ASSERT_EQ (applyConfig (album, out, config, dir / "edit.json").code, 0);
        }
        // Twice: the second answer comes from what the first one remembered.
        for (int pass = 0; pass < 2; ++pass)
        {
            const Json cover = stateOf (album, out)["cover"];
            EXPECT_EQ (cover["kind"], r.kind);
            const std::string problem = cover.value ("problem", "?");
            for (const auto& piece : r.problem)
            {
                EXPECT_NE (problem.find (piece), std::string::npos) << problem;
            }
            EXPECT_EQ (problem.empty(), r.problem.empty()) << problem;
            EXPECT_EQ (cover.value ("preview", "?").empty(), !problem.empty()) << "no preview of what can't be drawn";
            if (problem.empty())
            {
                EXPECT_EQ (cover["preview"], cover["path"]);
            }
        }
    }
}

// What was remembered of a cover holds only while the file is unchanged: a damaged cover mended is usable at once.
TEST (State, AMendedCoverIsUsableAtOnce)
{
    TempDir dir;
    const auto album = dir / "album", out = dir / "out";
    fs::create_directories (album);
    writeToneWav (album / "01 A - One.wav", 0.3);
    ASSERT_EQ (runTool ({ "analyze", album.string(), "--out", out.string() }).code, 0);
    writeFile (album / "cover.png", svg);
    EXPECT_FALSE (stateOf (album, out)["cover"].value ("problem", "").empty());
    ASSERT_TRUE (writePicture (album / "cover.png"));
    const Json cover = stateOf (album, out)["cover"];
    EXPECT_EQ (cover.value ("problem", "?"), "");
    EXPECT_EQ (cover["preview"], (album / "cover.png").string());
}

// The video and its thumbnail are drawn from one cover: one that can't be used is said once, not per picture.
TEST (VideoCommand, AnUnusableCoverIsSaidOnce)
{
    TempDir dir;
    const auto album = dir / "album", out = dir / "out";
    fs::create_directories (album);
    writeToneWav (album / "01 A - One.wav", 1.5);
    writeFile (album / "cover.png", svg);
    ASSERT_EQ (runTool ({ "analyze", album.string(), "--out", out.string() }).code, 0);
    Json config = stateOf (album, out)["config"];
    config["defaults"]["seg_sec"] = 1;
    config["defaults"]["first_fade_sec"] = 0.2;
    for (const char* card : { "bumper", "title" })
        config["video"]["intro"][card] = false;
    for (const char* card : { "tracklist", "credits", "release", "bumper" })
        config["video"]["outro"][card] = false;
    ASSERT_EQ (applyConfig (album, out, config, dir / "edit.json").code, 0);
    ASSERT_EQ (runTool (common ("render", album, out, { "--if-exists", "overwrite" })).code, 0);

    const auto run = runTool (common ("video", album, out, { "--if-exists", "overwrite" }), { { "ELVANE_HW", "off" } });
    ASSERT_EQ (run.code, 0) << run.last().dump();
    int said = 0;
    for (const auto& w : run.eventsOf ("warning"))
        said += w.value ("msg", "").find ("cover.png") != std::string::npos ? 1 : 0;
    EXPECT_EQ (said, 1);
    EXPECT_TRUE (fs::is_regular_file (run.last().value ("file", "")));
    EXPECT_TRUE (fs::is_regular_file (run.last().value ("thumbnail", "")));
}
