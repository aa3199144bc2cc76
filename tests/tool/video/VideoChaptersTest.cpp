// The chapters inside the made videos, as ffprobe lists them: the Elvane video's follow the render's
// chapters shifted by the intro cards, the album Short's its own track changes, a track video's its track.
#include "VideoFixtures.h"

#include "video/Mp4ChapterTrack.h"
#include "video/Timeline.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using elvane::Json;
using namespace videotest;

namespace
{
Json chaptersOf (const fs::path& video)
{
    const auto text =
        commandOutput ("ffprobe -v error -of json -show_chapters -show_format -show_streams " + quote (video.string()));
    return Json::parse (text, nullptr, false);
}

std::string bytesOf (const fs::path& file)
{
    std::ifstream in (file, std::ios::binary);
    return std::string (std::istreambuf_iterator<char> (in), {});
}

/** The kinds of the file's streams as ffprobe lists them ("video", "audio", ...), with their handlers. */
std::string streamsOf (const Json& probed)
{
    std::string kinds;
    for (const auto& s : probed["streams"])
        kinds += s.value ("codec_type", "?") + "(" + s["tags"].value ("handler_name", "") + ") ";
    return kinds;
}

bool onlyPictureAndSound (const Json& probed)
{
    const Json& streams = probed["streams"];
    return streams.size() == 2 && streams[0].value ("codec_type", "") == "video"
           && streams[1].value ("codec_type", "") == "audio";
}

double seconds (const Json& j, const char* key) { return std::stod (j.value (key, "nan")); }

/** Chapters that start at 0, follow each other without gaps and end with the video. */
void expectContiguous (const Json& probed)
{
    const Json& list = probed["chapters"];
    ASSERT_FALSE (list.empty());
    EXPECT_NEAR (seconds (list.front(), "start_time"), 0.0, 1e-9);
    for (size_t i = 1; i < list.size(); ++i)
    {
        EXPECT_GT (seconds (list[i], "start_time"), seconds (list[i - 1], "start_time"));
        EXPECT_NEAR (seconds (list[i], "start_time"), seconds (list[i - 1], "end_time"), 0.001);
    }
    EXPECT_NEAR (seconds (list.back(), "end_time"), seconds (probed["format"], "duration"), 0.05);
}
} // namespace

