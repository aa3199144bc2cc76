/*
 * Runs the command line tool on small projects and judges it by its exit code, the JSON events it
 * prints and the files it leaves. A test sets up a Project, edits its settings through apply,
 * starts a command with run and takes the output's path from the last JSON event; probing that
 * file then gives its size and length. Runs within a test share one output folder, so their order
 * matters: a later command meets what an earlier one wrote. The test of a killed job starts the
 * tool itself, because it needs the process id.
 */
#include "VideoFixtures.h"

#include "core/Json.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using elvane::Json;
using namespace videotest;

namespace
{
// Looks for ".part." with both dots, so the marker counts only in the middle of a name, as in
// "x.part.mp4". An empty list gives false.
bool hasPart (const std::vector<fs::path>& files)
{
    for (const auto& f : files)
        if (f.filename().string().find (".part.") != std::string::npos)
            return true;
    return false;
}

// Gives the first video stream. ffprobe lists a JPEG or PNG as a video stream too, which is why
// thumbnails and stills are measured with it as well. Without such a stream the result is a null
// Json, on which value() throws, so the calling test fails instead of comparing defaults.
Json videoStream (const fs::path& file)
{
    const Json info = probe (file);
    for (const auto& s : info["streams"])
        if (s.value ("codec_type", "") == "video")
            return s;
    return {};
}
} // namespace

TEST (VideoCommand, ShortsOfASingleFileAndTheExistingOutputPolicies)
{
    Project p (false, 3.0);
    // Starting 0.5 s into the 3 s source leaves 2.5 s, and the frame count below rests on that:
    // 2.5 x 30 = 75.
    p.apply ([] (Json& c) { c["tracks"][0]["start"] = 0.5; });
    int code = -1;
    // With no output there yet, "ask" has nothing to ask about and makes the video. The policies
    // below all work on this file.
    auto out = p.run ("shorts --if-exists ask", code);
    ASSERT_EQ (code, 0) << out;
    const Json done = lastJson (out);
    ASSERT_EQ (done.value ("event", ""), "done") << out;
    const fs::path file = done.value ("file", "");
    EXPECT_TRUE (fs::is_regular_file (file));
    EXPECT_FALSE (hasPart (p.outputs())); // the ".part." file was renamed into place
    const Json v = videoStream (file);
    EXPECT_EQ (v.value ("width", 0), 1080);
    EXPECT_EQ (v.value ("height", 0), 1920);
    // Progress counts frames: 2.5 s of highlight at 30 fps.
    const auto progress = events (out, "progress");
    ASSERT_FALSE (progress.empty());
    // The last event must have reached the full count in both fields, so a run that stops
    // reporting before its final frame fails here.
    EXPECT_EQ (progress.back().value ("n", 0), 75);
    EXPECT_EQ (progress.back().value ("i", 0), 75);

    // "ask": nothing written, the existing file named, exit 3.
    out = p.run ("shorts --if-exists ask", code);
    EXPECT_EQ (code, 3);
    const Json exists = lastJson (out);
    EXPECT_EQ (exists.value ("event", ""), "exists");
    ASSERT_EQ (exists["files"].size(), 1u);
    EXPECT_EQ (exists["files"][0].get<std::string>(), file.string());

    // "skip": left alone, reported.
    out = p.run ("shorts --if-exists skip", code);
    // Skipping counts as success, unlike "ask", which ends with 3 over the same existing file.
    EXPECT_EQ (code, 0);
    EXPECT_EQ (events (out, "skipped").size(), 1u);

    // "keep": the old one stays under an _old_ name beside the new one.
    out = p.run ("shorts --if-exists keep", code);
    EXPECT_EQ (code, 0) << out;
    int old = 0;
    for (const auto& f : p.outputs())
        old += f.filename().string().find ("_old_") != std::string::npos ? 1 : 0;
    // Exactly one: "ask" and "skip" must not have moved the first video aside, so only this run
    // adds an old copy.
    EXPECT_EQ (old, 1);
    EXPECT_TRUE (fs::is_regular_file (file));
    EXPECT_FALSE (hasPart (p.outputs()));
}