TEST (VideoChapters, EveryVideoListsItsTrackChanges)
{
    Project p (true, 14.0);
    p.apply (
        [] (Json& c)
        {
            c["defaults"]["seg_sec"] = 9;
            c["defaults"]["fade_sec"] = 1;
            c["tracks"][0]["start"] = 1.0;
            c["tracks"][1]["start"] = 1.0;
            c["video"]["style"] = "none";
            c["video"]["background"] = "none";
        });
    int code = -1;
    auto out = p.run ("render --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    out = p.run ("video --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const fs::path video = lastJson (out).value ("file", "");
    const Json state = lastJson (p.run ("state", code));

    // The Elvane video: the first chapter opens on the intro cards, the others follow the demo by the intro.
    const Json wanted = state["video_chapters"], demo = state["chapters"];
    ASSERT_EQ (wanted.size(), 2u) << state.dump().substr (0, 400);
    const Json probed = chaptersOf (video);
    ASSERT_EQ (probed["chapters"].size(), wanted.size()) << probed.dump();
    for (size_t i = 0; i < wanted.size(); ++i)
    {
        const Json& c = probed["chapters"][i];
        EXPECT_NEAR (seconds (c, "start_time"), wanted[i].value ("start", -1.0), 0.001) << i;
        EXPECT_EQ (c["tags"].value ("title", ""), i == 0 ? "01. One" : "02. Two");
    }
    // The chapters are listed without a track of their own, which players would offer as a subtitle.
    EXPECT_TRUE (onlyPictureAndSound (probed)) << streamsOf (probed);
    EXPECT_GT (wanted[1].value ("start", 0.0) - demo[1].value ("start", 0.0), 5.0) << "the intro cards come first";
    // The YouTube lines of the same video: as many, each its chapter's start in whole seconds.
    const auto lines = elvane::video::Timeline::parseTimestamps (state.value ("timestamps", ""));
    ASSERT_EQ (lines.size(), wanted.size()) << state.value ("timestamps", "");
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ (lines[i], std::round (seconds (probed["chapters"][i], "start_time"))) << i;
    expectContiguous (probed);

    // The video made again after the intro cards are turned off (the audio kept): its chapters, the YouTube
    // lines and the state's chapters all start the demo at once, as the new video does.
    p.apply (
        [] (Json& c)
        {
            c["video"]["intro"]["bumper"] = false;
            c["video"]["intro"]["title"] = false;
        });
    out = p.run ("video --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const Json again = lastJson (p.run ("state", code));
    const Json remade = chaptersOf (video);
    ASSERT_EQ (again["video_chapters"].size(), 2u) << again.dump().substr (0, 400);
    ASSERT_EQ (remade["chapters"].size(), 2u) << remade.dump();
    EXPECT_NEAR (again["video_chapters"][1].value ("start", -1.0), demo[1].value ("start", 0.0), 0.001);
    EXPECT_NEAR (seconds (remade["chapters"][1], "start_time"), demo[1].value ("start", 0.0), 0.001);
    const auto relined = elvane::video::Timeline::parseTimestamps (again.value ("timestamps", ""));
    ASSERT_EQ (relined.size(), 2u) << again.value ("timestamps", "");
    EXPECT_EQ (relined[1], std::round (demo[1].value ("start", 0.0))) << again.value ("timestamps", "");

    // The album's Short: its own, shorter track changes.
    out = p.run ("shorts --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const Json shorts = chaptersOf (lastJson (out).value ("file", ""));
    ASSERT_EQ (shorts["chapters"].size(), 2u) << shorts.dump();
    EXPECT_EQ (shorts["chapters"][1]["tags"].value ("title", ""), "02. Two");
    EXPECT_TRUE (onlyPictureAndSound (shorts)) << streamsOf (shorts);
    expectContiguous (shorts);

    // A track's own video: that one track.
    out = p.run ("single --track 2 --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const Json single = chaptersOf (lastJson (out).value ("file", ""));
    ASSERT_EQ (single["chapters"].size(), 1u) << single.dump();
    EXPECT_EQ (single["chapters"][0]["tags"].value ("title", ""), "02. Two");
    EXPECT_TRUE (onlyPictureAndSound (single)) << streamsOf (single);
    expectContiguous (single);
}

TEST (VideoChapters, TheChapterTrackOfAnyMp4IsHiddenAndItsListKept)
{
    TempDir dir;
    const fs::path meta = dir.path / "chapters.txt";
    std::ofstream (meta) << ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\ntitle=One\n"
                            "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\ntitle=Two\n";
    const std::string sources = "-f lavfi -i testsrc=s=160x120:d=2:r=10 -f lavfi -i sine=d=2 ";
    const struct
    {
        const char* name;
        std::string args; // for ffmpeg, after the sources
        size_t chapters;
    } cases[] = {
        { "index at the front",
          "-i " + quote (meta.string()) + " -map 0 -map 1 -map_chapters 2 -movflags +faststart",
          2 },
        { "index at the end", "-i " + quote (meta.string()) + " -map 0 -map 1 -map_chapters 2", 2 },
        { "no chapters", "-map 0 -map 1", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const fs::path file = dir.path / "v.mp4";
        const std::string cmd =
            "ffmpeg -v error -y " + sources + c.args + " -c:v libx264 -c:a aac " + quote (file.string());
        ASSERT_EQ (std::system (cmd.c_str()), 0) << cmd;
        const auto before = bytesOf (file);
        std::string err;
        ASSERT_TRUE (elvane::video::mp4::hideChapterTracks (file.string(), err)) << err;
        const Json probed = chaptersOf (file);
        EXPECT_TRUE (onlyPictureAndSound (probed)) << streamsOf (probed);
        ASSERT_EQ (probed["chapters"].size(), c.chapters) << probed.dump();
        if (c.chapters > 0)
        {
            EXPECT_EQ (probed["chapters"][1]["tags"].value ("title", ""), "Two");
        }
        const auto after = bytesOf (file);
        EXPECT_EQ (after.size(), before.size()) << "no byte moves";
        if (c.chapters == 0)
        {
            EXPECT_TRUE (after == before) << "a file without chapters is left as it is";
        }
        // Every frame still decodes where it was.
        int code = -1;
        commandOutput ("ffmpeg -v error -xerror -i " + quote (file.string()) + " -f null - 2>&1", &code);
        EXPECT_EQ (code, 0);
    }

    // What isn't an MP4, or is cut short, is left alone; what can't be opened says so.
    const fs::path text = dir.path / "notes.mp4";
    std::ofstream (text) << "not a movie at all";
    std::string err;
    EXPECT_TRUE (elvane::video::mp4::hideChapterTracks (text.string(), err)) << err;
    EXPECT_EQ (bytesOf (text), "not a movie at all");
    EXPECT_FALSE (elvane::video::mp4::hideChapterTracks ((dir.path / "gone.mp4").string(), err));
    EXPECT_NE (err.find ("gone.mp4"), std::string::npos) << err;
}