TEST (VideoCommand, StillMatchesTheDecodedVideoFrame)
{
    Project p (false, 3.0);
    // The returned path is handed to the still command as --json, while the single run below gets
    // no such option; both have to draw the same settings.
    const fs::path side = p.apply (
        [] (Json& c)
        {
            c["album"] = "Still Check";
            c["video"]["style"] = "none";
            c["video"]["background"] = "none";
            c["tracks"][0]["start"] = 0.0;
        });
    int code = -1;
    const fs::path png = p.dir.path / "still.png";
    auto out = p.run ("still --kind single --json " + quote (side.string()) + " --png " + quote (png.string()), code);
    ASSERT_EQ (code, 0) << out;
    out = p.run ("single --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const fs::path video = lastJson (out).value ("file", "");

    // The still is taken at the track's start once the text has settled (1.2 s): compare with that frame.
    int w = 0, h = 0;
    const std::string frame = frameAt (video, 1.2, w, h);
    // The loop below reads both buffers with one index, so their sizes must agree before it
    // starts. Each pixel takes three bytes: a 1920 by 1080 frame would be 6,220,800.
    ASSERT_EQ (frame.size(), (size_t) w * h * 3);
    const std::string still = rgbPixels (png);
    ASSERT_EQ (still.size(), frame.size());
    // Only the video's compression separates the two.
    double sum = 0;
    // The step through unsigned char matters where char is signed: a byte of 200 would read as
    // -56, and its distance to 100 would come out as 156 instead of 100.
    for (size_t i = 0; i < still.size(); ++i)
        sum += std::abs ((int) (unsigned char) still[i] - (int) (unsigned char) frame[i]);
    // This is the mean error per colour value on a scale of 0 to 255: an error of 1 everywhere
    // passes, one of 2 everywhere fails.
    EXPECT_LT (sum / still.size(), 2.0);
}

TEST (VideoCommand, BadImagesAndOddTitlesStillGiveAPictureWithWarnings)
{
    Project p (false, 2.0);
    const fs::path broken = p.dir.path / "broken.jpg", fakePng = p.dir.path / "logo.png";
    // The first bytes are those of a real JPEG, so a look at the signature alone would accept the
    // file; only decoding it shows that there is no picture.
    std::ofstream (broken) << "\xff\xd8\xff\xe0 this is not really a jpeg";
    writeCover (p.dir.path / "real.jpg", 200, 100);
    fs::copy_file (p.dir.path / "real.jpg", fakePng); // a JPEG under a .png name
    const fs::path side = p.apply (
        [&] (Json& c)
        {
            c["video"]["cover"] = broken.string();
            c["video"]["logo"] = fakePng.string();
            c["video"]["bg_logo"] = (p.dir.path / "missing.png").string();
            c["tracks"][0]["title"] = "";
        });
    int code = -1;
    const fs::path png = p.dir.path / "bad.png";
    auto out = p.run ("still --kind single --json " + quote (side.string()) + " --png " + quote (png.string()), code);
    EXPECT_EQ (code, 0) << out;
    EXPECT_TRUE (fs::is_regular_file (png));
    const auto warnings = events (out, "warning");
    // The messages are joined so that neither their order nor their number matters, only that each
    // problem is named somewhere.
    std::string all;
    for (const auto& w : warnings)
        all += w.value ("msg", "") + "\n";
    EXPECT_NE (all.find ("broken.jpg"), std::string::npos) << all;
    EXPECT_NE (all.find ("logo.png"), std::string::npos) << all;
    EXPECT_NE (all.find ("missing.png"), std::string::npos) << all;
    EXPECT_NE (all.find ("no title"), std::string::npos) << all;

    // The video is made all the same.
    out = p.run ("single --if-exists overwrite", code);
    EXPECT_EQ (code, 0) << out;
    EXPECT_FALSE (events (out, "warning").empty());
    EXPECT_TRUE (fs::is_regular_file (lastJson (out).value ("file", "")));

    // Very long and mixed-script titles are cut to fit, never a failure.
    const std::string longTitle = std::string (400, 'W') + " 夜明けの街 새벽의 노래 " + std::string (300, 'x');
    const fs::path side2 = p.apply (
        [&] (Json& c)
        {
            c["tracks"][0]["title"] = longTitle;
            c["album"] = longTitle;
            // 0xC3 opens a two-byte UTF-8 character, but 0x28 is a plain "(" and cannot continue
            // it.
            c["video"]["subtitle"] = "\xc3\x28 broken utf-8";
        });
    // All kinds write to the same PNG, which already exists from the first still, so its presence
    // would prove nothing here and the exit code is what counts.
    for (const char* kind : { "single", "single_v", "shorts", "thumb_single" })
    {
        out = p.run (std::string ("still --kind ") + kind + " --json " + quote (side2.string()) + " --png "
                         + quote (png.string()),
                     code);
        EXPECT_EQ (code, 0) << kind << out;
    }
}

TEST (VideoCommand, ThumbnailAndAfterEffectsExport)
{
    Project p (false, 2.0);
    writeCover (p.dir.path / "cover.png", 800, 800);
    p.apply (
        [&] (Json& c)
        {
            c["album"] = "Export Album";
            c["video"]["cover"] = (p.dir.path / "cover.png").string();
        });
    int code = -1;
    auto out = p.run ("thumbnail --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const fs::path thumb = lastJson (out).value ("file", "");
    EXPECT_EQ (thumb.extension(), ".jpg");
    const Json v = videoStream (thumb);
    EXPECT_EQ (v.value ("width", 0), 1280);
    EXPECT_EQ (v.value ("height", 0), 720);
    EXPECT_LT (fs::file_size (thumb), 2000000u);

    out = p.run ("shorts --ae --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    // An export reports its folder under "ae". If the key is absent the path is empty, and the
    // directory check stops the test.
    const fs::path ae = lastJson (out).value ("ae", "");
    ASSERT_TRUE (fs::is_directory (ae)) << out;
    for (const char* f : { "background.png",
                           "cover.png",
                           "window_mask.png",
                           "texts.png",
                           "logo.png",
                           "track_01.png",
                           "audio.wav",
                           "markers.json",
                           "build.jsx" })
        EXPECT_TRUE (fs::is_regular_file (ae / f)) << f;
    Json markers;
    std::string why;
    ASSERT_TRUE (elvane::readJsonFile (ae / "markers.json", markers, why)) << why;
    EXPECT_EQ (markers.value ("width", 0), 1080);
    EXPECT_EQ (markers.value ("height", 0), 1920);
    EXPECT_EQ (markers["tracks"].size(), 1u);
    // The exported sound is as long as the video would be.
    EXPECT_NEAR (
        std::stod (probe (ae / "audio.wav")["format"].value ("duration", "0")), markers.value ("duration", 0.0), 0.05);
    // No MP4 is made by an export.
    for (const auto& f : p.outputs())
        EXPECT_NE (f.extension(), ".mp4") << f;
}

TEST (VideoCommand, AlbumVideosNeedTheirInputs)
{
    Project p (true, 4.0);
    p.apply (
        [] (Json& c)
        {
            c["album"] = "Two Tracks";
            c["tracks"][0]["start"] = 1.0;
            c["tracks"][1]["start"] = 0.5;
            // The Short's loudness is measured against -14 LUFS further down with this target and
            // the limiter set.
            c["output"]["target"] = "youtube";
            c["loudness"]["limiter"] = true;
            // The cards have tests of their own; here the video is the demo alone.
            for (const char* k : { "bumper", "title" })
                c["video"]["intro"][k] = false;
            for (const char* k : { "tracklist", "credits", "release", "bumper" })
                c["video"]["outro"][k] = false;
        });
    int code = -1;
    // The Elvane video is made from the rendered demo audio.
    auto out = p.run ("video --if-exists overwrite", code);
    // Nothing has been rendered yet, so this is a failure at run time (1), distinct from a usage
    // error (2) and an existing output (3).
    EXPECT_EQ (code, 1);
    EXPECT_EQ (lastJson (out).value ("event", ""), "error");

    // A per-track video needs its track.
    out = p.run ("single --if-exists overwrite", code);
    EXPECT_NE (code, 0);
    out = p.run ("single --track 2 --vertical --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const Json v = videoStream (lastJson (out).value ("file", ""));
    EXPECT_EQ (v.value ("height", 0), 1920);

    // The album's Short: a piece of every active track, joined, at the level the demo is set to.
    out = p.run ("shorts --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const fs::path shorts = lastJson (out).value ("file", "");
    const double len = std::stod (probe (shorts)["format"].value ("duration", "0"));
    // One 4 s source cannot fill more than 4 s, so both tracks must have contributed. Their starts
    // leave 3.0 + 3.5 = 6.5 s of sound, well inside the limits.
    EXPECT_GT (len, 4.0);
    EXPECT_LT (len, 8.5);
    EXPECT_NEAR (integratedLufs (shorts), -14.0, 1.0);

    // With the demo rendered, the Elvane video and its thumbnail follow it.
    const std::string base = "Two Tracks_ELVANE";
    // These two files stand in for a render, so their names must begin with the album's name and
    // "_ELVANE" for the video command to find them. With every card off, the 5 s of sound alone
    // set the video's length checked below.
    writeWav (p.out / (base + ".wav"), 5.0);
    std::ofstream (p.out / (base + "_timestamps.txt")) << "0:00 01. One\n0:03 02. Two\n";
    out = p.run ("video --if-exists overwrite", code);
    ASSERT_EQ (code, 0) << out;
    const Json done = lastJson (out);
    EXPECT_EQ (fs::path (done.value ("file", "")).filename(), base + ".mp4");
    EXPECT_TRUE (fs::is_regular_file (done.value ("thumbnail", "")));
    EXPECT_NEAR (std::stod (probe (done.value ("file", ""))["format"].value ("duration", "0")), 5.0, 0.15);
    EXPECT_EQ (videoStream (done.value ("file", "")).value ("width", 0), 1920);
}

TEST (VideoCommand, AKilledJobLeavesOnlyItsPartFile)
{
    // The longest source in these tests: at 30 fps its 8 s make 240 frames, which leaves time to
    // kill the job while it is still encoding.
    Project p (false, 8.0);
    p.apply ([] (Json& c) { c["tracks"][0]["start"] = 0.0; });
    int fds[2];
    ASSERT_EQ (pipe (fds), 0);
    const pid_t pid = fork();
    if (pid == 0)
    {
        // The tool's standard output becomes the pipe, so the parent can read progress while the
        // job runs.
        dup2 (fds[1], 1);
        close (fds[0]);
        // Set in the child only, so the environment of the other tests stays as it was.
        setenv ("ELVANE_HW", "off", 1);
        execl (ELVANE_BIN,
               ELVANE_BIN,
               "single",
               p.source.c_str(),
               "--out",
               p.out.c_str(),
               "--progress",
               "json",
               "--if-exists",
               "overwrite",
               (char*) nullptr);
        // Reached only if execl fails. _exit ends the forked copy without running the test
        // program's exit handlers or flushing its buffers a second time.
        _exit (127);
    }
    // While the parent holds a write end, the pipe never reports its end, and the loop below would
    // hang if the tool quit early.
    close (fds[1]);
    // Wait until frames are being encoded, then stop it the hard way, as the app does.
    FILE* in = fdopen (fds[0], "r");
    char line[4096];
    bool encoding = false;
    while (!encoding && fgets (line, sizeof (line), in) != nullptr)
    {
        // A line that isn't JSON parses to a discarded value, which must be ruled out before
        // value() is called on it. An event still at 0 doesn't show that a frame was encoded.
        const auto j = Json::parse (line, nullptr, false);
        encoding = !j.is_discarded() && j.value ("event", "") == "progress" && j.value ("i", 0) > 0;
    }
    ASSERT_TRUE (encoding);
    // SIGKILL cannot be caught, so the tool gets no chance to remove or rename its file.
    kill (pid, SIGKILL);
    int status = 0;
    // Waits until the process is really gone, so that it can't change the folder while the outputs
    // are listed.
    waitpid (pid, &status, 0);
    fclose (in);

    bool part = false, finished = false;
    for (const auto& f : p.outputs())
    {
        const auto name = f.filename().string();
        part = part || name.find (".part.") != std::string::npos;
        // The extension alone isn't enough: "x.part.mp4" ends in .mp4 too, so a finished video
        // must also lack the marker.
        finished = finished || (f.extension() == ".mp4" && name.find (".part.") == std::string::npos);
    }
    EXPECT_TRUE (part);
    EXPECT_FALSE (finished); // nothing that looks like a finished video

    // The leftover is not taken for an existing output, and the next run replaces it with the real file.
    int code = -1;
    // "ask" is the telling policy here: had the leftover counted as an output, the exit code would
    // be 3.
    const auto out = p.run ("single --if-exists ask", code);
    EXPECT_EQ (code, 0) << out;
    EXPECT_TRUE (fs::is_regular_file (lastJson (out).value ("file", "")));
}

TEST (VideoCommand, CardStillsAreLandscapeAndAnUnknownKindIsAUsageError)
{
    Project p (true, 2.0);
    const fs::path side = p.apply ([] (Json& c) { c["album"] = "Cards"; });
    for (const char* card : { "bumper", "title", "tracklist", "release" })
    {
        int code = -1;
        const fs::path png = p.dir.path / (std::string (card) + ".png");
        const auto out = p.run (std::string ("still --card ") + card + " --json " + quote (side.string()) + " --png "
                                    + quote (png.string()),
                                code);
        EXPECT_EQ (code, 0) << card << out;
        // The width is enough to tell the two shapes apart: an upright picture is 1080 wide.
        EXPECT_EQ (videoStream (png).value ("width", 0), 1920) << card;
    }
    int code = -1;
    // "poster" is the name of a template, not of a kind, so it must be refused here.
    p.run ("still --kind poster --json " + quote (side.string()) + " --png " + quote ((p.dir.path / "x.png").string()),
           code);
    EXPECT_EQ (code, 2); // an unknown kind is a usage error
}
